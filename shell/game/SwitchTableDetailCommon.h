#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // The options of a game's offer record (every game's has the same field names), in the
    // server's order. A missing entry keeps its place, so a chosen index still names the same
    // option.
    template <class Offer>
    static std::vector<SwitchTableDetailCommon> optionsOf(const Offer& offer) {
        std::vector<SwitchTableDetailCommon> options;
        if (offer.availableSwitchOPtion)
            for (const auto& o : *offer.availableSwitchOPtion) {
                if (!o) {
                    options.emplace_back();
                    continue;
                }
                options.push_back({o->id, o->text.value_or(""), o->target.value_or(""), o->reward,
                                   o->targetGid, o->targetTemplateId, o->targetGameLimit, o->isFixedLimit});
            }
        return options;
    }
};

}  // namespace shell
