/*
 * Writes the texts of the mega bonus reminders and schedules or cancels them as local
 * notifications. schedule takes the stored challenge from GameData, lets texts word it for the
 * given kind, and passes the result to the native bridge. The kind's number doubles as the
 * notification id, so there is at most one pending reminder of each kind and cancel needs nothing
 * but the kind.
 */
#include "store/megabonus/MegaBonusNotification.h"

#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "platform/native/NativeCall.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"

namespace store {

using shell::GameConstants;

namespace {
// This list must match the cases in texts: schedule reads the texts without checking them, relying
// on a known kind having some. A new kind also belongs in cancelAll.
bool knownKind(int32_t kind) {
    return kind == GameConstants::MegaBonus_1Hour || kind == GameConstants::MegaBonus_IntroNoti ||
           kind == GameConstants::MegaBonus_Collect;
}
}  // namespace

// Whole minutes count, rounded down, so 119,999 ms is 1 minute. Hours appear only above the
// threshold: with 90, a time of 90 minutes stays in minutes, while 91 is split into 1 hour and 31
// minutes. "hr" is singular below 120 minutes.
std::string MegaBonusNotification::timeInHrsAndMins(int64_t millis, int32_t minsThreshold) {
    const int64_t minutes = millis / 60000;
    if (minutes > minsThreshold) {
        const int64_t hours = minutes / 60;
        return std::to_string(hours) + (minutes < 120 ? " hr" : " hrs") +
               std::to_string(minutes - 60 * hours) + " mins!";
    }
    return std::to_string(minutes) + (minutes <= 1 ? " min!" : " mins!");
}

std::optional<MegaBonusNotification::Texts> MegaBonusNotification::texts(int32_t kind,
                                                                         const MegaBonusChallenge& c,
                                                                         int64_t millisFromNow,
                                                                         int64_t originalTimeLeft) {
    const std::string amount = MegaBonusModel::amount(c.bonusAmount);
    const std::string game = MegaBonusModel::gameName(c.gid);
    const std::string target = std::to_string(c.targetedGCount);
    switch (kind) {
        case GameConstants::MegaBonus_IntroNoti:
            return Texts{"Win " + amount + " " + game + " Chips!",
                         "Play " + target + " " + game + " games and win a MEGA BONUS of " + amount + " " +
                             game + " Chips!",
                         "C_ReminderNoPlayMB"};
        case GameConstants::MegaBonus_1Hour:
            // The text is read when the notification fires, so the delay is taken off the time
            // left. With 3 hours left and a delay of 2 hours, 10,800,000 - 7,200,000 leaves
            // 3,600,000 ms, which reads "60 mins!".
            return Texts{
                "Your MEGA BONUS will expire in " + timeInHrsAndMins(originalTimeLeft - millisFromNow, 90),
                "Play " + target + " " + game + " games now and win " + amount + " " + game + " Chips!",
                "C_ReminderOneHourLeftMB"};
        case GameConstants::MegaBonus_Collect:
            return Texts{"Collect your MEGA BONUS now!",
                         "You have won " + amount + " " + game + " Chips! Don't miss it!",
                         "C_ReminderCollectMB"};
        default:
            return std::nullopt;
    }
}

// A bridge set in bridge_ takes precedence over the shared NativeCall instance.
platform::NativeCall& MegaBonusNotification::bridge() const {
    return bridge_ ? *bridge_ : platform::NativeCall::Instance();
}

void MegaBonusNotification::schedule(int32_t kind, int64_t millisFromNow) {
    // The latest stored challenge, so a second challenge of the run is announced as itself.
    const shell::GameData& data = shell::GameData::instance();
    const auto details = data.getSocketMessage<CommonMessage::MegaBonusDetails>();
    // With no stored challenge or an unknown kind nothing is touched, so a reminder scheduled
    // earlier stays in place.
    if (!details || !knownKind(kind))
        return;
    const auto t =
        texts(kind, MegaBonusChallenge::fromStored(*details), millisFromNow, data.megaBonusOriginalTimeLeft);
    const std::string id = std::to_string(kind);
    // Cancelling under the same id first makes the new reminder replace the old one of its kind.
    // The other kinds have their own ids and are not affected.
    bridge().CancelLocalNotifis(id);
    bridge().ScheduleLocalNotification(t->title, t->content, std::to_string(millisFromNow), id,
                                       t->trackingTag);
}

void MegaBonusNotification::cancel(int32_t kind) {
    // An unknown kind is ignored, so a wrong number cannot cancel a notification that is not one
    // of these reminders.
    if (knownKind(kind))
        bridge().CancelLocalNotifis(std::to_string(kind));
}

void MegaBonusNotification::cancelAll() {
    for (int32_t kind : {GameConstants::MegaBonus_1Hour, GameConstants::MegaBonus_IntroNoti,
                         GameConstants::MegaBonus_Collect})
        cancel(kind);
}

}  // namespace store
