/*
 * Decides on iOS at start-up whether to show the notification notice, to listen or to do nothing,
 * from three stored entries: the answer, the time of the last no and which wait applies. The path
 * runs from awake to decide; a yes in the notice also leads to listen. Tokens and messages pass
 * through the shared hand-off before they touch storage or the component's fields.
 */
#include "platform/push/FirebaseMan.h"

#include <chrono>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/push/PushNotificationScript.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"

namespace platform {

namespace {

using shell::LocalStorageUtility;

void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(FirebaseMan::CLASSNAME) + " : " + text);
}

// Digits of a fixed width at a place of the text.
std::optional<int> field(std::string_view text, std::size_t at, std::size_t width) {
    // Bounds are not checked here: localSeconds has already made sure of 19 characters. A sign or
    // a space fails the field like any other non-digit.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// Counts from the start of 1970 with no time zone applied, for subtracting one such text from
// another: "1970-01-02 01:00:00" gives 86400 + 3600 = 90000.
std::optional<double> FirebaseMan::localSeconds(std::string_view t) {
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    const auto year = field(t, 0, 4), month = field(t, 5, 2), day = field(t, 8, 2);
    const auto hour = field(t, 11, 2), minute = field(t, 14, 2), second = field(t, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{unsigned(*month)},
                                           std::chrono::day{unsigned(*day)}};
    // The digit checks let month 13 or 30 February through; this stops them before the conversion
    // to days.
    if (!date.ok())
        return std::nullopt;
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    return double(days) * 86400.0 + *hour * 3600.0 + *minute * 60.0 + *second;
}

void FirebaseMan::awake() {
    instance_ = this;
    LocalStorageUtility::clearData(DID_APP_OPENED_ON_NOTIF);
    node().keepAcrossScenes();
    CheckWithTimesAgainst = {1, 3};
    // Must exist before decide runs, since listen copies this pointer into its callbacks.
    handOff_ = std::make_shared<MainThreadHandOff>(engine());
    if (running_ == engine::RunningPlatform::IOS)
        decide();
}

void FirebaseMan::onDestroy() {
    if (listenerId_ >= 0)
        sdk_.stopListening(listenerId_);
    listenerId_ = -1;
    // A newer component may have put itself here in its own awake; its entry must stay.
    if (instance_ == this)
        instance_.reset();
}

void FirebaseMan::decide() {
    if (!LocalStorageUtility::hasEntry(DID_PERM_GRANTED)) {
        showNotice();
        return;
    }
    if (LocalStorageUtility::getIntValue(DID_PERM_GRANTED) != 0) {
        listen();
        return;
    }
    if (!LocalStorageUtility::hasEntry(NO_CLICKED_DATE_TIME))
        return;
    const auto then = localSeconds(LocalStorageUtility::getStringValue(NO_CLICKED_DATE_TIME));
    const auto now = localSeconds(engine().clock().localDateTimeText());
    if (!then || !now) {
        showLog("the time of the last no cannot be read; no notice in this run");
        return;
    }
    const int index = LocalStorageUtility::getIntValue(CURR_TIME_INDEX) == 1 ? 1 : 0;
    // A no given at 20:00 is 23 / 24 = 0.96 days old at 19:00 the next day, so nothing happens; at
    // 20:00 it reaches 1.0 and the notice comes. Index 1 then makes later waits 3 days.
    if ((*now - *then) / 86400.0 >= CheckWithTimesAgainst[std::size_t(index)]) {
        showNotice();
        LocalStorageUtility::storeLocally(CURR_TIME_INDEX, std::int32_t{1});
    }
}

void FirebaseMan::showNotice() {
    DidNotifCustomPopupShowed = true;
    dialog_.show(Title, Body, [self = engine::Ref(this)](int result) {
        if (FirebaseMan* man = self.get())
            man->onDialogClose(result);
    });
}

// Any other result stores nothing, so a first notice closed that way comes again at the next
// start, and a repeated one is still measured from the old no.
void FirebaseMan::onDialogClose(int result) {
    if (result == NO) {
        DidAllowClicked = false;
        LocalStorageUtility::storeLocally(DID_PERM_GRANTED, std::int32_t{0});
        LocalStorageUtility::storeLocally(NO_CLICKED_DATE_TIME, engine().clock().localDateTimeText());
    } else if (result == YES) {
        DidAllowClicked = true;
        LocalStorageUtility::storeLocally(DID_PERM_GRANTED, std::int32_t{1});
        listen();
    }
}

void FirebaseMan::listen() {
    if (listenerId_ >= 0)
        return;
    PushMessaging::Listener listener;
    // May run on an SDK thread, so the token is copied and the component is looked up only inside
    // the hand-off; if it is gone by then, the token is dropped.
    listener.tokenReceived = [handOff = handOff_, self = engine::Ref(this)](const std::string& token) {
        handOff->run([self, token] {
            if (FirebaseMan* man = self.get()) {
                man->DidTokenReceived = true;
                LocalStorageUtility::storeLocally(PushNotificationScript::GCMTOKEN, token);
            }
        });
    };
    listener.messageReceived = [handOff = handOff_, self = engine::Ref(this)](const PushMessage& message) {
        handOff->run([self, message] {
            if (FirebaseMan* man = self.get()) {
                LocalStorageUtility::storeLocally(DID_APP_OPENED_ON_NOTIF, std::int32_t{1});
                man->frm = message.from;
                std::string data;
                for (const auto& [key, value] : message.data)
                    data += key + "=" + value + " ";
                showLog("message from " + message.from + " : " + data);
            }
        });
    };
    listenerId_ = sdk_.listen(std::move(listener));
}

}  // namespace platform
