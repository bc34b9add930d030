/*
 * Reads numbers with from_chars, which ignores the locale, after trimming spaces and tabs; a text
 * must parse to its very end to count.
 */
#include "shell/util/NumberText.h"

#include <charconv>
#include <cmath>

namespace shell {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars accepts no leading plus, so "+5" becomes "5"; "+-5" keeps its plus and reads 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

template <class T>
T parseOrZero(std::string_view text) {
    text = trimmed(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" gives 0, not 12, and so does 3000000000 read as an int32_t.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return T{};
    return value;
}

}  // namespace

double NumberText::toDouble(std::string_view text) {
    const double value = parseOrZero<double>(text);
    // from_chars also accepts "inf" and "nan", which would spread through later sums.
    return std::isfinite(value) ? value : 0.0;
}

int32_t NumberText::toInt32(std::string_view text) {
    return parseOrZero<int32_t>(text);
}

}  // namespace shell
