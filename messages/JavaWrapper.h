#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "messages/AbstractMessage.h"
#include "messages/MessageClass.h"
#include "messages/MessageDecodeError.h"

namespace CommonLibrary {

// The message codec: one JSON convention for every message class of every catalogue.
//
// Writing walks the runtime class's properties in order: numbers and bools always, strings and
// nested messages only when set, lists (when set) in their envelope, receivedTimeDiff never.
// Reading requires every list property as an envelope, ignores unknown keys and keeps the
// constructor's value for absent ones. Any failure throws MessageDecodeError.
class JavaWrapper {
  public:
    JavaWrapper() = delete;

    static std::string write(const AbstractMessage& message);
    // Appends to `out`.
    static void write(const AbstractMessage& message, std::string& out);

    // A T decoded from JSON text.
    template <class T>
    static T read(std::string_view json) {
        T message;
        readInto(json, message);
        return message;
    }
    // A new object of `messageClass` decoded from JSON text.
    static std::unique_ptr<AbstractMessage> read(std::string_view json, const MessageClass& messageClass);

  private:
    // Fills a freshly constructed object; on failure it is left half filled.
    static void readInto(std::string_view json, AbstractMessage& target);
};

}  // namespace CommonLibrary
