#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a JSON action points at: a scene object by its path, optionally under a player's seat
// and optionally one of its children.
struct AutomationTarget {
    // None when the member is missing: the target is missing too.
    std::optional<std::string> path;
    std::optional<std::int64_t> playerId;
    std::optional<std::int64_t> child;
    bool operator==(const AutomationTarget&) const = default;
};

// One command of the automation hook, read from its text.
struct AutomationCommand {
    enum class Kind {
        TakeMessage,  // "@@#" id: the stored JSON text, then removed
        ReadIndexed,  // "@@" id "-" index: a stored game-play notification
        ReadMessage,  // "@@" id: the stored JSON text, kept
        SceneIndex,   // "currentSceneIndex"
        Action,       // a JSON action
    };
    // Action codes.
    static constexpr std::int64_t COMPONENT_BUTTON = 0;
    static constexpr std::int64_t COMPONENT_TEXT = 1;
    static constexpr std::int64_t COMPONENT_VISIBLE = 2;
    static constexpr std::int64_t COMPONENT_RUMMYCARD = 3;
    static constexpr std::int64_t COMPONENT_MULTIHOOKS = 4;
    static constexpr std::int64_t COMPONENT_RUMMYHANDCARDINDEX = 5;
    static constexpr std::int64_t COMPONENT_COMMAND = 6;
    // JSON keys.
    static constexpr const char* KEY_ACTION = "action";
    static constexpr const char* KEY_PATH = "path";
    static constexpr const char* KEY_PLAYERID = "playerid";
    static constexpr const char* KEY_LIST = "list";
    static constexpr const char* KEY_CHILD = "child";
    static constexpr const char* KEY_SERVER = "server";

    Kind kind = Kind::Action;
    std::int32_t classID = 0;
    std::int32_t index = 0;
    // For actions.
    std::int64_t action = -1;
    AutomationTarget target;
    // Action 4 needs the list; none when it is missing or not an array.
    std::optional<std::vector<AutomationTarget>> list;
    std::optional<std::string> server;

    // None when the text is no command: numbers that do not parse, text that is not a JSON
    // object, or an object without a numeric action.
    static std::optional<AutomationCommand> parse(std::string_view text);
    // A decimal index (the path of action 5), or none.
    static std::optional<std::int32_t> parseIndex(std::string_view text);
    // The answer of action 4: a JSON array of texts.
    static std::string jsonArray(const std::vector<std::string>& texts);
};

}  // namespace platform
