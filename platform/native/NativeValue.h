#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class JavaProxy;

// An object that lives on the platform's side, held by the handle the platform gave it.
struct JavaObject {
    std::string className;
    std::uint64_t handle = 0;
    bool operator==(const JavaObject&) const = default;
};

// One value crossing between the client and the platform's own code: nothing (a null), a
// boolean, an integer, a text, a list of texts, a platform object or a callback object of ours.
using NativeValue = std::variant<std::monostate, bool, std::int64_t, std::string, std::vector<std::string>,
                                 JavaObject, std::shared_ptr<JavaProxy>>;

// The text a value holds, or none when it holds something else.
inline const std::string* textOf(const NativeValue& value) {
    return std::get_if<std::string>(&value);
}
inline std::optional<bool> boolOf(const NativeValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    return std::nullopt;
}

}  // namespace platform
