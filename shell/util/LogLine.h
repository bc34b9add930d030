#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Clock;
}

namespace shell {

// The shapes of the client's debug log lines.
class LogLine {
  public:
    // "h:mm:ss:fff tt : <className> : <text>" in local time, or empty when the text is blank.
    static std::string timed(const engine::Clock& clock, std::string_view className, std::string_view text);
    // The engine log lines of one log text: every non-empty line, prefixed "X-J : ".
    static std::vector<std::string> forEngineLog(std::string_view text);
};

}  // namespace shell
