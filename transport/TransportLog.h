#pragma once

#include <string>

namespace CommonLibrary {

// The debug, warning and error line buffers the connection writes to. Called from any thread.
class TransportLog {
  public:
    virtual ~TransportLog() = default;
    virtual void debugLog(const std::string& text) = 0;
    virtual void warningLog(const std::string& text) = 0;
    virtual void errorLog(const std::string& text) = 0;
};

// Drops every line.
class SilentLog : public TransportLog {
  public:
    void debugLog(const std::string&) override {}
    void warningLog(const std::string&) override {}
    void errorLog(const std::string&) override {}
};

}  // namespace CommonLibrary
