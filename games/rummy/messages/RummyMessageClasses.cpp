/*
 * Chooses the class for decoding a table frame; the common tournament identifier is tested first,
 * before the rummy catalogue can answer for it.
 */
#include "games/rummy/messages/RummyMessageClasses.h"

#include "games/rummy/messages/RummyMessageIds.h"
#include "messages/common/CommonMessage/TournamentResponse.h"

namespace rummy {

const CommonLibrary::MessageClass* RummyMessageClasses::forFrame(std::int32_t classID) {
    if (classID == CommonMessage::TournamentResponse::CLASS_ID)
        return &CommonMessage::TournamentResponse::staticClass();
    return RummyMessage::findClass(classID);
}

}  // namespace rummy
