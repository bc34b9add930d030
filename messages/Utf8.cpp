/*
 * Replaces ill-formed UTF-8 and leaves well-formed text as it is. sanitize looks for the first bad
 * position and copies the text unchanged when there is none; otherwise it rebuilds the string from
 * there on. Both passes rely on sequenceLength, which judges one sequence and says how far to move
 * on.
 */
#include "messages/Utf8.h"

namespace CommonLibrary {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string sanitizeFrom(std::string_view text, std::size_t firstBad) {
    std::string out;
    // A replacement takes three bytes and may stand for a single one, so the result can outgrow
    // the input. The 8 spare bytes cover four such cases at two extra bytes each.
    out.reserve(text.size() + 8);
    out.append(text.substr(0, firstBad));
    std::size_t pos = firstBad;
    while (pos < text.size()) {
        std::size_t skip = 0;
        const std::size_t len = Utf8::sequenceLength(text, pos, skip);
        if (len) {
            out.append(text.substr(pos, len));
            pos += len;
        } else {
            out.append(kReplacement);
            pos += skip;
        }
    }
    return out;
}

std::size_t firstInvalid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        std::size_t skip = 0;
        const std::size_t len = Utf8::sequenceLength(text, pos, skip);
        if (!len)
            return pos;
        pos += len;
    }
    return text.size();
}
}  // namespace

std::size_t Utf8::sequenceLength(std::string_view text, std::size_t pos, std::size_t& skip) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    // At least 1 even for a bad lead byte, so that the loop in sanitizeFrom always moves on.
    skip = 1;
    if (lead < 0x80)
        return 1;
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    // 80 to BF are continuation bytes, and C0 and C1 could only begin overlong forms, so none of
    // them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0)
            lo = 0xA0;  // no overlong forms
        if (lead == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        // A sequence cut off by the end of the text is ill-formed too.
        if (pos + i >= text.size())
            return 0;
        const unsigned char b = byte(pos + i);
        const bool ok = i == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        if (!ok)
            return 0;
        // Counts the bytes accepted so far. For E2 82 41 it stops at 2: one replacement covers E2
        // 82, and 41 is read afresh as a letter.
        skip = i + 1;
    }
    return need + 1;
}

bool Utf8::isValid(std::string_view text) {
    return firstInvalid(text) == text.size();
}

std::string Utf8::sanitize(std::string_view text) {
    const std::size_t bad = firstInvalid(text);
    if (bad == text.size())
        return std::string(text);
    return sanitizeFrom(text, bad);
}

std::string Utf8::decode(std::span<const std::uint8_t> bytes) {
    return sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace CommonLibrary
