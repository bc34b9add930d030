/*
 * Holds the single shared state object of the rummy game and answers small questions about cards,
 * chat texts and the table variant. The card size comes from measuring one kept card view, and the
 * joker test combines the stored wild number with the meld rules. The variant tests keep no state
 * here: they read the table type from local storage on each call.
 */
#include "games/rummy/RummyGameData.h"

#include <map>

#include "engine/Node.h"
#include "games/rummy/model/MeldRules.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

RummyGameData& RummyGameData::Instance() {
    static RummyGameData data;
    return data;
}

void RummyGameData::setDummyCard() {
    // makeCardView must be set before this can measure anything; a call without it makes no view,
    // and a later call tries again.
    if (!dummyCard_ && makeCardView)
        dummyCard_ = makeCardView();
    if (engine::Node* card = dummyCard_.get()) {
        const engine::Vec2 size = card->rectSize();
        cardWidth_ = size.x;
        cardHeight_ = size.y;
    }
}

std::string RummyGameData::jokerNumberOf(std::string_view jokerCard) {
    if (jokerCard == "j")
        return "1";
    // Dropping only the last character keeps two-digit numbers whole: "10" plus a suit letter
    // gives "10".
    return std::string(jokerCard.empty() ? jokerCard : jokerCard.substr(0, jokerCard.size() - 1));
}

bool RummyGameData::isJokerCard(std::string_view cardValue) const {
    // jokerCardValue must hold the number part, as jokerNumberOf returns it, not the full card
    // code.
    return MeldRules::isJokerCard(cardValue, jokerCardValue);
}

std::string RummyGameData::getChatTemplateData(std::string_view key) {
    // Built once on the first call; std::less<> lets find take the string_view without making a
    // string.
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"playFast", "Please play fast"},
        {"thatsHowYouWin", "That's how you win it!"},
        {"iLoveQZ", "I love this game"},
        {"iAmUnLucky", "I am unlucky"},
        {"wellPlayed", "Well Played!"},
        {"betterLuck", "Better luck next time!"},
        {"thanks", "Thanks!"},
        {"youGotLucky", "You got lucky!"},
    };
    const auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

// The value follows RummyGameTableType, not RummyLobbyItemList: 4 is EXTREME_STAKES_TABLE here but
// DEALS_RUMMY in the lobby's numbering.
int32_t RummyGameData::storedTableType() {
    return shell::LocalStorageUtility::getIntValue(shell::NameConstants::TABLE_TYPE);
}

bool RummyGameData::isDealsRummy() {
    return storedTableType() == static_cast<int32_t>(RummyGameTableType::DEALS_RUMMY);
}

bool RummyGameData::isKnockOutRummy() {
    return storedTableType() == static_cast<int32_t>(RummyGameTableType::KNOCK_OUT_RUMMY);
}

bool RummyGameData::isBetsRummy() {
    return storedTableType() == static_cast<int32_t>(RummyGameTableType::EXTREME_STAKES_TABLE);
}

bool RummyGameData::isPlayNow() {
    const int32_t type = storedTableType();
    return type == static_cast<int32_t>(RummyGameTableType::LOW_STAKES_TABLE) ||
           type == static_cast<int32_t>(RummyGameTableType::HIGH_STAKES_TABLE);
}

bool RummyGameData::isMaxBets() {
    const auto features = shell::GameData::instance().getSocketMessage<CommonMessage::ABFeatures>();
    // The features message is tested first, as it is null until one has arrived.
    return features && isBetsRummy() && features->maxBetsEnabled;
}

}  // namespace rummy
