#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NativeValue.h"

namespace platform {

// A callback object of ours that the Java side calls through one of its interfaces. The Java
// side may call it on any thread; the handler decides where the work runs.
class JavaProxy {
  public:
    using Handler = std::function<void(std::string_view method, const std::vector<NativeValue>& args)>;

    JavaProxy(std::string interfaceName, Handler handler)
        : interfaceName_(std::move(interfaceName)), handler_(std::move(handler)) {}

    // The Java interface it implements, e.g. "com.example.Thing$Callback".
    const std::string& interfaceName() const { return interfaceName_; }
    void invoke(std::string_view method, const std::vector<NativeValue>& args) const {
        if (handler_)
            handler_(method, args);
    }

  private:
    std::string interfaceName_;
    Handler handler_;
};

}  // namespace platform
