/*
 * Runs the test harness's commands against the live scene. Commands arrive on any thread into a
 * mutex-guarded list; update takes at most one per frame, handle parses it, and act carries out
 * the JSON actions. Answers leave through MessageBank, while scene objects are looked up by
 * findTarget, which textOf and visibilityOf share. start has to run first, since it reads the
 * switch that update checks and connects the channel to the list.
 */
#include "platform/automation/AutomationInput.h"

#include <exception>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/PlatformHooks.h"
#include "platform/automation/AutomationChannel.h"
#include "platform/automation/AutomationCommand.h"
#include "platform/automation/MessageBank.h"
#include "platform/native/NativeCall.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameConstants.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"

namespace platform {

namespace {
void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(AutomationInput::CLASSNAME) + " : " + text);
}
// The game whose lobby or table is up, or null.
shell::GameModule* currentGame(int scene) {
    return shell::GameRegistry::instance().forScene(scene);
}
}  // namespace

// Commands queued before this point, for instance through onAutomationEvent, are dropped.
void AutomationInput::start() {
    {
        std::lock_guard lock(messageList_->mutex);
        messageList_->messages.clear();
    }
    AUTOMATION = NativeCall::Instance().getAutomationVariable();
    // The bank is told the switch even when it is off, and before the early return, so that both
    // agree on whether messages are stored.
    MessageBank::instance().init(AUTOMATION);
    if (!AUTOMATION || !channel_)
        return;
    MessageBank::instance().setChannel(channel_);
    // The handler captures the shared list and not the component. The channel outlives the
    // component and may still deliver from its own thread, and the captured pointer keeps the list
    // alive for that.
    channel_->start([list = messageList_](std::string message) {
        std::lock_guard lock(list->mutex);
        list->messages.push_back(std::move(message));
    });
    showLog("on");
}

void AutomationInput::onAutomationEvent(std::string message) {
    std::lock_guard lock(messageList_->mutex);
    messageList_->messages.push_back(std::move(message));
}

std::size_t AutomationInput::pendingCommands() const {
    std::lock_guard lock(messageList_->mutex);
    return messageList_->messages.size();
}

void AutomationInput::update(float /*dt*/) {
    if (!AUTOMATION)
        return;
    // Comes before the check for an empty list, so answers still waiting are handed on in frames
    // that bring no command.
    if (channel_)
        channel_->flush();
    std::string command;
    {
        // The lock covers only the removal. Running the command under it would hold up the
        // channel's thread, and a call to onAutomationEvent or pendingCommands from within the
        // command would lock the same non-recursive mutex twice.
        std::lock_guard lock(messageList_->mutex);
        if (messageList_->messages.empty())
            return;
        command = std::move(messageList_->messages.front());
        messageList_->messages.pop_front();
    }
    // The command has already left the list, so one that throws is logged and not tried again, and
    // the next frame goes on with the following one.
    try {
        handle(command);
    } catch (const std::exception& e) {
        showLog("command failed : " + std::string(e.what()));
    }
}

// A hook set in PlatformHooks takes precedence over the engine's own scene index. The games are
// looked up by this number too, so the hook also decides which game counts as current.
int AutomationInput::sceneIndex() const {
    const auto& hook = PlatformHooks::instance().currentSceneIndex;
    return hook ? hook() : engine().currentSceneIndex();
}

void AutomationInput::handle(const std::string& text) {
    const auto command = AutomationCommand::parse(text);
    // A text that does not parse is dropped without an answer or a log line.
    if (!command)
        return;
    MessageBank& bank = MessageBank::instance();
    switch (command->kind) {
        case AutomationCommand::Kind::TakeMessage:
            bank.sendDataToAndroid(command->classID, true, std::nullopt);
            break;
        case AutomationCommand::Kind::ReadIndexed:
            bank.sendDataToAndroid(command->classID, false, command->index);
            break;
        case AutomationCommand::Kind::ReadMessage:
            bank.sendDataToAndroid(command->classID, false, std::nullopt);
            break;
        case AutomationCommand::Kind::SceneIndex:
            bank.sendDataToAndroid(std::to_string(sceneIndex()));
            break;
        case AutomationCommand::Kind::Action:
            act(*command);
            break;
    }
}

// Only the text, visibility and list actions send an answer. The others act silently, also when
// their target is missing, and an unknown action code does nothing.
void AutomationInput::act(const AutomationCommand& command) {
    MessageBank& bank = MessageBank::instance();
    PlatformHooks& hooks = PlatformHooks::instance();
    switch (command.action) {
        case AutomationCommand::COMPONENT_BUTTON: {
            // A button is pressed only if its node is active in the hierarchy, so a command cannot
            // click something hidden.
            engine::Node* node = findTarget(command.target);
            if (engine::Button* button =
                    node && node->activeInHierarchy() ? node->getComponent<engine::Button>() : nullptr)
                button->clicked.emit();
            break;
        }
        case AutomationCommand::COMPONENT_TEXT:
            bank.sendDataToAndroid(textOf(command.target));
            break;
        case AutomationCommand::COMPONENT_VISIBLE:
            bank.sendDataToAndroid(visibilityOf(command.target));
            break;
        case AutomationCommand::COMPONENT_RUMMYCARD:
            if (shell::GameModule* game = currentGame(sceneIndex()); game && command.target.path)
                game->touchCard(*command.target.path);
            break;
        case AutomationCommand::COMPONENT_MULTIHOOKS: {
            if (!command.list)
                return;
            std::vector<std::string> answers;
            // Each target is answered with its text or, if that is empty, its visibility. A label
            // reading "Play", a visible node without text and a missing node give
            // ["Play","True","False"].
            for (const AutomationTarget& target : *command.list) {
                std::string text = textOf(target);
                answers.push_back(text.empty() ? visibilityOf(target) : std::move(text));
            }
            bank.sendDataToAndroid(AutomationCommand::jsonArray(answers));
            break;
        }
        case AutomationCommand::COMPONENT_RUMMYHANDCARDINDEX: {
            // For this action the path member holds a card index. A missing path becomes an empty
            // text, which parseIndex refuses, so no card is touched.
            const auto index = AutomationCommand::parseIndex(command.target.path.value_or(""));
            if (shell::GameModule* game = currentGame(sceneIndex()); game && index)
                game->touchHandCard(*index);
            break;
        }
        case AutomationCommand::COMPONENT_COMMAND:
            if (command.target.path == "removeAllPopups")
                shell::GamePlayUtils::instance().removeAllPopups();
            else if (command.target.path == "serverconfig" && command.server && hooks.setupServer)
                hooks.setupServer(*command.server);
            break;
        default:
            break;
    }
}

// Finds the node by path, in a player's seat if one is given. The seat name counts only in the
// current game's table scene; elsewhere, or when the game knows no seat for that player, the plain
// path is used.
engine::Node* AutomationInput::findTarget(const AutomationTarget& target) const {
    if (!target.path)
        return nullptr;
    std::string prefix;
    const int scene = sceneIndex();
    if (const shell::GameModule* game = currentGame(scene);
        game && target.playerId && scene == game->tableScene())
        prefix = game->seatViewName(*target.playerId).value_or("");
    // Prefix and path are joined without a separator, so any that is needed must be part of one of
    // them.
    engine::Node* node = engine().find(prefix + *target.path);
    // A negative child index, or one for which the node returns no child, falls back to the node
    // itself instead of failing.
    if (node && target.child && *target.child >= 0)
        if (engine::Node* child = node->child(static_cast<std::size_t>(*target.child)))
            return child;
    return node;
}

// Tries a text component first and then a card code. When a game owns the scene its reply is
// final, even if empty; the other games are asked only where there is no current game. An inactive
// node reads as empty text.
std::string AutomationInput::textOf(const AutomationTarget& target) const {
    engine::Node* node = findTarget(target);
    if (!node || !node->activeInHierarchy())
        return {};
    if (const engine::Text* label = node->getComponent<engine::Text>())
        return label->text();
    if (const shell::GameModule* game = currentGame(sceneIndex()))
        return game->cardCode(*node).value_or("");
    // A scene no game owns (a developer scene): the first game that reads a card there.
    for (const shell::GameModule* game : shell::GameRegistry::instance().modules())
        if (auto code = game->cardCode(*node))
            return *code;
    return {};
}

std::string AutomationInput::visibilityOf(const AutomationTarget& target) const {
    const engine::Node* node = findTarget(target);
    return node && node->activeInHierarchy() ? "True" : "False";
}

}  // namespace platform
