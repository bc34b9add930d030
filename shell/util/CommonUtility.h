#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/util/LogBuffer.h"

namespace shell {

// The three log buffers that code on any thread writes and the current scene controller drains
// once per frame (debug, then error, then warning).
class CommonUtility {
  public:
    // When set, the signal-strength computation writes its state to the debug buffer.
    static inline std::atomic<bool> SHOW_SIGNAL_LOGS{false};

    // Each appends one line; an empty text appends nothing.
    static void setDebugLog(std::string_view text) { debugBuffer().append(text); }
    // Prefixed "ERROR : ".
    static void setErrorLog(std::string_view text) { errorBuffer().append(text); }
    // Prefixed "WARNING : ".
    static void setWarningLog(std::string_view text) { warningBuffer().append(text); }

    // Reading returns the collected text and empties the buffer.
    static std::string debugLog() { return debugBuffer().take(); }
    static std::string errorLog() { return errorBuffer().take(); }
    static std::string warningLog() { return warningBuffer().take(); }

    // The bound of each of the three buffers, in bytes.
    static void setLogBufferLimit(std::size_t limitBytes);

    static LogBuffer& debugBuffer();
    static LogBuffer& errorBuffer();
    static LogBuffer& warningBuffer();
};

}  // namespace shell
