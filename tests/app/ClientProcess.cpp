/*
 * Runs a program as a child with its standard input and output on pipes and its standard error in
 * a file, and talks to it line by line. Commands go out through one pipe; answers are gathered in
 * a buffer that outlives a single call and are handed over in order of arrival. A process id above
 * zero marks a child not yet reaped, and signalling, waiting and destruction depend on it.
 */
#include "tests/app/ClientProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace testsupport {

std::filesystem::path ClientProcess::builtClient() {
    return CARDCLIENT_BINARY;
}

ClientProcess::ClientProcess(std::vector<std::string> arguments, const std::filesystem::path& errorLog,
                             const std::filesystem::path& binary) {
    // A client that has died makes a command a failed write, not the end of the test.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child, which would otherwise hold its
    // own input open and never see it end. The duplicates made on 0 and 1 below lose the flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    arguments.insert(arguments.begin(), binary.string());
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, so the vector must not change between
    // here and the spawn.
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
}

ClientProcess::~ClientProcess() {
    closeInput();
    if (output_ >= 0)
        ::close(output_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

long ClientProcess::residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // A line such as "VmRSS:   5120 kB" gives 5120: stol skips the blanks and stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void ClientProcess::send(const std::string& command) {
    const std::string line = command + "\n";
    ASSERT_EQ(::write(input_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
}

void ClientProcess::closeInput() {
    if (input_ >= 0)
        ::close(input_);
    // Makes a second call harmless, as when the destructor follows an explicit close.
    input_ = -1;
}

std::optional<std::string> ClientProcess::answer(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Looked at before the clock, so a line already buffered is returned even with a zero
        // time-out. Bytes after the newline stay for the next call.
        if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{output_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n <= 0)
            return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ClientProcess::ask(const std::string& command) {
    send(command);
    return answer().value_or("<no answer>");
}

void ClientProcess::signal(int number) {
    if (pid_ > 0)
        ::kill(pid_, number);
}

std::optional<int> ClientProcess::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The id is free for reuse once reaped; clearing it keeps later signals and the
            // destructor off an unrelated process.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        ::usleep(10000);
    }
    return std::nullopt;
}

int ClientProcess::wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
