#pragma once

#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "messages/Frame.h"
#include "messages/JavaWrapper.h"

namespace CommonLibrary {

// The two ways to decode a message; the dispatcher's MessageHandler offers them under its name.
class MessageReader {
  public:
    MessageReader() = delete;

    // Decodes the frame's body as a T. The message learns how long the frame waited, the frame
    // learns the message's class name. A decode failure throws MessageDecodeError.
    template <class T>
    static T getMessage(Frame& frame, const engine::Clock& clock) {
        T message = JavaWrapper::read<T>(frame.message());
        message.receivedTimeDiff = frame.receivedTimeDiff(clock);
        frame.messageName = std::string(message.messageClass().name);
        return message;
    }

    // Decodes JSON text that did not come in a frame (for example a message kept in storage).
    template <class T>
    static T getMessage(std::string_view json) {
        return JavaWrapper::read<T>(json);
    }
};

}  // namespace CommonLibrary
