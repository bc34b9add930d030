/*
 * Converts Java results to C++ types and throws JavaError on a mismatch. A null is accepted by
 * text, as an empty string, and by object, as none, but integer rejects it.
 */
#include "platform/android/JavaBridge.h"

namespace platform {

std::string JavaBridge::text(const NativeValue& value) {
    // The caller cannot tell a Java null from an empty Java string afterwards.
    if (std::holds_alternative<std::monostate>(value))
        return {};
    if (const std::string* s = textOf(value))
        return *s;
    throw JavaError("expected a text from the Java side");
}

bool JavaBridge::boolean(const NativeValue& value) {
    if (auto b = boolOf(value))
        return *b;
    throw JavaError("expected a boolean from the Java side");
}

std::int64_t JavaBridge::integer(const NativeValue& value) {
    // Nothing is parsed: a number that arrives as text, such as "12", throws.
    if (const std::int64_t* n = std::get_if<std::int64_t>(&value))
        return *n;
    throw JavaError("expected an integer from the Java side");
}

std::optional<JavaObject> JavaBridge::object(const NativeValue& value) {
    if (std::holds_alternative<std::monostate>(value))
        return std::nullopt;
    if (const JavaObject* o = std::get_if<JavaObject>(&value))
        return *o;
    throw JavaError("expected an object from the Java side");
}

}  // namespace platform
