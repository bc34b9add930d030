/*
 * Gathers the desktop's folders and facts and passes links, clipboard text and quitting on to
 * replaceable callbacks. Links are checked here before the opener, by default spawnBrowser(),
 * receives them.
 */
#include "engine/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "engine/HttpClient.h"

extern char** environ;

namespace engine {

namespace {

// Starts xdg-open with the address as its only argument (no shell involved) and reaps it
// on a side thread, so the caller never waits.
bool spawnBrowser(const std::string& url) {
    std::string program = "xdg-open";
    // argv needs writable strings, hence the local copies.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Success means that the process started, not that a page opened.
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Without waitpid() the finished child would remain a zombie. The pid is captured by value
    // because this function returns first.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// A variable set to nothing counts as unset.
std::filesystem::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

PlatformFacts PlatformFacts::desktop(std::string appIdentifier, std::string versionText,
                                     std::optional<std::filesystem::path> dataFolder,
                                     const std::filesystem::path& executable) {
    PlatformFacts f;
    f.appIdentifier = std::move(appIdentifier);
    f.versionText = std::move(versionText);
    // An explicit folder is used as it is; otherwise XDG_DATA_HOME is preferred over the default
    // below HOME.
    if (dataFolder) {
        f.privateDataFolder = *dataFolder;
    } else {
        std::filesystem::path base = envPath("XDG_DATA_HOME");
        if (base.empty())
            base = envPath("HOME") / ".local" / "share";
        f.privateDataFolder = base / "cardclient" / f.appIdentifier;
    }
    f.packagedDataFolder = executable.parent_path() / "packaged";
    return f;
}

Platform::Platform(PlatformFacts facts) : facts_(std::move(facts)), opener_(spawnBrowser) {}

bool Platform::openUrl(std::string_view url) {
    if (!HttpClient::isWebUrl(url) || !opener_)
        return false;
    return opener_(std::string(url));
}

// The scheme must match in lower case and be followed by something.
bool Platform::openMailto(std::string_view url) {
    constexpr std::string_view scheme = "mailto:";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme || !opener_)
        return false;
    // Spaces, control characters, quotes, backslashes, angle brackets and non-ASCII bytes are
    // refused, so they must arrive percent-encoded.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '\'' || c == '<' || c == '>')
            return false;
    return opener_(std::string(url));
}

bool Platform::copyToClipboard(std::string_view text) {
    // Stored first, so the text is kept even if the writer fails; with no writer, storing it
    // counts as success.
    clipboard_ = std::string(text);
    return !clipboardWriter_ || clipboardWriter_(clipboard_);
}

void Platform::quit() {
    if (quit_)
        quit_();
}

}  // namespace engine
