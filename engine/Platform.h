#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// The platform the client believes it runs on; the desktop build is "Other".
enum class RunningPlatform { Android, IOS, Other };

struct PlatformFacts {
    RunningPlatform platform = RunningPlatform::Other;
    std::string appIdentifier;
    std::string versionText;
    Vec2 screenPixels{1280, 720};
    float dotsPerInch = 96;
    // Prefs, caches and downloaded bundles live here.
    std::filesystem::path privateDataFolder;
    // Data installed with the app (the packaged bundles).
    std::filesystem::path packagedDataFolder;
    bool internetReachable = true;

    // The desktop defaults: the given data folder, else $XDG_DATA_HOME/cardclient/<id> (or
    // ~/.local/share/...); the packaged folder "packaged" beside the executable.
    static PlatformFacts desktop(std::string appIdentifier, std::string versionText,
                                 std::optional<std::filesystem::path> dataFolder,
                                 const std::filesystem::path& executable);
};

// Platform facts and services, one object that tests replace or reconfigure.
class Platform {
  public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    using ClipboardWriter = std::function<bool(const std::string& text)>;

    explicit Platform(PlatformFacts facts = {});
    virtual ~Platform() = default;

    const PlatformFacts& facts() const { return facts_; }
    RunningPlatform platform() const { return facts_.platform; }
    const std::string& appIdentifier() const { return facts_.appIdentifier; }
    const std::string& versionText() const { return facts_.versionText; }
    Vec2 screenPixels() const { return facts_.screenPixels; }
    float dotsPerInch() const { return facts_.dotsPerInch; }
    const std::filesystem::path& privateDataFolder() const { return facts_.privateDataFolder; }
    const std::filesystem::path& packagedDataFolder() const { return facts_.packagedDataFolder; }
    virtual bool internetReachable() const { return facts_.internetReachable; }

    void setScreen(Vec2 pixels, float dotsPerInch) {
        facts_.screenPixels = pixels;
        facts_.dotsPerInch = dotsPerInch;
    }
    void setInternetReachable(bool on) { facts_.internetReachable = on; }

    // Opens an http or https address in the browser, never through a shell. False when the
    // address is refused or nothing could open it.
    virtual bool openUrl(std::string_view url);
    // Opens a "mailto:" address, its query already percent-encoded, through the same opener.
    // False when refused: anything but printable ASCII without spaces, quotes or backslashes.
    virtual bool openMailto(std::string_view url);
    // What opens accepted addresses; by default xdg-open, started directly.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // Puts a text on the system clipboard. Without a writer (headless runs) the text is only
    // kept here, so a caller behaves the same and a test can read what was copied.
    virtual bool copyToClipboard(std::string_view text);
    const std::string& clipboardText() const { return clipboard_; }
    void setClipboardWriter(ClipboardWriter writer) { clipboardWriter_ = std::move(writer); }

    virtual void quit();
    void setQuitHandler(std::function<void()> handler) { quit_ = std::move(handler); }

  private:
    PlatformFacts facts_;
    UrlOpener opener_;
    ClipboardWriter clipboardWriter_;
    std::string clipboard_;
    std::function<void()> quit_;
};

}  // namespace engine
