/*
 * Runs the rewarded video flow with a fake ad network, fake views and a simulated clock. A press
 * of ShowRewardAd() shows a loaded ad or starts a load; while waiting, the handler rechecks every
 * two seconds and gives up after five with a toast. The test decides when a load is answered, when
 * the ad opens or closes and when a reward is paid, by calling the callbacks the fakes have
 * stored. Results are read from the recorded toasts, popups, completion messages and tracked
 * events.
 */
#include "platform/ads/VideoAdHandler.h"

#include <gtest/gtest.h>

#include <thread>

#include "PlatformFixture.h"
#include "messages/common/CommonMessage/AdvVideoCompleteRequest.h"
#include "messages/common/CommonMessage/AdvVideoCompleteResponse.h"
#include "shell/state/NameConstants.h"

namespace platform {
namespace {

// Stands in for one loaded ad. show() keeps the reward callback instead of calling it, so a test
// can pay the reward whenever it likes, even several times, and events lets it play the network's
// open and close notices.
class FakeAd : public RewardedAd {
  public:
    bool canShowAd() const override { return showable; }
    void show(std::function<void(const std::string&, double)> onReward) override {
        ++shows;
        showable = false;  // an ad plays once
        reward = std::move(onReward);
    }
    void setEvents(Events e) override { events = std::move(e); }
    void destroy() override { destroyed = true; }

    bool showable = true;
    bool destroyed = false;
    int shows = 0;
    std::function<void(const std::string&, double)> reward;
    Events events;
};

// Loads wait for the test to answer them, or report no fill at once.
class FakeAds : public RewardedAds {
  public:
    void initialize(std::function<void()>) override { ++initializations; }
    // With noFill the answer arrives inside the load() call itself, so the handler has to cope
    // with a callback that runs before load() returns. Otherwise the callback is parked in
    // pending, and units still grows by one per request, which is how tests count loads.
    void load(const std::string& unit, LoadDone done) override {
        units.push_back(unit);
        if (noFill)
            done(nullptr, "No fill");
        else
            pending = std::move(done);
    }
    bool noFill = true;
    int initializations = 0;
    std::vector<std::string> units;
    LoadDone pending;
};

// Folds the two popup arguments into one string, so "500 okay" means 500 chips without the offer
// of another video.
class FakeViews : public VideoAdViews {
  public:
    void showRewardPopup(const std::string& chips, bool another) override {
        popups.push_back(chips + (another ? " another" : " okay"));
    }
    void hideLobbyAdButton() override { ++lobbyButtonHidden; }
    void hideFreeChipsVideoPopup() override { ++freeChipsHidden; }
    std::vector<std::string> popups;
    int lobbyButtonHidden = 0, freeChipsHidden = 0;
};

// Writes into a list owned by the fixture, as the factory can create several bridges and they
// should share one record. The list must outlive them.
class ToastBridge : public NativeCall {
  public:
    explicit ToastBridge(std::vector<std::string>& toasts) : toasts_(toasts) {}
    void showToast(const std::string& message) override { toasts_.push_back(message); }

  private:
    std::vector<std::string>& toasts_;
};

class VideoAdTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        startTracking();
        // These are statics and survive from one test to the next in the same process. Without the
        // reset the first event of a later test would report 1 instead of 0, and the SDK would not
        // be initialised again.
        VideoAdHandler::isCalledOnce = false;
        VideoAdHandler::adNotAvailableCount = VideoAdHandler::clickedVideoAdCount =
            VideoAdHandler::adCanBeShownCount = 0;
        NativeCall::setFactory([this] { return std::make_unique<ToastBridge>(toasts_); });
        PlatformHooks& hooks = PlatformHooks::instance();
        // Scene 6 is the one lobbyName() maps to "QZLobby", the name expected in the tracked
        // events.
        hooks.currentSceneIndex = [] { return 6; };
        shell::ControllerServices& services = shell::ControllerServices::instance();
        services.setBusyCursor = [this](bool on) { busy_ = on; };
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            // Other message types are ignored; only the game id of a completion request is kept.
            if (auto* r = dynamic_cast<CommonMessage::AdvVideoCompleteRequest*>(&m))
                completions_.push_back(r->gameId);
        };
        // Added after the services and hooks are in place, and followed by a step so that the
        // handler has started before a test uses it.
        handler_ = &platformNode().addComponent<VideoAdHandler>(ads_, views_);
        step();
    }
    // Frames of 1/64 s: whole seconds land exactly on the timers.
    void advance(double seconds) {
        // Rounds to the nearest frame: 4.9 seconds gives 313.6, so 314 frames or 4.906 seconds. A
        // step of 1/64 is exact in binary, so the sum does not drift.
        for (int i = 0; i < int(seconds * 64 + 0.5); ++i)
            engine_.step(1.0f / 64);
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        // Columns follow the query order st1, st2, st3, n, v, so 3 is the event's name and 4 its
        // value.
        for (const auto& a : actions())
            out.push_back(a[3] + "=" + a[4]);
        return out;
    }

    FakeAds ads_;
    FakeViews views_;
    std::vector<std::string> toasts_;
    std::vector<std::int32_t> completions_;
    bool busy_ = false;
    VideoAdHandler* handler_ = nullptr;
};

TEST_F(VideoAdTest, NoFillGivesUpAfterFiveSecondsOfRechecks) {
    handler_->ShowRewardAd();
    EXPECT_TRUE(busy_);
    advance(4.9);
    EXPECT_EQ(ads_.units.size(), 3u) << "loads at 0, 2 and 4 seconds";
    EXPECT_TRUE(toasts_.empty());
    // Another 13 frames bring the clock to 327/64, about 5.11 seconds, just past the limit.
    advance(0.2);
    EXPECT_EQ(toasts_, std::vector<std::string>{VideoAdHandler::NOT_AVAILABLE_TOAST});
    EXPECT_FALSE(busy_);
    advance(10);
    EXPECT_EQ(ads_.units.size(), 3u) << "the checks stop with the give-up";
    EXPECT_EQ(toasts_.size(), 1u);
    EXPECT_EQ(actions(),
              (std::vector<std::vector<std::string>>{{"QZLobby", "", "Lobby", "ClickedVideoAd", "0"},
                                                     {"QZLobby", "", "Lobby", "VideoNotLoaded", "0"}}));
}

TEST_F(VideoAdTest, CountersReadZeroTheFirstTimeThenOne) {
    // Six seconds per round carry each press past the five-second give-up. The value tells whether
    // the event has happened before, not how often: the third round still reports 1.
    for (int i = 0; i < 3; ++i) {
        handler_->ShowRewardAd();
        advance(6);
    }
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"ClickedVideoAd=0", "VideoNotLoaded=0", "ClickedVideoAd=1",
                                        "VideoNotLoaded=1", "ClickedVideoAd=1", "VideoNotLoaded=1"}));
}

TEST_F(VideoAdTest, AnAdThatLoadsLateIsShownByTheNextCheck) {
    ads_.noFill = false;
    handler_->ShowRewardAd();
    auto ad = std::make_shared<FakeAd>();
    advance(1);
    // The answer comes from another thread, about one second in. join() finishes it before the
    // next frame, so the test is deterministic; the ad is then shown by the check at two seconds,
    // not at the moment it arrives.
    std::thread([&] { ads_.pending(ad, "ok"); }).join();  // the SDK's own thread
    advance(1.05);
    EXPECT_EQ(ad->shows, 1);
    ad->events.opened();
    // Runs well past the five-second limit to prove that showing the ad has ended the wait: no
    // toast, no busy cursor and no second load.
    advance(10);
    EXPECT_TRUE(toasts_.empty());
    EXPECT_FALSE(busy_);
    EXPECT_EQ(ads_.units.size(), 1u);
}

TEST_F(VideoAdTest, OneLoadIsPendingAtATime) {
    ads_.noFill = false;
    handler_->ShowRewardAd();
    // The rechecks at two and four seconds pass while the load is unanswered, and neither may
    // start another.
    advance(4.5);
    EXPECT_EQ(ads_.units.size(), 1u);
    EXPECT_TRUE(handler_->isLoading());
    advance(1);
    EXPECT_EQ(toasts_.size(), 1u);
    // Giving up does not cancel the load. It counts as pending until the network answers, even
    // with a failure, and only then can a press request a new one.
    ads_.pending(nullptr, "timeout");
    EXPECT_FALSE(handler_->isLoading());
    handler_->ShowRewardAd();
    EXPECT_EQ(ads_.units.size(), 2u);
}

TEST_F(VideoAdTest, AShownAdIsReplacedAtTheNextPress) {
    ads_.noFill = false;
    handler_->ShowRewardAd();
    auto first = std::make_shared<FakeAd>();
    ads_.pending(first, "");
    // No frame has run since the load was answered, so it is this second press that shows the ad.
    handler_->ShowRewardAd();
    EXPECT_EQ(first->shows, 1);
    first->events.closed();
    handler_->ShowRewardAd();
    // An ad plays once, so the press after it closes destroys it and requests the next.
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(ads_.units.size(), 2u);
}

TEST_F(VideoAdTest, RewardsWithinTwoSecondsSendOneCompletion) {
    shell::GameData::instance().gameId = 2;
    ads_.noFill = false;
    handler_->ShowRewardAd();
    auto ad = std::make_shared<FakeAd>();
    ads_.pending(ad, "");
    handler_->ShowRewardAd();
    ad->reward("coins", 1);
    advance(1);
    ad->reward("coins", 1);
    EXPECT_EQ(completions_, std::vector<std::int32_t>{2});
    // The third reward comes about 2.09 seconds after the first but only 1.09 after the second. It
    // is sent, so the two-second window runs from the last completion sent and an ignored reward
    // does not extend it.
    advance(1.1);
    ad->reward("coins", 1);
    EXPECT_EQ(completions_.size(), 2u);
}

TEST_F(VideoAdTest, CompletionResponsesChooseThePopupsButton) {
    CommonMessage::AdvVideoCompleteResponse response;
    response.addToDisplay = false;
    response.advBonusAmt = 500;
    handler_->ShowVideoCompleteResponse(response);
    EXPECT_EQ(views_.popups, std::vector<std::string>{"500 okay"});
    EXPECT_EQ(views_.lobbyButtonHidden, 1);
    EXPECT_EQ(views_.freeChipsHidden, 1);
    // Checks that the key exists as well, so the 0 is known to have been written.
    EXPECT_TRUE(prefs().has(shell::NameConstants::DID_VIDEO_ONCEWATCHED));
    EXPECT_EQ(prefs().getInt(shell::NameConstants::DID_VIDEO_ONCEWATCHED), 0);

    response.addToDisplay = true;
    response.advBonusAmt = 150000;
    handler_->ShowVideoCompleteResponse(response);
    // Chips are grouped in the Indian style, three digits and then pairs: 150000 becomes
    // "1,50,000". The lobby button's count stays at 1, since another video is on offer.
    EXPECT_EQ(views_.popups.back(), "1,50,000 another");
    EXPECT_EQ(views_.lobbyButtonHidden, 1);
    EXPECT_EQ(prefs().getInt(shell::NameConstants::DID_VIDEO_ONCEWATCHED), 1);
    EXPECT_EQ(actions(),
              (std::vector<std::vector<std::string>>{{"VideoAd", "0", "Lobby", "ShowVideoAd", "0"},
                                                     {"VideoAd", "1", "Lobby", "ShowVideoAd", "1"}}));

    // A bonus of zero opens no popup, yet the response still leaves the ad button enabled.
    response.advBonusAmt = 0;
    handler_->ShowVideoCompleteResponse(response);
    EXPECT_EQ(views_.popups.size(), 2u);
    EXPECT_TRUE(handler_->adButtonToDisplay);
}

TEST_F(VideoAdTest, TheSdkStartsOncePerRunAndLobbiesNameTheEvents) {
    handler_->initAdmob();
    handler_->initAdmob();
    EXPECT_EQ(ads_.initializations, 1);
    // Scenes that are not lobbies give an empty name.
    const std::pair<int, std::string> lobbies[] = {{3, "MainLobby"},  {4, "QXTLobby"}, {6, "QZLobby"},
                                                   {8, "PokerLobby"}, {7, ""},         {1, ""}};
    for (const auto& [scene, name] : lobbies)
        EXPECT_EQ(VideoAdHandler::lobbyName(scene), name) << scene;
}

}  // namespace
}  // namespace platform
