/*
 * Supplies recording doubles for the neighbours of a message dispatcher: session, client services,
 * scene controller, router, login flow and game handlers. They write short texts to one shared
 * CallLog, so a test can check the order of calls across different neighbours. Log lines, tracking
 * events, stored messages and login frames are kept apart as data to be read back. Tests steer the
 * doubles through public fields such as the scene number or the config map. The CallLog must
 * outlive the doubles, which hold it by reference, and the recording containers are locked because
 * calls may come from several threads.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AdvVideoCompleteResponse.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/CommonAccountUxResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/InviteFriendBonusPopup.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "messages/common/CommonMessage/VideoToShowResponse.h"
#include "transport/ClientServices.h"
#include "transport/GameMessageHandler.h"
#include "transport/LoginFlowSink.h"
#include "transport/PlatformReports.h"
#include "transport/PromotionNotices.h"
#include "transport/SceneRouter.h"
#include "transport/SessionState.h"

namespace CommonLibrary::testing {

// Everything the dispatcher tells its neighbours, as one text per call, in order.
class CallLog {
  public:
    void add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Reads and empties the list under one lock, so a call added by another thread lands either in
    // this result or in the next one, and none is lost between the two.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }
    std::vector<std::string> all() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Searches a copy for the exact text. It must not hold the mutex itself, because all() locks
    // it and a std::mutex cannot be locked twice by one thread.
    bool has(const std::string& call) const {
        auto c = all();
        return std::find(c.begin(), c.end(), call) != c.end();
    }
    // Counts calls that begin with the prefix: rfind with position 0 can match only at the start.
    // For example, "login " counts received frames but not "login.stop", where a dot follows.
    std::size_t count(const std::string& prefix) const {
        auto c = all();
        return std::count_if(c.begin(), c.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class FakeSession : public SessionState {
  public:
    explicit FakeSession(CallLog& log) : log_(log) {}
    // Keeps one message per class name, so a later message of the same class replaces the earlier
    // one.
    void storeMessage(std::shared_ptr<AbstractMessage> message) override {
        std::lock_guard lock(mutex_);
        store[std::string(message->messageClass().name)] = message;
    }
    // Looks the message up by the class name of T, the same key storeMessage uses. The result is
    // null when none was stored or when the stored object is not a T.
    template <class T>
    std::shared_ptr<T> stored() {
        std::lock_guard lock(mutex_);
        auto it = store.find(std::string(T::staticClass().name));
        return it == store.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    std::int64_t currTableID() const override { return tableID; }
    std::int64_t playerID() const override { return player; }
    // The id alone decides this: the default 0 and even 1000 count as no such login, 1001 is the
    // first that does.
    bool isFBLogin() const override { return fbUserID > 1000; }
    std::int64_t appScopedFbUserID() const override { return fbUserID; }
    std::string firstName() const override { return "Asha"; }
    std::string deviceId() const override { return "device-1"; }
    // Uses find because a const map has no operator[], so asking for an unknown name leaves the
    // map as it was and returns an empty text.
    std::string getCurrentConfig(std::string_view name) const override {
        auto it = config.find(std::string(name));
        return it == config.end() ? "" : it->second;
    }
    bool isSwitchGame() const override { return switchGame; }
    bool hasInternetReachability() const override { return reachable; }
    // Writes the three flags as digits in parameter order, so true, false, true gives "storeFlags
    // 101".
    void setStoreFlags(bool dropDown, bool newSkin, bool megaBonus) override {
        log_.add("storeFlags " + std::to_string(dropDown) + std::to_string(newSkin) +
                 std::to_string(megaBonus));
    }
    void setMegaBonusOriginalTimeLeft(std::int64_t t) override {
        log_.add("megaBonusOriginalTimeLeft " + std::to_string(t));
    }
    void setReturningBonusResponse(std::shared_ptr<CommonMessage::ReturningBonusResponse>) override {
        log_.add("returningBonusResponse");
    }
    void setViewNetConnected(bool on) override {
        log_.add(std::string("viewNetConnected ") + (on ? "1" : "0"));
    }

    std::int64_t tableID = 0;
    std::int64_t player = 0;
    std::int64_t fbUserID = 0;
    bool switchGame = false;
    // Atomic, unlike the fields above, so a test can switch reachability while another thread is
    // asking for it.
    std::atomic<bool> reachable{true};
    std::map<std::string, std::string> config;
    std::map<std::string, std::shared_ptr<AbstractMessage>> store;

  private:
    CallLog& log_;
    mutable std::mutex mutex_;
};

// One object plays three interfaces, so their calls share a log and keep their order relative to
// each other.
class FakeServices : public ClientServices, public PlatformReports, public PromotionNotices {
  public:
    explicit FakeServices(CallLog& log) : log_(log) {}
    // Log text goes to its own list and not to the CallLog, so a changed wording does not disturb
    // tests that compare the exact sequence of calls.
    void showLog(const std::string& text) override {
        std::lock_guard lock(mutex_);
        logs.push_back(text);
    }
    void setBusyCursor(bool on) override { log_.add(std::string("busyCursor ") + (on ? "1" : "0")); }
    // Records the id alone; the message text is dropped, so a test cannot check it through the
    // log.
    void setSocketMessage(std::int32_t id, const std::string&) override {
        log_.add("automation " + std::to_string(id));
    }
    // Adds to both lists under one lock, so trackingThreads[i] is the thread that reported
    // tracked[i]. A test can use this to check where tracking runs.
    void trackAction(const TrackingEvent& e) override {
        std::lock_guard lock(mutex_);
        tracked.push_back(e);
        trackingThreads.push_back(std::this_thread::get_id());
    }
    // The three getters use operator[], so a name that was never stored reads as an empty text, 0
    // or false, and an entry for it appears in the map.
    std::string getStringValue(std::string_view n) override { return strings[std::string(n)]; }
    std::int32_t getIntValue(std::string_view n) override { return ints[std::string(n)]; }
    // Booleans live in the same map as integers: true is stored as 1, and only exactly 1 reads
    // back as true. A boolean and an integer with the same name therefore overwrite each other.
    bool getBooleanValue(std::string_view n) override { return ints[std::string(n)] == 1; }
    void storeLocally(std::string_view n, std::string_view v) override {
        strings[std::string(n)] = std::string(v);
    }
    void storeLocally(std::string_view n, std::int32_t v) override { ints[std::string(n)] = v; }
    void storeLocally(std::string_view n, bool v) override { ints[std::string(n)] = v ? 1 : 0; }
    void trackReturningPlayer(std::int32_t days) override {
        log_.add("trackReturningPlayer " + std::to_string(days));
    }
    void showToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse&) override {
        log_.add("inviteToast");
    }
    void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse&) override {
        log_.add("videoComplete");
    }
    void setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails&) override {
        log_.add("megaBonusNotifications");
    }
    void cancelMegaBonusStartNotif() override { log_.add("cancelMegaBonusStartNotif"); }
    void cancelMegaBonusCollectNotif() override { log_.add("cancelMegaBonusCollectNotif"); }
    void onContextualDealList(const CommonMessage::DealList&) override { log_.add("contextualDealList"); }

    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::vector<std::string> logLines() {
        std::lock_guard lock(mutex_);
        return logs;
    }
    // Matches any part of a line. It goes through logLines() without taking the mutex, which that
    // call locks itself.
    bool logged(const std::string& part) {
        for (auto& l : logLines())
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Matches the full name, not a part of it, and keeps the order in which the events were
    // tracked.
    std::vector<TrackingEvent> trackedNamed(const std::string& name) {
        std::lock_guard lock(mutex_);
        std::vector<TrackingEvent> out;
        for (auto& e : tracked)
            if (e.name == name)
                out.push_back(e);
        return out;
    }

    std::map<std::string, std::string> strings;
    std::map<std::string, std::int32_t> ints;
    std::vector<std::string> logs;
    std::vector<TrackingEvent> tracked;
    std::vector<std::thread::id> trackingThreads;

  private:
    CallLog& log_;
    std::mutex mutex_;
};

// The current scene's controller: records every handler it is given.
class FakeController : public CommonMessageSink, public LobbyMessageSink, public TableMessageSink {
  public:
    explicit FakeController(CallLog& log) : log_(log) {}
    // The logged text repeats the method name letter for letter, including its spelling, so
    // expectations have to be written the same way.
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse&) override {
        log_.add("handleAccDetResponce");
    }
    void onPaymentCompleteResponse(const CommonMessage::PaymentCompleteResponse&) override {
        log_.add("onPaymentCompleteResponse");
    }
    void onPaymentInitResponse(const CommonMessage::PaymentInitResponse&) override {
        log_.add("onPaymentInitResponse");
    }
    void onPaymentShopResponse(const CommonMessage::PaymentShopResponse&) override {
        log_.add("onPaymentShopResponse");
    }
    void handleClaimNoLimitBonusResponse() override { log_.add("handleClaimNoLimitBonusResponse"); }
    void onABFeatures(const CommonMessage::ABFeatures&) override { log_.add("onABFeatures"); }
    void handleAdhocRes() override { log_.add("handleAdhocRes"); }
    void handleTargetDeal() override { log_.add("handleTargetDeal"); }
    void onPromoStrMsg(const CommonMessage::PromotionalStoreMessage&) override { log_.add("onPromoStrMsg"); }
    void onLobbyList(const CommonMessage::LobbyItemList&) override { log_.add("onLobbyList"); }
    // Logs the time left as well, so a test can tell which message or which adjusted value
    // arrived, not just that the handler ran.
    void megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails& m) override {
        log_.add("megaBonusDetailsHandler " + std::to_string(m.timeLeft));
    }
    void megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse&) override {
        log_.add("megaBonusClaimResponseHandler");
    }
    void showNumberChangePopUp(const CommonMessage::MobileVerificationPopup&) override {
        log_.add("showNumberChangePopUp");
    }
    void showMobileVerificationBonusPopup(const CommonMessage::MobileVerificationResponse&) override {
        log_.add("showMobileVerificationBonusPopup");
    }
    void showOtpPopup(const CommonMessage::MobileVerificationOTPConfig&) override {
        log_.add("showOtpPopup");
    }
    void handleNLBootRes(const CommonMessage::NLBootResponse&) override { log_.add("handleNLBootRes"); }
    void onTournamentResponse(const CommonMessage::TournamentResponse&) override {
        log_.add("onTournamentResponse");
    }
    void handleContextualdeal(const CommonMessage::DealContextConfig&) override {
        log_.add("handleContextualdeal");
    }
    void onEarnChipsResponse(const CommonMessage::EarnChipsResponse&) override {
        log_.add("onEarnChipsResponse");
    }
    void onVerifyCodeResponse(const CommonMessage::VerifyCodeResponse&) override {
        log_.add("onVerifyCodeResponse");
    }

    void ShowVideoResponse(const CommonMessage::VideoToShowResponse&) override {
        log_.add("ShowVideoResponse");
    }
    void onClaimDetailResponse(const CommonMessage::ClaimDetailResponse&) override {
        log_.add("onClaimDetailResponse");
    }
    void VideoAdsAutoPopup(const CommonMessage::PopupList&) override { log_.add("VideoAdsAutoPopup"); }
    void showAutoRateUsPopup(const CommonMessage::PopupList&) override { log_.add("showAutoRateUsPopup"); }
    void showAutoInviteFriendPopup(const CommonMessage::PopupList&) override {
        log_.add("showAutoInviteFriendPopup");
    }
    void showInviteFriendBonusPopup(const CommonMessage::InviteFriendBonusPopup&) override {
        log_.add("showInviteFriendBonusPopup");
    }
    void showConversionPopup(const CommonMessage::CommonAccountUxResponse&) override {
        log_.add("showConversionPopup");
    }

    void showChatMessage(const CommonMessage::ChatResponse&) override { log_.add("showChatMessage"); }
    // Logs the level by its text form, so a sequence of levels can be read straight from the
    // shared log.
    void setSignalStrength(SignalStrengthLogic::SignalStrengthStates s) override {
        log_.add(std::string("setSignalStrength ") + toString(s));
    }

  private:
    CallLog& log_;
};

// Game ids of the fake games, as the router names them.
constexpr int TEENPATTI = 1, RUMMY = 2, POKER = 3, TWENTYNINE = 5;

// Scene 3 is the main lobby; 4, 6, 8 and 10 are game lobbies, 5, 7, 9 and 11 tables (of teen
// patti, rummy, poker and twenty-nine); the controller plays whichever. The poker table hands
// out new frames before those kept while away.
class FakeRouter : public SceneRouter {
  public:
    FakeRouter(CallLog& log, FakeController& controller) : log_(log), controller_(controller) {}
    CurrentScene currentScene() const override {
        using Kind = CurrentScene::Kind;
        CurrentScene s;
        // Scene 3 has to be tested first, because isLobby() is true for it too and would make it a
        // game lobby. A number outside 3 to 11 falls through to Other.
        s.kind = scene == 3  ? Kind::MainLobby
                 : isLobby() ? Kind::GameLobby
                 : isTable() ? Kind::Table
                             : Kind::Other;
        const int games[] = {TEENPATTI, RUMMY, POKER, TWENTYNINE};
        // Lobby and table of a game are neighbouring numbers, so integer division gives both the
        // same index: 8 and 9 both give 2, which is POKER. Outside 4 to 11 the index would leave
        // the array, so gameId keeps its default.
        if (scene >= 4 && scene <= 11)
            s.gameId = games[(scene - 4) / 2];
        // False for scene 9 alone, the poker table, which takes new frames before the ones kept
        // while away.
        s.pausedFramesFirst = scene != 9;
        return s;
    }
    // Null when hasController is off, which lets a test play a moment without a controller. The
    // lobby and table getters below look only at the scene number, so they still return the
    // controller then.
    CommonMessageSink* currentController() override { return hasController ? &controller_ : nullptr; }
    LobbyMessageSink* currentLobby() override { return isLobby() ? &controller_ : nullptr; }
    TableMessageSink* currentTable() override { return isTable() ? &controller_ : nullptr; }
    // Only records the request. The scene number stays as it was, so a test that needs the switch
    // to happen must set scene itself.
    void showMainLobby() override { log_.add("switchScene 3"); }

    bool isLobby() const { return scene == 3 || scene == 4 || scene == 6 || scene == 8 || scene == 10; }
    bool isTable() const { return scene == 5 || scene == 7 || scene == 9 || scene == 11; }
    int scene = 3;
    bool hasController = true;

  private:
    CallLog& log_;
    FakeController& controller_;
};

class FakeLogin : public LoginFlowSink {
  public:
    explicit FakeLogin(CallLog& log) : log_(log) {}
    // Logs the class id for order checks and keeps a copy of the whole frame, so its content can
    // be examined after the caller's frame has changed or gone.
    void receivedMessage(Frame& frame) override {
        log_.add("login " + std::to_string(frame.classID));
        std::lock_guard lock(mutex_);
        frames.push_back(frame);
    }
    void onSocketConnect() override { log_.add("login.onSocketConnect"); }
    void fbLogin() override { log_.add("login.fbLogin"); }
    void stopRunningLoginFlow() override { log_.add("login.stop"); }
    // Each key is followed by a comma, and " fb" is added for the flag: a single key named reason
    // gives "logoutUser reason, fb". The values are not in the text; lastLogout holds them for the
    // latest call.
    void logoutUser(const Dictionary& data, bool fbLogout) override {
        std::string keys;
        for (auto& [k, v] : data)
            keys += k + ",";
        log_.add("logoutUser " + keys + (fbLogout ? " fb" : ""));
        lastLogout = data;
    }
    // Hands out a copy taken under the lock, so later frames do not change what the test is
    // examining.
    std::vector<Frame> received() {
        std::lock_guard lock(mutex_);
        return frames;
    }
    Dictionary lastLogout;

  private:
    CallLog& log_;
    std::mutex mutex_;
    std::vector<Frame> frames;
};

// A game's handler that records frames; its pause hook keeps only the latest frame of each class.
class FakeGameHandler : public GameMessageHandler {
  public:
    FakeGameHandler(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    // The name given at construction leads each entry, so handlers of several games can share one
    // log: a handler named rummy writes "rummy.lobby 12" for a frame of class 12.
    void processLobbyMessages(Frame& f) override { log_.add(name_ + ".lobby " + std::to_string(f.classID)); }
    void processGameMessages(Frame& f) override { log_.add(name_ + ".game " + std::to_string(f.classID)); }
    void handleGamePause(Frame frame, std::deque<Frame>& list) override {
        // Older frames of this class are removed before the new one goes to the back, so its place
        // moves as well: with 7 and 8 queued, another 7 leaves 8, 7. The removal must come before
        // the move below, since it still reads the frame's class id.
        std::erase_if(list, [&](const Frame& queued) { return queued.classID == frame.classID; });
        list.push_back(std::move(frame));
    }
    // Only logs the request and its flag; the list passed to handleGamePause belongs to the caller
    // and is not touched here.
    void clearQueue(bool all) override { log_.add(name_ + ".clearQueue " + (all ? "1" : "0")); }

  private:
    CallLog& log_;
    std::string name_;
};

}  // namespace CommonLibrary::testing
