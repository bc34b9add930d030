/*
 * Cleans chat text: typed input is reduced byte by byte to a small ASCII set, while received lines
 * are walked one UTF-8 sequence at a time, so a cut falls between characters.
 */
#include "table/model/ChatText.h"

namespace table {

std::string ChatText::filterInput(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
            out.push_back(c);
    return out;
}

namespace {

// The length of the UTF-8 sequence starting at text[i], 0 when it is not a valid one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so none of
    // them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid; this also keeps the loop below in
    // bounds.
    if (i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

}  // namespace

std::string ChatText::shownLine(std::string_view text) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        // Skips a single byte, so a valid character right after a bad byte is still found.
        if (n == 0) {
            ++i;
            continue;
        }
        // Tested only once another valid sequence is found, so a line of exactly 60 characters
        // gets no dots.
        if (shown == kMaxShown) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (n == 1 && (c < 0x20 || c == 0x7F))
            out.push_back(' ');
        else
            out.append(text.substr(i, n));
        ++shown;
        i += n;
    }
    return out;
}

}  // namespace table
