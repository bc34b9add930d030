/*
 * Picks the message class for a frame identifier: the upper 16 bits must be the group, then the
 * game's own catalogue is asked before the common one.
 */
#include "games/teenpatti/messages/TeenpattiMessageClasses.h"

#include "games/teenpatti/messages/TeenpattiMessageIds.h"
#include "messages/common/CommonMessageIds.h"

namespace teenpatti {

namespace {
constexpr std::int32_t kGroup = 0x40;
}

const CommonLibrary::MessageClass* TeenpattiMessageClasses::forFrame(std::int32_t classID) {
    if (classID >> 16 != kGroup)
        return nullptr;
    if (const CommonLibrary::MessageClass* own = TeenpattiMessage::findClass(classID))
        return own;
    return CommonMessage::findClass(classID);
}

}  // namespace teenpatti
