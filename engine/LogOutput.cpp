#include "engine/LogOutput.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kMinSecretLength = 8;
// A client makes a session id per login; the list is bounded all the same.
constexpr std::size_t kMaxSecrets = 64;

std::mutex secretsMutex;
std::vector<std::string>& secrets() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void LogOutput::addSecret(std::string value) {
    if (value.size() < kMinSecretLength)
        return;
    std::lock_guard lock(secretsMutex);
    auto& list = secrets();
    if (std::find(list.begin(), list.end(), value) != list.end())
        return;
    if (list.size() == kMaxSecrets)
        list.erase(list.begin());
    list.push_back(std::move(value));
    // Longest first, so a secret that contains another is masked whole.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

std::string LogOutput::mask(std::string_view line) {
    std::string out(line);
    std::lock_guard lock(secretsMutex);
    for (const std::string& secret : secrets())
        for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3))
            out.replace(at, secret.size(), "***");
    return out;
}

void LogOutput::write(std::string_view line) {
    const std::string masked = mask(line);
    std::fprintf(stderr, "%s\n", masked.c_str());
}

void LogOutput::clearSecrets() {
    std::lock_guard lock(secretsMutex);
    secrets().clear();
}

}  // namespace engine
