/*
 * Describes the popup base class to the codec as constant data: the inherited message properties
 * come first, then its own two. The codec gets at this table through messageClass(), both to write
 * and to read.
 */
#include "messages/AbstractPopup.h"

#include "messages/MessageSlots.h"

namespace CommonLibrary {

namespace {
// Table order is the key order of the written JSON. receivedTimeDiff is skipped in writing but
// still filled if incoming text has that key.
constexpr Field kFields[] = {
    {"classID", "classID", &kInt32Type, &slots::member<AbstractMessage, &AbstractMessage::classID>,
     &slots::constMember<AbstractMessage, &AbstractMessage::classID>},
    {"receiverID", "receiverID", &kInt64Type, &slots::member<AbstractMessage, &AbstractMessage::receiverID>,
     &slots::constMember<AbstractMessage, &AbstractMessage::receiverID>},
    {"playerID", "playerID", &kInt64Type, &slots::member<AbstractMessage, &AbstractMessage::playerID>,
     &slots::constMember<AbstractMessage, &AbstractMessage::playerID>},
    {"receivedTimeDiff", "receivedTimeDiff", &kInt64Type,
     &slots::member<AbstractMessage, &AbstractMessage::receivedTimeDiff>,
     &slots::constMember<AbstractMessage, &AbstractMessage::receivedTimeDiff>, FieldMode::LocalOnly},
    {"type", "type", &kInt32Type, &slots::member<AbstractPopup, &AbstractPopup::type>,
     &slots::constMember<AbstractPopup, &AbstractPopup::type>},
    {"priority", "priority", &kFloatType, &slots::member<AbstractPopup, &AbstractPopup::priority>,
     &slots::constMember<AbstractPopup, &AbstractPopup::priority>},
};
// create makes a plain AbstractPopup, so any further keys in the text are ignored.
constexpr MessageClass kClass{"AbstractPopup", "CommonLibrary", 0, kFields, &slots::create<AbstractPopup>};
}  // namespace

const MessageClass& AbstractPopup::staticClass() {
    return kClass;
}

}  // namespace CommonLibrary
