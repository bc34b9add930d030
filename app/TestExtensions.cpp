#include "app/TestExtensions.h"

#include <charconv>
#include <string_view>

#include "app/AudioOutput.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/automation/AutomationCommand.h"
#include "platform/desktop/TestExtensionChannel.h"

namespace cardclient {

namespace {

constexpr double kMaxPauseMillis = 3600.0 * 1000.0;

std::optional<engine::Key> keyNamed(std::string_view name) {
    using engine::Key;
    if (name == "Escape" || name == "Back")
        return Key::Escape;
    if (name == "Enter")
        return Key::Enter;
    if (name == "Home")
        return Key::Home;
    if (name == "Menu")
        return Key::Menu;
    return std::nullopt;
}

}  // namespace

void TestExtensions::update(float /*dt*/) {
    if (resumeAt_ && engine().clock().monotonicSeconds() >= *resumeAt_) {
        resumeAt_.reset();
        if (engine().appPaused())
            engine().setAppPaused(false);
    }
    if (auto command = channel_.takeCommand())
        channel_.bankData(handle(*command));
}

std::string TestExtensions::handle(const std::string& command) {
    const std::string_view text = command;
    const std::size_t space = text.find(' ');
    const std::string_view verb = text.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);

    if (verb == "key") {
        const auto key = keyNamed(argument);
        if (!key)
            return "unknown key";
        // Down and up land on the next frame, as a tap does.
        input_.keyDown(*key);
        input_.keyUp(*key);
        return "ok";
    }
    if (verb == "pause") {
        double millis = -1;
        const auto parsed = std::from_chars(argument.data(), argument.data() + argument.size(), millis);
        if (parsed.ec != std::errc() || parsed.ptr != argument.data() + argument.size() || !(millis >= 0) ||
            millis > kMaxPauseMillis)
            return "bad time";
        if (engine().appPaused())
            return "already paused";
        engine().setAppPaused(true);
        resumeAt_ = engine().clock().monotonicSeconds() + millis / 1000.0;
        return "paused";
    }
    if (verb == "paused")
        return engine().appPaused() ? "True" : "False";
    if (verb == "audio")
        return platform::AutomationCommand::jsonArray(audio_.history());
    return "unknown command";
}

}  // namespace cardclient
