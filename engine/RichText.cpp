/*
 * Splits text with colour tags into runs of plain text, each with its colour or none. colorRuns
 * scans once with a stack of open colours and asks namedColor what a tag means; plain joins the
 * same runs without their colours. A tag that is not understood stays in the text.
 */
#include "engine/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// The words must be lower case, as only the name looked up is lowered for the comparison.
constexpr std::pair<std::string_view, Color> kNames[] = {
    {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.922f, 0.016f, 1}},
    {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "FF8000" gives 255/255, 128/255 and 0/255, with alpha left at 1; eight digits set alpha too.
std::optional<Color> hexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> RichText::namedColor(std::string_view name) {
    // Quotes go first, so a quoted "#ff0000" is also read as hex. The size test keeps a lone quote
    // from counting as both ends.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    if (!name.empty() && name.front() == '#')
        return hexColor(name.substr(1));
    for (const auto& [word, colour] : kNames) {
        if (word.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == word[i];
        if (same)
            return colour;
    }
    return std::nullopt;
}

std::vector<RichText::Run> RichText::colorRuns(std::string_view marked) {
    std::vector<Run> runs;
    std::vector<Color> open;
    std::string pending;
    // Ends the text gathered so far in the innermost open colour, so it must run before the stack
    // changes.
    const auto flush = [&] {
        if (pending.empty())
            return;
        std::optional<Color> colour;
        if (!open.empty())
            colour = open.back();
        // Equal neighbours are joined: "a<color=red></color>b" gives the single run "ab" without a
        // colour.
        if (!runs.empty() && runs.back().color == colour)
            runs.back().text += pending;
        else
            runs.push_back({std::move(pending), colour});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < marked.size()) {
        const std::string_view rest = marked.substr(i);
        // A closing tag with nothing open falls through and is kept as text.
        if (rest.starts_with(kClose) && !open.empty()) {
            flush();
            open.pop_back();
            i += kClose.size();
            continue;
        }
        // In "<color=red>" the '>' is at 10, so the name is the 3 characters from 7 and the scan
        // moves on by 11.
        if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos)
                if (const auto colour = namedColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    flush();
                    open.push_back(*colour);
                    i += end + 1;
                    continue;
                }
        }
        // Also takes the '<' of an unknown or unfinished tag; the rest of it follows character by
        // character.
        pending += marked[i];
        ++i;
    }
    // Text after a tag that was never closed still gets that tag's colour.
    flush();
    return runs;
}

std::string RichText::plain(std::string_view marked) {
    std::string out;
    for (const Run& r : colorRuns(marked))
        out += r.text;
    return out;
}

}  // namespace engine
