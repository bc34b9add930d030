#pragma once

#include <cstdint>
#include <string>

namespace shell {

// One option of a switch-game offer in a form that does not depend on the game that sent it;
// each game copies its own wire record into it field by field.
struct SwitchTableDetailCommon {
    // The option's bonus id; it travels back as the bonus id of the find-a-game request.
    int32_t id = 0;
    std::string text;
    std::string target;
    int64_t reward = 0;
    // 1 teen patti, 2 rummy, 3 poker.
    int32_t targetGid = 0;
    int32_t targetTemplateId = 0;
    int64_t targetGameLimit = 0;
    bool isFixedLimit = false;

    bool operator==(const SwitchTableDetailCommon&) const = default;
};

}  // namespace shell
