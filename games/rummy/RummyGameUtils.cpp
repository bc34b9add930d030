/*
 * Holds the state and decisions that the rummy lobby and table share through one instance. On the
 * lobby side, local storage and the stored socket messages select a template, the account's chips
 * are compared with its minimum buy-in, and the player is sent on to a table or to the store. On
 * the table side, it keeps card groupings in local storage, and player states and timer snapshots
 * in memory, so that a table can be restored. Sending, tracking, navigation and the clock go
 * through the port, which has to be set before they have any effect.
 */
#include "games/rummy/RummyGameUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyShellPort.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/model/HandGroupsJson.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/RummyHSCondDet.h"
#include "messages/common/CommonMessage/RummyHSCondList.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {

using shell::LocalStorageUtility;
using TableType = RummyGameData::RummyGameTableType;
constexpr int32_t RUMMY_GAME_ID = 2;

int32_t as(TableType type) {
    return static_cast<int32_t>(type);
}

// Each button has its own remembered ante, stored under the button name followed by a common
// suffix.
std::string lastAnteKey(std::string_view buttonName) {
    return std::string(buttonName) + shell::GamePlayConstants::LAST_PLAYED_ANTE;
}

// The button whose last ante the high-stakes choice follows.
std::string lastPlayedAnteKey() {
    // Without stored feature flags the choice falls to the high-stakes button, the same as with
    // merging switched off.
    const auto features = shell::GameData::instance().getSocketMessage<CommonMessage::ABFeatures>();
    return lastAnteKey(features && features->isMergeStake ? shell::GamePlayConstants::BTN_RUMMY_PLAYNOW
                                                          : shell::GamePlayConstants::BTN_HIGH_STAKES);
}

// A missing account counts as 0 chips, so any template with a positive minimum buy-in is refused.
int64_t accountChips(const std::shared_ptr<CommonMessage::AccountDetailResponse>& account) {
    return account ? account->chipsStck : 0;
}

// Parses the comma-separated list that rememberTable() writes and keeps its order. Pieces that are
// empty, too large or not wholly a number are dropped without stopping the rest: "12,x7,,30" gives
// 12 and 30.
std::vector<int64_t> readTableIds(std::string_view text) {
    std::vector<int64_t> ids;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int64_t id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops at the first character that is not a digit and still reports success,
        // so the end must be checked too; otherwise "12ab" would pass as 12.
        if (error == std::errc() && end == piece.data() + piece.size())
            ids.push_back(id);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return ids;
}

}  // namespace

RummyGameUtils& RummyGameUtils::Instance() {
    static RummyGameUtils utils;
    return utils;
}

void RummyGameUtils::warn(const std::string& text) {
    shell::CommonUtility::setWarningLog(std::string(CLASSNAME) + " : " + text);
}

// Returns a copy of the first template that fits the table type, the stored number of players and,
// for high stakes taken from the boot response, the last ante. High stakes uses the boot list when
// there is one; every other case uses the list of all templates. No list or no fit gives an empty
// result, which callers must handle.
std::optional<CommonMessage::TemplateDetailResponse> RummyGameUtils::getTemplate(int32_t tableType) const {
    const shell::GameData& data = shell::GameData::instance();
    const auto boot = data.getSocketMessage<CommonMessage::NLBootResponse>();
    const bool fromBoot = boot && tableType == as(TableType::HIGH_STAKES_TABLE);
    // Declared outside the branch because candidates refers into this message; the shared pointer
    // keeps it alive through the loop.
    std::shared_ptr<CommonMessage::GetAllTemplateResponse> all;
    if (!fromBoot) {
        all = data.getSocketMessage<CommonMessage::GetAllTemplateResponse>();
        if (!all)
            return std::nullopt;
    }
    const auto& candidates = fromBoot ? boot->getAllTemplate : all->getAllTemplate;
    if (!candidates)
        return std::nullopt;
    const std::string anteKey = lastPlayedAnteKey();
    // The ante only narrows the search when one has been stored. Without an entry the first
    // template with the right type and seats is taken.
    const bool anteTest = fromBoot && LocalStorageUtility::hasEntry(anteKey);
    const int32_t lastAnte = LocalStorageUtility::getIntValue(anteKey);
    const int32_t seats = LocalStorageUtility::getIntValue(shell::NameConstants::NUMBER_OF_PLAYERS);
    for (const auto& candidate : *candidates) {
        if (!candidate || candidate->fixedLimit != tableType)
            continue;
        // Only tables for 2 and 5 players can match. Any other stored number, such as 0, finds no
        // template.
        if (!((seats == 2 && candidate->maxPlayer == 2) || (seats == 5 && candidate->maxPlayer == 5)))
            continue;
        if (anteTest && candidate->ante != lastAnte)
            continue;
        return *candidate;
    }
    return std::nullopt;
}

// Works out the stake to preselect in two steps: the condition rules may replace the remembered
// ante, then the result is limited to what the boot templates offer for the stored number of
// players. Returns 0 without tracking anything when the account or the conditions are missing.
int32_t RummyGameUtils::getStakesList(std::string_view buttonName,
                                      const CommonMessage::NLBootResponse& nlBootResponse) {
    int32_t stake = LocalStorageUtility::getIntValue(lastAnteKey(buttonName));
    const shell::GameData& data = shell::GameData::instance();
    const auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>();
    const auto conditions = data.getSocketMessage<CommonMessage::RummyHSCondList>();
    if (!account || !conditions)
        return 0;
    const int64_t playerID = shell::UserData::instance().playerID;
    const int64_t chips = account->chipsStck;
    const int32_t games = account->noOfGamePlayed;
    if (conditions->getAllTemplate) {
        const auto& list = *conditions->getAllTemplate;
        // The rule nearest the end of the list wins.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!*it)
                continue;
            const CommonMessage::RummyHSCondDet& rule = **it;
            // Both ends of the chips and games ranges are inclusive, and a negative maximum means
            // no upper limit.
            const bool admitted = shell::GamePlayUtils::doesIDFallInPath(playerID, rule.path) &&
                                  chips >= rule.minChips && (rule.maxChips < 0 || chips <= rule.maxChips) &&
                                  games >= rule.minGamePlayed &&
                                  (rule.maxGamePlayed < 0 || games <= rule.maxGamePlayed);
            // An admitted rule without overrideValue gives way to a remembered stake, and the
            // search goes on towards the front. Take a list of A (override, 100) and B (no
            // override, 200), both admitted: a remembered 50 passes over B and ends at 100, while
            // a remembered 0 takes B's 200.
            if (admitted && (rule.overrideValue || stake <= 0)) {
                // The rule's tableType is used as an ante amount from here on; it is compared with
                // the templates' ante below.
                stake = rule.tableType;
                break;
            }
        }
    }
    const int32_t seats = LocalStorageUtility::getIntValue(shell::NameConstants::NUMBER_OF_PLAYERS);
    int32_t result = 0;
    bool offered = false;
    std::string antes;
    if (nlBootResponse.getAllTemplate) {
        for (const auto& boot : *nlBootResponse.getAllTemplate) {
            if (!boot)
                continue;
            // Each template with the right number of seats overwrites result, so the last one is
            // the fallback. With antes 10, 20 and 50, a stake of 20 is offered and returned, while
            // a stake of 30 is not and gives 50.
            if (boot->maxPlayer == seats) {
                offered = offered || boot->ante == stake;
                result = boot->ante;
            }
            if (boot->maxPlayer == 5)
                antes += (antes.empty() ? "" : ":") + std::to_string(boot->ante);
        }
    }
    // Has to wait for the end of the loop, since templates after the matching one have overwritten
    // result.
    if (offered)
        result = stake;
    if (port_)
        port_->track({shell::NameConstants::MULTI_HIGH_STAKES, "", antes, shell::NameConstants::TABLE_LIST,
                      std::to_string(result)});
    return result;
}

int32_t RummyGameUtils::getLastPlayedStake() const {
    return LocalStorageUtility::getIntValue(lastPlayedAnteKey());
}

// Not a pure test: on success it also records the template's minimum buy-in in RummyGameData. On
// refusal that value is left alone.
bool RummyGameUtils::canUserJoinTable(int32_t tableType) {
    const int64_t chips =
        accountChips(shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>());
    const auto chosen = getTemplate(tableType);
    if (!chosen || chips < chosen->minBuyin)
        return false;
    RummyGameData::Instance().rummyMinBuyIn = chosen->minBuyin;
    return true;
}

// Leads from a lobby button to a table when canUserJoinTable() agrees, and to the store otherwise.
// The table type is stored before the test, so it stays stored even when the player is turned
// away.
void RummyGameUtils::gotoGameTable(int32_t newTableType) {
    LocalStorageUtility::storeLocally(shell::NameConstants::TABLE_TYPE, newTableType);
    if (canUserJoinTable(newTableType)) {
        // The seat request goes out before the table is opened. Template 0 means no explicit
        // choice, so sendFindMeAGameReq() takes a pending selection or looks one up.
        sendFindMeAGameReq(newTableType, 0);
        if (port_)
            port_->openTable(newTableType);
        if (newTableType == as(TableType::EXTREME_STAKES_TABLE)) {
            const char* key = shell::NameConstants::EXTREME_STAKES_LAUNCH_COUNT;
            LocalStorageUtility::storeLocally(key, LocalStorageUtility::getIntValue(key) + 1);
        }
        return;
    }
    // canUserJoinTable() sets the minimum buy-in only on success, so the refused path sets it
    // here, before the store opens. If no template is found, the earlier value stays.
    if (const auto chosen = getTemplate(LocalStorageUtility::getIntValue(shell::NameConstants::TABLE_TYPE)))
        RummyGameData::Instance().rummyMinBuyIn = chosen->minBuyin;
    const auto account = shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    // Missing account details cost only the tracking event; the store is still opened below.
    if (!account) {
        warn("gotoRummyGameTable() : no account details for the low-balance event");
    } else if (port_) {
        const char* name =
            newTableType == as(TableType::HIGH_STAKES_TABLE)      ? shell::NameConstants::LOW_BALANCE_HS
            : newTableType == as(TableType::EXTREME_STAKES_TABLE) ? shell::NameConstants::LOW_BALANCE_BET
                                                                  : shell::NameConstants::LOW_BALANCE_REGULAR;
        port_->track({shell::NameConstants::LOBBY, shell::NameConstants::DISPLAY,
                      std::to_string(getLastPlayedStake()), name, std::to_string(account->chipsStck)});
    }
    if (port_)
        port_->openStoreForLowBalance();
}

// Picks the template in a fixed order: the pending selection in RummyGameData, then the templateID
// argument if positive, then getTemplate(). The table type is stored first and stays stored even
// if no request follows.
void RummyGameUtils::sendFindMeAGameReq(int32_t tableType, int32_t templateID) {
    LocalStorageUtility::storeLocally(shell::NameConstants::TABLE_TYPE, tableType);
    const auto account = shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    // Checked before the pending selection is read, so a call that fails here does not use it up.
    if (!account) {
        warn("sendFindMeAGameReq() : no account details, no seat asked for");
        return;
    }
    RummyGameData& data = RummyGameData::Instance();
    int32_t chosen = 0;
    if (data.brSelectedTemplateID > 0) {
        chosen = data.brSelectedTemplateID;
        // The selection serves one request; left in place, it would override the template of every
        // later one.
        data.brSelectedTemplateID = 0;
    } else if (templateID > 0) {
        chosen = templateID;
    } else if (const auto found = getTemplate(tableType)) {
        chosen = found->templateID;
    } else {
        warn("sendFindMeAGameReq() : no template for table type " + std::to_string(tableType) +
             ", no seat asked for");
        return;
    }
    CommonMessage::FindMeAGame request;
    request.isPremium = false;
    request.isRealPlayer = true;
    request.gameId = RUMMY_GAME_ID;
    // True for the low-stakes type only; in getTemplate() the template's field of the same name is
    // compared with the table type itself.
    request.fixedLimit = tableType == as(TableType::LOW_STAKES_TABLE);
    request.chipsBal = account->chipsStck;
    request.templateID = chosen;
    if (port_)
        port_->send(request);
}

// Finds the player's seat by user id, then rotates the view ids in place. With views 0,1,2,3,4 and
// the player on seat 3 the result is 3,4,0,1,2. An id of 0 or less matches nobody, and empty seats
// are skipped.
void RummyGameUtils::rotateTableSeats(const std::vector<std::optional<RummyMessage::TableSeat>>& tableSeats,
                                      std::span<int32_t> viewSeatIds, int64_t myPlayerID) {
    std::optional<int32_t> mySeat;
    for (const auto& seat : tableSeats) {
        if (myPlayerID > 0 && seat && seat->player && seat->player->userID == myPlayerID) {
            mySeat = seat->id;
            break;
        }
    }
    // A player without a seat turns nothing (seat 0 is somebody else's).
    if (!mySeat)
        return;
    const auto first = std::find(viewSeatIds.begin(), viewSeatIds.end(), *mySeat);
    // A seat that is not among the views leaves the order untouched.
    if (first == viewSeatIds.end())
        return;
    std::rotate(viewSeatIds.begin(), first, viewSeatIds.end());
}

std::string RummyGameUtils::handCardsKey(int64_t tableID) {
    return std::string(shell::NameConstants::RUMMY_HAND_CARDS_LIST) + std::to_string(tableID);
}

// Turns the groups into JSON and hands over to the text overload, so both ways of saving share one
// key and one list of tables.
void RummyGameUtils::saveRummyHandCardsList(const CardGroups& cardsList, int64_t tableID) {
    saveRummyHandCardsList(HandGroupsJson::write(cardsList), tableID);
}

void RummyGameUtils::saveRummyHandCardsList(std::string_view cardsList, int64_t tableID) {
    LocalStorageUtility::storeLocally(handCardsKey(tableID), cardsList);
    // Every saved grouping must also be entered in the table list, because clearing old keys
    // relies on that list; a key missing from it would never be removed.
    rememberTable(tableID);
}

// Moves the table to the front of the stored list and removes the groupings of those pushed past
// the limit. With 7,6,5,4,3 stored, saving table 9 gives 9,7,6,5,4 and clears the key of table 3.
void RummyGameUtils::rememberTable(int64_t tableID) {
    std::vector<int64_t> ids = readTableIds(LocalStorageUtility::getStringValue(RUMMY_HAND_CARDS_TABLES));
    // Repeated saves at the same table are the common case and need no rewrite of the list.
    if (!ids.empty() && ids.front() == tableID)
        return;
    // Any older entry is taken out before the insert, so a table is not listed twice; a second
    // entry reaching the end would clear the key of a table still in use.
    ids.erase(std::remove(ids.begin(), ids.end(), tableID), ids.end());
    ids.insert(ids.begin(), tableID);
    while (ids.size() > MAX_SAVED_TABLES) {
        LocalStorageUtility::clearData(handCardsKey(ids.back()));
        ids.pop_back();
    }
    std::string text;
    for (int64_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    LocalStorageUtility::storeLocally(RUMMY_HAND_CARDS_TABLES, std::string_view(text));
}

// Compares cards only, not their order or grouping, since a different arrangement is exactly what
// the saved text is for. Nothing saved, or no cards from the server, gives the server's list back.
CardGroups RummyGameUtils::getLatestCardsList(const CardGroups& currentList, int64_t tableID) const {
    const std::string text = LocalStorageUtility::getStringValue(handCardsKey(tableID));
    if (text.empty() || currentList.empty())
        return currentList;
    auto saved = HandGroupsJson::read(text);
    if (!saved) {
        warn("getLatestCardsList() : the saved grouping of table " + std::to_string(tableID) +
             " is not readable");
        return currentList;
    }
    std::vector<std::string> flat;
    for (const auto& group : *saved)
        flat.insert(flat.end(), group.begin(), group.end());
    for (const auto& group : currentList) {
        for (const auto& card : group) {
            const auto it = std::find(flat.begin(), flat.end(), card);
            if (it == flat.end())
                return currentList;
            // Each match uses up one saved card, so duplicates are counted. Saved A,A,B against
            // the server's A,B leaves one A over, and the server's grouping is returned; against
            // A,A,B nothing is left and the saved one is used.
            flat.erase(it);
        }
    }
    return flat.empty() ? std::move(*saved) : currentList;
}

// Keeps one entry per player, found by gPlayerId, and overwrites it on each save. Adding a player
// can move the vector's storage, so references to elements obtained through getPlayerState() must
// not be kept across this call.
void RummyGameUtils::savePlayerState(int64_t playerID, int32_t score, int64_t chips, int32_t state) {
    auto it = std::find_if(playerStateList_.begin(), playerStateList_.end(),
                           [&](const RummyMessage::PlayerState& s) { return s.gPlayerId == playerID; });
    if (it == playerStateList_.end())
        it = playerStateList_.emplace(playerStateList_.end());
    it->gPlayerId = playerID;
    it->playerID = playerID;
    it->status = state;
    it->points = score;
    it->chipValue = chips;
}

void RummyGameUtils::removePlayerState(int64_t playerID) {
    const auto it = std::find_if(playerStateList_.begin(), playerStateList_.end(),
                                 [&](const RummyMessage::PlayerState& s) { return s.gPlayerId == playerID; });
    if (it != playerStateList_.end())
        playerStateList_.erase(it);
}

// Rounds down to whole milliseconds. The values are only meaningful as differences between two
// readings of the same port's clock.
int64_t RummyGameUtils::nowMillis() const {
    return port_ ? static_cast<int64_t>(std::floor(port_->monotonicSeconds() * 1000.0)) : 0;
}

void RummyGameUtils::save(TimerSnapshot& snapshot, int64_t totalTime, int64_t timeLeft) const {
    // Both limits are inclusive, so exactly 1000 ms also clears the snapshot. Clearing it, rather
    // than leaving it alone, keeps an earlier timer from being restored in place of the short one.
    if (totalTime <= MIN_TIMER_MILLIS || timeLeft <= MIN_TIMER_MILLIS)
        snapshot = {};
    else
        snapshot = {totalTime, timeLeft, nowMillis()};
}

// Time used is the saved total minus the time left now, so it includes what had passed before the
// save. With total 30000 and left 20000 saved at 5000, a reading at 12000 leaves 13000 and gives
// 17000. A cleared snapshot gives 0.
int64_t RummyGameUtils::getElapsedFinishTime() const {
    const int64_t left = getLeftDeclareTime();
    if (!shell::GameData::instance().isProductionServer)
        shell::CommonUtility::setDebugLog(std::string(CLASSNAME) + " : getElapsedFinishTime() : stamp " +
                                          std::to_string(declare_.stamp) + " left " + std::to_string(left));
    return declare_.total - left;
}

int64_t RummyGameUtils::getTimeLeft(int64_t savedTimeLeft, int64_t oldTimeStamp) const {
    if (savedTimeLeft <= 0)
        return savedTimeLeft;
    // Takes the time since the stamp off the saved rest and stops at 0: 20000 saved at 5000 is
    // 13000 at 12000, and 0 from 25000 on.
    return std::max<int64_t>(0, savedTimeLeft - (nowMillis() - oldTimeStamp));
}

// Clears the shared message store only; the timers, player states and saved groupings kept by this
// class are not touched and have their own clearing calls.
void RummyGameUtils::removeGameTableMessages() {
    shell::GameData& data = shell::GameData::instance();
    data.removeSocketMessage<RummyMessage::GameSetup>();
    data.removeSocketMessage<RummyMessage::GameStatus>();
    data.removeSocketMessage<RummyMessage::TableSeats>();
    data.removeSocketMessage<RummyMessage::TableState>();
    data.removeSocketMessage<RummyMessage::PlayerSeq>();
}

}  // namespace rummy
