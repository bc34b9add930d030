/*
 * Keeps poker state that outlives a single scene in one object, built on the first Instance() call
 * and kept until the program ends. The chat texts are fixed at construction, while the public
 * fields can be changed from outside and go back to zero or false through reset(). Button names
 * are resolved by PokerActionBar, and amounts are formatted without touching the object.
 */
#include "games/poker/PokerGameData.h"

#include "games/poker/model/PokerActionBar.h"
#include "shell/controller/ControllerServices.h"
#include "shell/util/ConversionUtility.h"

namespace poker {

PokerGameData& PokerGameData::Instance() {
    static PokerGameData data;
    return data;
}

PokerGameData::PokerGameData()
    : chatTemplate_{{"thatsHowYouWin", "That's how you win it!"},
                    {"wellPlayed", "Well Played!"},
                    {"betterLuck", "Better luck next time!"},
                    {"thanks", "Thanks!"},
                    {"youGotLucky", "You got lucky!"},
                    {"iLoveWQ", "I love this game!"},
                    {"play_Fast", "Please play fast"},
                    {"i_amunlucky", "I am unlucky"}} {}

std::optional<int32_t> PokerGameData::getActionTypeFromButton(std::string_view buttonName) const {
    if (const auto action = PokerActionBar::actionType(buttonName))
        return action;
    shell::ControllerServices::instance().log("PokerGameData : getActionTypeFromButton : no button " +
                                              std::string(buttonName));
    return std::nullopt;
}

std::string PokerGameData::getChatTemplateData(std::string_view key) const {
    // The map's std::less<> lets find take the string_view without building a std::string first.
    const auto it = chatTemplate_.find(key);
    return it == chatTemplate_.end() ? std::string() : it->second;
}

std::string PokerGameData::getFormattedAmountString(int64_t amount, int64_t maxLimit) {
    // The limit itself keeps the long form: with kTableAmountLimit (999), 999 is grouped and 1000
    // is shortened.
    if (amount > maxLimit)
        return shell::ConversionUtility::getNormalizedNumber(amount, 2, 4);
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(amount));
}

void PokerGameData::reset() {
    templateId = 0;
    fbGrpChipUpdated = false;
    pokerMinBuyIn = 0;
}

}  // namespace poker
