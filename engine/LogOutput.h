#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the client's log lines leave it (standard error). Every line is masked here, whoever
// wrote it: each value named a secret (the session id, the device id) becomes "***" wherever it
// appears, whether in a sentence, a payload or a tracking address. Safe on any thread.
class LogOutput {
  public:
    LogOutput() = delete;
    // From now on `value` is masked; earlier secrets stay masked. Values shorter than 8 bytes
    // would mask ordinary numbers and words and are ignored.
    static void addSecret(std::string value);
    static std::string mask(std::string_view line);
    // The line, masked, and a line break.
    static void write(std::string_view line);
    // Forgets every secret (tests).
    static void clearSecrets();
};

}  // namespace engine
