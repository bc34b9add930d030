#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CommonMessage {
class MegaBonusDetails;
}

namespace engine {
class Clock;
}

namespace shell {

// The challenge as the stored details describe it. The server's counts are taken as they come;
// everything derived from them below is range-checked.
struct MegaBonusChallenge {
    int32_t gid = 0;
    int64_t bootAmount = 0;
    int32_t targetedGCount = 0;
    int32_t currentGCount = 0;
    // Absolute: local milliseconds since 0001-01-01 (the dispatcher made it so on arrival).
    int64_t deadline = 0;
    int64_t bonusAmount = 0;
    std::string gameType;
    int32_t lobbyId = 0;
    bool isNew = false;
    // Milliseconds before the deadline at which the warning look and the reminder start.
    int64_t alertMillis = 0;

    static MegaBonusChallenge fromStored(const CommonMessage::MegaBonusDetails& details);
};

enum class MegaBonusState { NotStarted, Running, Done, Collected, Expired };

// The tracking close codes of the mega-bonus popups; not the popup framework's close types.
enum class MegaBonusCloseCode : int32_t {
    Other = 0,
    Timeout = 1,
    CloseButton = 2,
    OutsidePress = 3,
    BackKey = 4
};

// The three popup keys of the current challenge (local storage, global).
struct MegaBonusPopupKeys {
    bool newInfoShown = false;
    bool intermediateShown = false;
    bool expiryShown = false;

    static MegaBonusPopupKeys load();
    void save() const;
};

// The mega bonus's state, times and texts, without the engine (the texts are plain: our text
// widget colours a whole line, not a part of it): every time comes in as local
// milliseconds since 0001-01-01 read from the one clock (now()).
class MegaBonusModel {
  public:
    static int64_t now(const engine::Clock& clock);
    static int64_t absoluteDeadline(int64_t timeLeftAsSent, int64_t nowMillis);
    static int64_t remainingMillis(const MegaBonusChallenge& challenge, int64_t nowMillis);
    static bool expired(const MegaBonusChallenge& challenge, int64_t nowMillis);
    // A countdown that ran for elapsedSeconds and then spent awayMillis in the background:
    // duration - whole elapsed seconds x 1000 - time away, never below 0.
    static int64_t resumedMillis(int64_t durationMillis, double elapsedSeconds, int64_t awayMillis);

    // Games still to play, 0 .. targetedGCount whatever the server's counts.
    static int32_t gamesLeft(const MegaBonusChallenge& challenge);
    // A countdown's text: hh:mm:ss, 00:00:00 once the time is up.
    static std::string countdownText(int64_t remainingMillis);
    // The tracking events' progress: games left + "_" + the countdown text.
    static std::string progressText(const MegaBonusChallenge& challenge, int64_t nowMillis);
    static MegaBonusState state(const MegaBonusChallenge& challenge, int64_t nowMillis, bool collected);

    // The new-bonus popup is due for these details.
    static bool newPopupDue(const MegaBonusChallenge& challenge, const MegaBonusPopupKeys& keys);
    static void markNewShown(MegaBonusPopupKeys& keys);
    static void markReminderShown(MegaBonusPopupKeys& keys);
    static void markExpiryShown(MegaBonusPopupKeys& keys);

    // The framework's close type (BasePopup::CloseType as an integer) as a tracking code; none
    // for a value the framework does not define: the popup then closes without acting.
    static std::optional<MegaBonusCloseCode> closeCodeOf(int32_t frameworkCloseType);

    // ---- texts ----
    // "Rummy Mega Bonus" and so on; "Mega Bonus" for a game it does not know.
    static std::string title(int32_t gid);
    // "Teenpatti", "Rummy", "Poker"; "Mega Bonus" otherwise (the reminders' game word).
    static std::string gameName(int32_t gid);
    // Full with Indian grouping below 10,000,000, else the short form.
    static std::string amount(int64_t chips);
    // The popup's games line, for the normal and the expired state.
    static std::string gamesText(const MegaBonusChallenge& challenge, bool isExpired);
    // "in <game type>".
    static std::string gameText(const MegaBonusChallenge& challenge);
    // The boot line; none when any boot counts.
    static std::optional<std::string> bootText(const MegaBonusChallenge& challenge);
    // The lobby tag's word after the number.
    static std::string tagGamesWord(const MegaBonusChallenge& challenge);
    // gid_gameType (spaces as "z")_boot_target_bonus.
    static std::string challengeText(const MegaBonusChallenge& challenge);
    // The popup's button plays the game: the main lobby, or the lobby of the bonus's game.
    static bool isPlayNow(int32_t scene, int32_t gid);
    // "0" main lobby, "1" a game lobby, "2" elsewhere.
    static std::string location(int32_t scene);
};

}  // namespace shell
