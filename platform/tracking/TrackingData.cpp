/*
 * Turns the shared record into query text, escaping each value on its own so that the separators
 * between the five parts stay unambiguous.
 */
#include "platform/tracking/TrackingData.h"

namespace platform {

TrackingData& TrackingData::Instance() {
    static TrackingData record;
    return record;
}

std::string TrackingData::getData() const {
    return "st1=" + escape(st1_) + "&st2=" + escape(st2_) + "&st3=" + escape(st3_) +
           "&n=" + escape(eventName_) + "&v=" + escape(value_);
}

void TrackingData::reset() {
    st1_.clear();
    st2_.clear();
    st3_.clear();
    eventName_.clear();
    value_.clear();
}

std::string TrackingData::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Without the unsigned form, a byte such as 0xC3 could be negative and index outside kHex.
        // "a&b c" becomes "a%26b+c", and the two UTF-8 bytes of "é" become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (byte < 0x20 || byte >= 0x7F || c == '%' || c == '&' || c == '=' || c == '+' || c == '#') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
