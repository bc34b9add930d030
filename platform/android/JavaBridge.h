#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NativeValue.h"

namespace platform {

// A failure on the Java side: a missing class or member, or an exception it threw.
class JavaError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The Java side of the app as the Android variant of the bridge reaches it: classes and members
// by name. A Java null comes back as an empty value. Every call may throw JavaError.
class JavaBridge {
  public:
    virtual ~JavaBridge() = default;

    virtual NativeValue getStatic(std::string_view className, std::string_view field) = 0;
    virtual NativeValue callStatic(std::string_view className, std::string_view method,
                                   std::vector<NativeValue> args = {}) = 0;
    // A method of a Java object; the signature is given where an overload must be chosen.
    virtual NativeValue call(const JavaObject& target, std::string_view method, std::string_view signature,
                             std::vector<NativeValue> args = {}) = 0;
    virtual NativeValue getField(const JavaObject& target, std::string_view field) = 0;
    // The activity that hosts the engine.
    virtual JavaObject currentActivity() = 0;

    // Results read as the Java side's types; anything else is a JavaError.
    static std::string text(const NativeValue& value);
    static bool boolean(const NativeValue& value);
    static std::int64_t integer(const NativeValue& value);
    // None for a Java null.
    static std::optional<JavaObject> object(const NativeValue& value);
};

}  // namespace platform
