#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/game/SwitchTableDetailCommon.h"

namespace shell {

// A switch-game offer in a form that does not depend on the game that sent it: what the in-table
// popup and the lobby popup show. Each game fills it from its own stored response.
struct SwitchPopUpResponseCommon {
    int32_t showPopUp = 0;
    // Two blanks, then the server's header.
    std::string header;
    std::string content;
    // Milliseconds before the popup closes itself.
    int64_t autoclosure = 0;
    std::vector<SwitchTableDetailCommon> availableSwitchOPtion;
    // The server sent a list of options (maybe empty); an offer without one still opens.
    bool hasOptionList = true;

    // Whole seconds of the auto close; below one second the popup stays until closed.
    float autoCloseSeconds() const {
        return autoclosure >= 1000 ? static_cast<float>(autoclosure / 1000) : 0.0f;
    }
    static std::string headerOf(const std::string& serverHeader) { return "  " + serverHeader; }
    // A game's stored response (every game's has the same field names) as the popups show it.
    template <class Response>
    static SwitchPopUpResponseCommon of(const Response& response) {
        SwitchPopUpResponseCommon common;
        common.showPopUp = response.showPopUp;
        common.header = headerOf(response.header.value_or(""));
        common.content = response.content.value_or("");
        common.autoclosure = response.autoclosure;
        common.availableSwitchOPtion = SwitchTableDetailCommon::optionsOf(response);
        common.hasOptionList = response.availableSwitchOPtion.has_value();
        return common;
    }
    // A stake or reward as the offer shows it: digit grouping below 100,000, else the short form.
    static std::string amountText(int64_t amount);
    // The option's game index (target game id - 1), none outside teen patti, rummy and poker.
    static std::optional<std::size_t> gameIndex(const SwitchTableDetailCommon& option);
};

}  // namespace shell
