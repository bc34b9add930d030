#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"

namespace engine {
class Input;
}
namespace platform {
class TestExtensionChannel;
}
namespace store {
class SandboxStore;
}

namespace cardclient {

class AudioOutput;

// The desktop test harness's own commands, beside the automation hook's: a key press, a pointer
// drag, a pause of the app for a time, what the audio played, the clipboard's text and a screenshot of
// the window. One command a frame, each answered once.
class TestExtensions : public engine::Component {
  public:
    TestExtensions(platform::TestExtensionChannel& channel, engine::Input& input, const AudioOutput& audio)
        : channel_(channel), input_(input), audio_(audio) {}

    // The store the harness may script; none: the store commands answer "no store".
    void setSandboxStore(store::SandboxStore* sandbox) { sandbox_ = sandbox; }
    // Saves what the window shows now as a PNG at the path: "ok" or why not.
    void setScreenshot(std::function<std::string(const std::string& path)> shoot) {
        screenshot_ = std::move(shoot);
    }
    // How many pixels of the window as presented differ from its frame drawn whole, or why it
    // cannot tell.
    void setRemnants(std::function<std::string()> count) { remnants_ = std::move(count); }
    // How many frames the window has presented so far; none without a window.
    void setPresentedFrames(std::function<std::optional<uint64_t>()> count) { presented_ = std::move(count); }
    // Of what the window drew so far: the frames drawn only inside what changed, and the scaled
    // pictures copied from a scaling kept at their size; none without a window.
    using DrawingCounts = std::pair<uint64_t, uint64_t>;
    void setDrawingCounts(std::function<std::optional<DrawingCounts>()> counts) {
        drawing_ = std::move(counts);
    }

    // The answer to one command (without its prefix).
    std::string handle(const std::string& command);

  protected:
    void update(float dt) override;
    // It brings the app back from a scripted pause, so it must run while the app is away.
    bool runsWhilePaused() const override { return true; }

  private:
    std::string storeCommand(std::string_view argument);
    std::string drag(std::string_view argument);

    platform::TestExtensionChannel& channel_;
    engine::Input& input_;
    const AudioOutput& audio_;
    store::SandboxStore* sandbox_ = nullptr;
    std::function<std::string(const std::string&)> screenshot_;
    std::function<std::string()> remnants_;
    std::function<std::optional<uint64_t>()> presented_;
    std::function<std::optional<DrawingCounts>()> drawing_;
    // When the pause the harness asked for ends, on the monotonic clock.
    std::optional<double> resumeAt_;
};

}  // namespace cardclient
