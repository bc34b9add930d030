#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace table {

// Player names as the tables show them: cut by characters, so that a name the server sends in
// UTF-8 is never split inside a character.
class NameText {
  public:
    // Characters in the name; a continuation byte belongs to the character before it.
    static std::size_t characters(std::string_view name);
    // The first `count` characters of the name (all of it when it is shorter).
    static std::string firstCharacters(std::string_view name, std::size_t count);
};

}  // namespace table
