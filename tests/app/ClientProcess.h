#pragma once

// cardclient as a child process for end-to-end tests: its standard input and output on pipes
// (the automation hook's commands and answers), its standard error in a file.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using namespace std::chrono_literals;

class ClientProcess {
  public:
    // The client this build made.
    static std::filesystem::path builtClient();

    // binary: another copy of the client (one beside its own packaged bundles), else the build's.
    explicit ClientProcess(std::vector<std::string> arguments, const std::filesystem::path& errorLog,
                           const std::filesystem::path& binary = builtClient());
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Resident memory in KiB ("VmRSS" of /proc), 0 when unknown.
    long residentKiB() const;
    void send(const std::string& command);
    void closeInput();
    // The next answer line, or none once the time is up or the output has ended.
    std::optional<std::string> answer(std::chrono::milliseconds timeout = 10s);
    std::string ask(const std::string& command);
    void signal(int number);
    // The exit code once the client has stopped (-1 for a signal), or none if it is still
    // running when the time is up.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    // The exit code once the client has stopped by itself.
    int wait();

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

}  // namespace testsupport
