/*
 * Shapes debug text in two ways: timed stamps one entry with the local time and a class name, and
 * forEngineLog splits a text into prefixed single lines.
 */
#include "shell/util/LogLine.h"

#include <cstdio>

#include "engine/Clock.h"

namespace shell {

namespace {

bool isBlank(std::string_view text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return false;
    return true;
}

}  // namespace

std::string LogLine::timed(const engine::Clock& clock, std::string_view className, std::string_view text) {
    if (isBlank(text))
        return {};
    const engine::DateTime t = clock.localDateTime();
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d:%02d:%02d:%03d %s", hour12, t.minute, t.second, t.millisecond,
                  t.hour < 12 ? "AM" : "PM");
    std::string line = stamp;
    line.append(" : ").append(className).append(" : ").append(text);
    return line;
}

std::vector<std::string> LogLine::forEngineLog(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty())
            lines.push_back("X-J : " + std::string(line));
        // Without a further line feed the rest was the last line. Going on would be endless, as
        // npos + 1 wraps to 0 and removes nothing.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace shell
