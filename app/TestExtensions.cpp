/*
 * Carries out text commands from a test script inside the running client and answers each with one
 * string. Each update first ends a timed pause that has run out, then takes at most one command
 * from the channel and banks the reply that handle returns for it. handle splits off the verb and
 * acts on the engine, the input, the current scene controller or the callbacks it was given,
 * leaving drag and store commands to their own methods. A command that cannot be carried out is
 * reported in the reply text, such as "no object" or "bad time". The pause deadline is the state
 * carried from one frame to a later one.
 */
#include "app/TestExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <charconv>
#include <string_view>
#include <vector>

#include "app/AudioOutput.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "lobby/LobbyParentController.h"
#include "platform/automation/AutomationCommand.h"
#include "platform/desktop/TestExtensionChannel.h"
#include "shell/ShellHooks.h"
#include "shell/assets/GameLoader.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/controller/SceneViews.h"
#include "shell/media/AudioPlayer.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/AndroidBackKey.h"
#include "shell/popups/ClosePopup.h"
#include "shell/popups/DPIUtil.h"
#include "shell/popups/InitScenePrefab.h"
#include "shell/popups/LoadingCircleAnimScript.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/ToastMessageScript.h"
#include "shell/popups/TopLayerButtonController.h"
#include "shell/util/NumberText.h"
#include "shell/util/UtilLayer.h"
#include "store/sandbox/SandboxStore.h"
#include "table/flow/GameParentController.h"

namespace cardclient {

namespace {

// One hour, 3,600,000 ms; a pause of exactly this length is still accepted.
constexpr double kMaxPauseMillis = 3600.0 * 1000.0;

// Names match exactly and by case, so "escape" or "a" gives no key. "Escape" and "Back" are the
// same key.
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
    if (name == "Space")
        return Key::Space;
    // The arithmetic needs Key::A to Key::Z to be consecutive and in alphabetical order: "C"
    // becomes Key::A + 2.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    return std::nullopt;
}

// The persistent components of the boot scene and the shell's small widgets the object carries,
// by class name.
std::vector<std::string> knownComponents(const engine::Node& node) {
    std::vector<std::string> names;
    // The component type appears only in the body and cannot be deduced from the arguments, so the
    // calls below name it through operator().
    auto check = [&]<class T>(const char* name) {
        if (node.getComponent<T>())
            names.emplace_back(name);
    };
    check.operator()<shell::BaseController>("BaseController");
    check.operator()<shell::AudioPlayer>(shell::AudioPlayer::CLASSNAME);
    check.operator()<shell::AndroidBackKey>("AndroidBackKey");
    check.operator()<shell::DPIUtil>("DPIUtil");
    check.operator()<shell::ImageDownloader>("ImageDownloader");
    check.operator()<shell::UtilLayer>(shell::UtilLayer::CLASSNAME);
    check.operator()<shell::GameLoader>("GameLoader");
    check.operator()<shell::InitScenePrefab>(shell::InitScenePrefab::CLASSNAME);
    check.operator()<shell::PopupLayer>("PopupLayer");
    check.operator()<shell::ToastMessageScript>(shell::ToastMessageScript::CLASSNAME);
    check.operator()<shell::TopLayerButtonController>(shell::TopLayerButtonController::CLASSNAME);
    check.operator()<shell::LoadingCircleAnimScript>("LoadingCircleAnimScript");
    check.operator()<shell::ClosePopup>("ClosePopup");
    // The names come in the order of the checks above, not in the order the components were added
    // to the object.
    return names;
}

}  // namespace

void TestExtensions::update(float /*dt*/) {
    // The resume is polled here, so a timed pause ends only if update still runs while the app is
    // paused. The deadline is on the monotonic clock, which changes to the wall clock do not move.
    if (resumeAt_ && engine().clock().monotonicSeconds() >= *resumeAt_) {
        resumeAt_.reset();
        // Something else may have resumed the app before the deadline; then only the deadline is
        // dropped.
        if (engine().appPaused())
            engine().setAppPaused(false);
    }
    // Runs after the resume check, so a "paused" command taken in the frame the pause ends already
    // answers "False".
    if (auto command = channel_.takeCommand())
        channel_.bankData(handle(*command));
}

// Splits at the first space: "key Escape" gives the verb "key" and the argument "Escape". Both are
// views into command and hold only during this call, so text handed on as std::string is copied
// first.
std::string TestExtensions::handle(const std::string& command) {
    const std::string_view text = command;
    // Without a space this is npos: substr then takes the whole text as the verb, and the argument
    // stays empty.
    const std::size_t space = text.find(' ');
    const std::string_view verb = text.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);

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
        // The whole argument must be a number, so "500ms" fails on the end pointer. The negated
        // comparison also turns away NaN, for which millis < 0 would be false; infinity fails the
        // upper limit.
        if (parsed.ec != std::errc() || parsed.ptr != argument.data() + argument.size() || !(millis >= 0) ||
            millis > kMaxPauseMillis)
            return "bad time";
        // A second pause is refused before the deadline is touched, so it cannot lengthen or
        // shorten the one running.
        if (engine().appPaused())
            return "already paused";
        engine().setAppPaused(true);
        // The deadline is in seconds: 1500 ms puts it 1.5 s from now.
        resumeAt_ = engine().clock().monotonicSeconds() + millis / 1000.0;
        return "paused";
    }
    if (verb == "type") {
        // Types into the input field at the path, as the player's keyboard does.
        const std::size_t split = argument.find(' ');
        // The path ends at the first space, so unlike in drag it cannot hold one; the text after
        // it may. With no text after the path, the field is given an empty string.
        engine::Node* node = engine().find(argument.substr(0, split));
        auto* field = node && node->activeInHierarchy() ? node->getComponent<engine::InputField>() : nullptr;
        if (!field)
            return "no input field";
        field->setText(split == std::string_view::npos ? std::string_view() : argument.substr(split + 1));
        return "ok";
    }
    if (verb == "paused")
        return engine().appPaused() ? "True" : "False";
    if (verb == "screenshot") {
        if (argument.empty())
            return "no path";
        // An unset callback answers "no window". The callback the client installs gives the same
        // answer while no window runs.
        return screenshot_ ? screenshot_(std::string(argument)) : "no window";
    }
    if (verb == "remnants")
        return remnants_ ? remnants_() : "no window";
    if (verb == "presented") {
        const auto frames = presented_ ? presented_() : std::nullopt;
        // Tests whether a count is present, not its value, so a window that has presented nothing
        // yet answers "0". An unset callback and one without a window both end as "no window".
        return frames ? std::to_string(*frames) : "no window";
    }
    if (verb == "drawing") {
        const auto counts = drawing_ ? drawing_() : std::nullopt;
        // The damage frames come first, then the kept scaled copies, in the order the client fills
        // the pair.
        return counts ? std::to_string(counts->first) + " " + std::to_string(counts->second) : "no window";
    }
    // Oldest request first. The client turns recording on with the same automation option that
    // adds this component.
    if (verb == "audio")
        return platform::AutomationCommand::jsonArray(audio_.history());
    if (verb == "clipboard") {
        // The last text the client handed to the clipboard.
        const engine::Platform* platform = shell::ShellHooks::instance().platform;
        return platform ? platform->clipboardText() : "no platform";
    }
    if (verb == "components") {
        const engine::Node* node = engine().find(argument);
        // A missing object and one with none of the known components both answer an empty array.
        return platform::AutomationCommand::jsonArray(node ? knownComponents(*node)
                                                           : std::vector<std::string>{});
    }
    if (verb == "controller") {
        // What a lobby's or a table's buttons call on the current scene controller.
        shell::ParentController* controller = shell::ParentController::Instance();
        if (!controller)
            return "no controller";
        const std::size_t split = argument.find(' ');
        const std::string_view call = argument.substr(0, split);
        const std::string rest =
            split == std::string_view::npos ? std::string() : std::string(argument.substr(split + 1));
        // A variable declared in one of these conditions stays in scope for the branches after it,
        // so the later table calls reuse the one cast. On a lobby that pointer is null and the
        // chain runs on to the lobby's own onSwitchPopupRes; a table-only call there ends as
        // "unknown call". For showAboutUsPopup, anything but exactly "false" counts as true, even
        // nothing.
        if (call == "showSettingsPopup")
            controller->showSettingsPopup();
        else if (call == "showAboutUsPopup")
            controller->showAboutUsPopup(rest != "false");
        else if (call == "playNowButtonClicked") {
            // A lobby's own press (its tiles and buttons), else the shell's game entry.
            if (auto* lobby = dynamic_cast<lobby::LobbyParentController*>(controller))
                lobby->playNowButtonClicked(rest);
            else
                controller->playNowButtonClicked(rest);
        } else if (call == "openGame")
            // The shell's game entry by name, whatever buttons the current lobby has.
            controller->playNowButtonClicked(rest);
        else if (call == "showStorePopup")
            controller->showStorePopup(false, rest == "outofchips");
        else if (call == "showNotEnoughChips") {
            // What the lobbies' and tables' not-enough-chips handlers open.
            if (shell::SceneViews* views = shell::ControllerServices::instance().views)
                views->showNotEnoughChips(shell::NumberText::toInt32(rest));
        } else if (auto* table = dynamic_cast<table::GameParentController*>(controller);
                   table && call == "switchGameTable")
            table->switchGameTable();
        else if (table && call == "chooseSwitchOption")
            table->chooseSwitchOption(std::atoi(rest.c_str()));
        else if (table && call == "onExitToLobbyClicked")
            table->onExitToLobbyClicked();
        else if (table && call == "onSwitchPopupRes")
            table->onSwitchPopupRes();
        else if (auto* lobby = dynamic_cast<lobby::LobbyParentController*>(controller);
                 lobby && call == "onSwitchPopupRes")
            lobby->onSwitchPopupRes();
        else
            return "unknown call";
        // Says that the call name fitted the current controller, not that a popup opened or a
        // table was switched.
        return "ok";
    }
    if (verb == "store")
        return storeCommand(argument);
    if (verb == "drag")
        return drag(argument);
    if (verb == "position") {
        // Where an object stands on the design screen now, in whole units: what a flight's
        // watcher reads frame by frame.
        const engine::Node* node = engine().find(argument);
        // An inactive object, or one under an inactive parent, gets the same answer as a missing
        // one.
        if (!node || !node->activeInHierarchy())
            return "no object";
        const engine::Vec3 p = node->position();
        // lround rounds halves away from zero: 12.5 reads 13 and -12.5 reads -13.
        return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }
    if (verb == "rotation") {
        // How far the object is turned about z on the design screen now, in whole degrees: what
        // a watcher of a turning mark reads twice.
        const engine::Node* node = engine().find(argument);
        if (!node || !node->activeInHierarchy())
            return "no object";
        return std::to_string(std::lround(node->rotation()));
    }
    if (verb == "rect") {
        // The box the object's rect covers on the design screen now, in whole units: what a
        // screenshot's check compares with what it finds drawn.
        const engine::Node* node = engine().find(argument);
        if (!node || !node->activeInHierarchy())
            return "no object";
        const engine::Vec2 size = node->rectSize(), pivot = node->pivot();
        // The rect's lower left corner relative to the pivot, which is a fraction of the size: 200
        // by 100 with pivot (0.5, 0.5) starts at (-100, -50).
        const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
        // The limits start inside out, so the first corner replaces all four.
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        // All four corners are needed because the object may be turned: at 90 degrees a 200 by 100
        // rect covers a box 100 wide and 200 high.
        for (const engine::Vec2 corner :
             {engine::Vec2{x0, y0}, engine::Vec2{x0 + size.x, y0}, engine::Vec2{x0, y0 + size.y},
              engine::Vec2{x0 + size.x, y0 + size.y}}) {
            const engine::Vec2 at = node->transformPoint(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        std::string out;
        // The order is left, bottom, right, top: an unscaled, unturned 200 by 100 rect centred on
        // (300, 200) gives "200 150 400 250".
        for (const float v : {left, bottom, right, top})
            out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(std::lround(v)));
        return out;
    }
    return "unknown command";
}

// Splits from the end: "Canvas/My Card 40 -20" gives the path "Canvas/My Card", dx 40 and dy -20.
// Numbers and object are checked before the press, so a refused drag sends no pointer input.
std::string TestExtensions::drag(std::string_view argument) {
    // The path may hold spaces; the two distances are the last words.
    const std::size_t second = argument.rfind(' ');
    // With the last space at index 0, second - 1 would wrap round to npos and rfind would find
    // that same space again.
    const std::size_t first = second == std::string_view::npos || second == 0
                                  ? std::string_view::npos
                                  : argument.rfind(' ', second - 1);
    if (first == std::string_view::npos)
        return "bad drag";
    // from_chars also reads "inf" and "nan", hence the isfinite test; the end pointer test rejects
    // trailing text.
    auto number = [](std::string_view text, float& out) {
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), out);
        return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && std::isfinite(out);
    };
    float dx = 0, dy = 0;
    if (!number(argument.substr(first + 1, second - first - 1), dx) ||
        !number(argument.substr(second + 1), dy))
        return "bad drag";
    const engine::Node* node = engine().find(argument.substr(0, first));
    if (!node || !node->activeInHierarchy())
        return "no object";
    // A press on the object, a move in a few steps, and the release at the end.
    const engine::Vec2 from = node->position().xy();
    constexpr int kSteps = 4;
    input_.pointerDown(0, input_.toScreen(from));
    // Counts up to kSteps itself, so the last move reaches the full distance before the release
    // there: a dx of 40 moves to 10, 20, 30 and 40.
    for (int step = 1; step <= kSteps; ++step)
        input_.pointerMove(0, input_.toScreen({from.x + dx * step / kSteps, from.y + dy * step / kSteps}));
    input_.pointerUp(0, input_.toScreen({from.x + dx, from.y + dy}));
    return "ok";
}

// Sets the outcome the sandbox store is to give, or lists its ledger. It answers "no store" until
// a store has been set.
std::string TestExtensions::storeCommand(std::string_view argument) {
    using Outcome = store::SandboxStore::Outcome;
    if (!sandbox_)
        return "no store";
    const std::size_t space = argument.find(' ');
    const std::string_view what = argument.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : argument.substr(space + 1);
    if (what == "approve" || what == "hold" || what == "cancel") {
        Outcome outcome;
        // "cancel" has no kind of its own: it is a Fail whose reason is UserCancelled. The other
        // two carry that reason as well.
        outcome.kind = what == "approve" ? Outcome::Kind::Approve
                       : what == "hold"  ? Outcome::Kind::Hold
                                         : Outcome::Kind::Fail;
        outcome.reason = store::PurchaseFailureReason::UserCancelled;
        sandbox_->setOutcome(outcome);
        return "ok";
    }
    if (what == "fail") {
        int reason = -1;
        const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), reason);
        // The range is checked before the cast to the enum, so only 0 to 7 get through. "fail"
        // without a number does not parse and is a bad reason too.
        if (parsed.ec != std::errc() || parsed.ptr != rest.data() + rest.size() || reason < 0 || reason > 7)
            return "bad reason";
        sandbox_->setOutcome({Outcome::Kind::Fail, static_cast<store::PurchaseFailureReason>(reason)});
        return "ok";
    }
    if (what == "ledger") {
        std::vector<std::string> rows;
        // One row per entry, with its state as the last word; an empty ledger gives an empty
        // array.
        for (const store::LedgerEntry& e : sandbox_->ledger())
            rows.push_back(e.transactionId + " " + e.productId + " " + e.payload + " " +
                           (e.consumed ? "consumed" : "pending"));
        return platform::AutomationCommand::jsonArray(rows);
    }
    return "unknown store command";
}

}  // namespace cardclient
