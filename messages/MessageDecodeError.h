#pragma once

#include <stdexcept>

namespace CommonLibrary {

// JSON that does not decode into the class asked for. Nothing partly filled is handed out.
class MessageDecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace CommonLibrary
