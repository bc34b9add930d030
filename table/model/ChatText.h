#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace table {

// The texts of table chat: what the free-text field lets through and what a seat's bubble shows
// of a line another player sent.
class ChatText {
  public:
    // Characters a bubble shows at most; a longer line is cut and ends in "...".
    static constexpr std::size_t kMaxShown = 60;

    // Letters a-z and A-Z, digits and spaces; everything else goes.
    static std::string filterInput(std::string_view text);
    // A line from the server as plain text: control characters become spaces, invalid UTF-8
    // bytes go, and the line is cut at kMaxShown characters.
    static std::string shownLine(std::string_view text);
};

}  // namespace table
