/*
 * Serialises the message by handing itself to the codec.
 */
#include "messages/AbstractMessage.h"

#include "messages/JavaWrapper.h"

namespace CommonLibrary {

std::string AbstractMessage::toJSON() const {
    return JavaWrapper::write(*this);
}

}  // namespace CommonLibrary
