/*
 * Turns the stored mega-bonus challenge into a state, a remaining time and display texts. A caller
 * builds a MegaBonusChallenge from the stored details, reads the current time with now() and
 * passes both to the functions here, which keep nothing between calls. The popup keys are loaded
 * from local storage, changed in memory by the mark functions and kept only if save() follows.
 * Deadlines and current times must come from the same local clock, since they are subtracted
 * directly.
 */
#include "shell/game/MegaBonusModel.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/state/GameConstants.h"
#include "shell/state/NameConstants.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

using LS = LocalStorageUtility;

// Copies by position, so the order must match the struct's fields. timeLeft lands in deadline
// unconverted and so must already be absolute here, and animationTimer becomes alertMillis.
MegaBonusChallenge MegaBonusChallenge::fromStored(const CommonMessage::MegaBonusDetails& d) {
    return MegaBonusChallenge{d.gid,      d.bootAmount,    d.targetedGCount,        d.currentGCount,
                              d.timeLeft, d.bonusAmount,   d.gameType.value_or(""), d.lobbyId,
                              d.isNew,    d.animationTimer};
}

MegaBonusPopupKeys MegaBonusPopupKeys::load() {
    return {LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN),
            LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN),
            LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN)};
}

void MegaBonusPopupKeys::save() const {
    LS::storeLocally(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, newInfoShown);
    LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, intermediateShown);
    LS::storeLocally(NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN, expiryShown);
}

int64_t MegaBonusModel::now(const engine::Clock& clock) {
    return clock.localMillisSince0001();
}

// Must be applied once to a time as sent: 60000 ms left at time N gives N + 60000, and a second
// pass would add the whole clock value again.
int64_t MegaBonusModel::absoluteDeadline(int64_t timeLeftAsSent, int64_t nowMillis) {
    return timeLeftAsSent + nowMillis;
}

int64_t MegaBonusModel::remainingMillis(const MegaBonusChallenge& challenge, int64_t nowMillis) {
    return challenge.deadline - nowMillis;
}

bool MegaBonusModel::expired(const MegaBonusChallenge& challenge, int64_t nowMillis) {
    return remainingMillis(challenge, nowMillis) <= 0;
}

int64_t MegaBonusModel::resumedMillis(int64_t durationMillis, double elapsedSeconds, int64_t awayMillis) {
    // Only whole seconds are taken off, and negative inputs count as 0, so a clock set back cannot
    // lengthen the countdown. 10000 ms with 2.7 s run and 3000 ms away leaves 10000 - 2000 - 3000
    // = 5000.
    const auto wholeSeconds = static_cast<int64_t>(std::floor(std::max(0.0, elapsedSeconds)));
    return std::max<int64_t>(0, durationMillis - wholeSeconds * 1000 - std::max<int64_t>(0, awayMillis));
}

int32_t MegaBonusModel::gamesLeft(const MegaBonusChallenge& c) {
    // The target is floored at 0 first because std::clamp needs its low bound not above its high
    // one. Target 5 with 7 played leaves 0, and with -1 played leaves 5.
    const int64_t target = std::max(0, c.targetedGCount);
    const int64_t played = std::clamp<int64_t>(c.currentGCount, 0, target);
    return static_cast<int32_t>(target - played);
}

std::string MegaBonusModel::countdownText(int64_t remainingMillis) {
    return GamePlayUtils::createTimeString(std::max<int64_t>(0, remainingMillis), false);
}

std::string MegaBonusModel::progressText(const MegaBonusChallenge& c, int64_t nowMillis) {
    return std::to_string(gamesLeft(c)) + "_" + countdownText(remainingMillis(c, nowMillis));
}

MegaBonusState MegaBonusModel::state(const MegaBonusChallenge& c, int64_t nowMillis, bool collected) {
    if (collected)
        return MegaBonusState::Collected;
    // Comes before the expiry test, so a challenge whose games are all played stays Done after its
    // deadline passes. A target of 0 or less also ends here.
    if (gamesLeft(c) == 0)
        return MegaBonusState::Done;
    if (expired(c, nowMillis))
        return MegaBonusState::Expired;
    return c.currentGCount <= 0 ? MegaBonusState::NotStarted : MegaBonusState::Running;
}

bool MegaBonusModel::newPopupDue(const MegaBonusChallenge& c, const MegaBonusPopupKeys& keys) {
    return c.isNew && !keys.newInfoShown;
}

void MegaBonusModel::markNewShown(MegaBonusPopupKeys& keys) {
    // A new challenge clears the reminder and expiry flags left by the one before, so both start
    // unset for it.
    keys.newInfoShown = true;
    keys.intermediateShown = false;
    keys.expiryShown = false;
}

void MegaBonusModel::markReminderShown(MegaBonusPopupKeys& keys) {
    keys.intermediateShown = true;
}

void MegaBonusModel::markExpiryShown(MegaBonusPopupKeys& keys) {
    // Clearing this lets newPopupDue answer true for the next challenge marked new;
    // intermediateShown stays as it is until markNewShown clears it.
    keys.newInfoShown = false;
    keys.expiryShown = true;
}

// The two numberings differ, so a plain cast would give wrong codes: framework 0 becomes 2, 1
// becomes 3, 2 becomes 4, 3 becomes 1 and 4 becomes 0.
std::optional<MegaBonusCloseCode> MegaBonusModel::closeCodeOf(int32_t frameworkCloseType) {
    // The framework's order: close button, outside press, back key, time-out, external.
    switch (frameworkCloseType) {
        case 0:
            return MegaBonusCloseCode::CloseButton;
        case 1:
            return MegaBonusCloseCode::OutsidePress;
        case 2:
            return MegaBonusCloseCode::BackKey;
        case 3:
            return MegaBonusCloseCode::Timeout;
        case 4:
            return MegaBonusCloseCode::Other;
        default:
            return std::nullopt;
    }
}

std::string MegaBonusModel::title(int32_t gid) {
    const std::string game = gameName(gid);
    // The fallback name is already the whole title; without the test it would read Mega Bonus Mega
    // Bonus.
    return game == "Mega Bonus" ? game : game + " Mega Bonus";
}

std::string MegaBonusModel::gameName(int32_t gid) {
    switch (gid) {
        case GameConstants::QXT_GAME_ID:
            return "Teenpatti";
        case GameConstants::QZ_GAME_ID:
            return "Rummy";
        case GameConstants::POKER_GAME_ID:
            return "Poker";
        default:
            return "Mega Bonus";
    }
}

std::string MegaBonusModel::amount(int64_t chips) {
    return chips < 10000000 ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chips))
                            : shell::ConversionUtility::getNormalizedNumber(chips, 2, 4);
}

std::string MegaBonusModel::gamesText(const MegaBonusChallenge& c, bool isExpired) {
    if (isExpired)
        return "You've completed only <color=yellow>" + std::to_string(std::max(0, c.currentGCount)) +
               "</color> out of <color=yellow>" + std::to_string(std::max(0, c.targetedGCount)) +
               " games</color>";
    const int32_t left = gamesLeft(c);
    return "Complete <color=yellow>" + std::to_string(left) + (left > 1 ? " games" : " game") + "</color>";
}

std::string MegaBonusModel::gameText(const MegaBonusChallenge& c) {
    return "in <color=yellow>" + c.gameType + "</color>";
}

std::optional<std::string> MegaBonusModel::bootText(const MegaBonusChallenge& c) {
    if (c.bootAmount <= 0)
        return std::nullopt;
    const std::string boot =
        c.bootAmount < 1000000
            ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(c.bootAmount))
            : shell::ConversionUtility::getNormalizedNumber(c.bootAmount, 2, 4);
    return boot + " <color=white>or</color> <color=yellow>Higher</color>";
}

std::string MegaBonusModel::tagGamesWord(const MegaBonusChallenge& c) {
    return gamesLeft(c) == 1 ? "Game" : "Games";
}

std::string MegaBonusModel::challengeText(const MegaBonusChallenge& c) {
    std::string type = c.gameType;
    // With gid 3, type Pot Limit, boot 100, target 5 and bonus 5000 the result is
    // 3_PotzLimit_100_5_5000.
    std::replace(type.begin(), type.end(), ' ', 'z');
    return std::to_string(c.gid) + "_" + type + "_" + std::to_string(c.bootAmount) + "_" +
           std::to_string(c.targetedGCount) + "_" + std::to_string(c.bonusAmount);
}

bool MegaBonusModel::isPlayNow(int32_t scene, int32_t gid) {
    // In a game lobby the bonus must be for that same game: a rummy bonus seen in the poker lobby
    // gives false.
    return scene == GameConstants::MAIN_LOBBY_SCENE ||
           (scene == GameConstants::QXT_LOBBY_SCENE && gid == GameConstants::QXT_GAME_ID) ||
           (scene == GameConstants::QZ_LOBBY_SCENE && gid == GameConstants::QZ_GAME_ID) ||
           (scene == GameConstants::POKER_LOBBY_SCENE && gid == GameConstants::POKER_GAME_ID);
}

std::string MegaBonusModel::location(int32_t scene) {
    if (scene == GameConstants::MAIN_LOBBY_SCENE)
        return "0";
    if (scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
        scene == GameConstants::POKER_LOBBY_SCENE)
        return "1";
    return "2";
}

}  // namespace shell
