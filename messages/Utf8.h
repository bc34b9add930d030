#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace CommonLibrary {

// UTF-8 text from bytes the way the wire expects it: every ill-formed sequence becomes
// U+FFFD (one per maximal ill-formed subpart), so the result is always valid UTF-8.
class Utf8 {
  public:
    static std::string decode(std::span<const std::uint8_t> bytes);
    static std::string sanitize(std::string_view text);
    static bool isValid(std::string_view text);
    // Length of the well-formed sequence starting at `pos`, or 0 when it is ill-formed.
    // For an ill-formed one `skip` receives how many bytes one U+FFFD replaces.
    static std::size_t sequenceLength(std::string_view text, std::size_t pos, std::size_t& skip);
};

}  // namespace CommonLibrary
