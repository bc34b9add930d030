#pragma once

#include <functional>
#include <string>

namespace platform {

// The platform's own yes/no dialog. The answer arrives on the main thread: 0 yes, 1 no, other
// values for other ways it closed.
class NativeDialog {
  public:
    virtual ~NativeDialog() = default;
    virtual void show(const std::string& title, const std::string& body,
                      std::function<void(int result)> onClose) = 0;
};

}  // namespace platform
