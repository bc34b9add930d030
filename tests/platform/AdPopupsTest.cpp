/*
 * Drives the reward and consent popups inside the shell fixture and checks what they track. The
 * tests show a popup, step the engine so that it can open or close, and then press a button or
 * call one of its closing methods. Tracked actions are recovered from the URLs of the recorded
 * HTTP requests, and consent requests are counted by a replacement for the native bridge.
 * Singletons and static counters outlive a test, so SetUp resets them before anything is shown.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Button.h"
#include "engine/Text.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/AwesomeVideoAdsPopup.h"
#include "platform/ads/PlatformTemplates.h"
#include "platform/ads/PopupVideoAdViews.h"
#include "platform/ads/ZaprInformationPopup.h"
#include "platform/native/NativeCall.h"
#include "platform/tracking/TrackingData.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/assets/PrefabInstantiator.h"
#include "tests/shell/popups/ShellFixture.h"

namespace platform {
namespace {

class ConsentBridge : public NativeCall {
  public:
    // Counts into an integer owned by the fixture, because the factory creates a new bridge on
    // each call and a count kept inside the bridge would be lost with it.
    explicit ConsentBridge(int& asked) : asked_(asked) {}
    void ZaprPermissions() override { ++asked_; }

  private:
    int& asked_;
};

// The shell with its bundles loaded, the platform's popups registered and the tracking sender.
class AdPopupsTest : public shell::ShellFixture {
  protected:
    void registerTemplates() override { PlatformTemplates::registerAll(assets.templates()); }
    void SetUp() override {
        ShellFixture::SetUp();
        loadStartupBundles();
        TrackingData::Instance().reset();
        // These counters are static and would carry over from an earlier test. The expected
        // actions end in values that start from 0.
        AwesomeVideoAdsPopup::okayClickedFirstTime = AwesomeVideoAdsPopup::topCloseClickedFirstTime = 0;
        PlatformHooks::instance().reset();
        // Has to follow the reset above, which would otherwise discard this hook.
        PlatformHooks::instance().currentSceneIndex = [] { return 3; };
        NativeCall::setFactory([this] { return std::make_unique<ConsentBridge>(consents_); });
        engine::Node& node = engine.createRoot("Tracking");
        node.keepAcrossScenes();
        node.addComponent<TrackingUtility>(http, "com.brennick.kestova.playstore");
        step();
        TrackingUtility::setBaseURL("https://collector.test");
        TrackingUtility::setSessionID("S");
    }
    void TearDown() override {
        // The installed factory captures this, so it is removed before the fixture is destroyed.
        NativeCall::setFactory({});
        PlatformHooks::instance().reset();
        ShellFixture::TearDown();
    }

    // The tracked actions as "st1/st2/st3/name/value".
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& r : http.requests()) {
            const std::string& url = r->url();
            // Requests of other kinds share the same HTTP object, so just URLs with "/a?" are
            // taken as actions.
            if (url.find("/a?") == std::string::npos)
                continue;
            std::map<std::string, std::string> parts;
            std::string rest = url.substr(url.find('?') + 1);
            while (!rest.empty()) {
                // Without a further "&", find returns npos and the piece is the whole remainder.
                // For "st1=Zapr&st3=Yes" the first round stores st1 as Zapr and leaves "st3=Yes";
                // the second stores that and leaves nothing, which ends the loop.
                const std::string piece = rest.substr(0, rest.find('&'));
                parts[piece.substr(0, piece.find('='))] = piece.substr(piece.find('=') + 1);
                rest = rest.find('&') == std::string::npos ? "" : rest.substr(rest.find('&') + 1);
            }
            // Looking up an absent key yields an empty string, so a missing part shows up as two
            // slashes in a row or a trailing slash. Values are compared as they stand in the URL,
            // without percent-decoding.
            out.push_back(parts["st1"] + "/" + parts["st2"] + "/" + parts["st3"] + "/" + parts["n"] + "/" +
                          parts["v"]);
        }
        return out;
    }
    AwesomeVideoAdsPopup* rewardPopup() const {
        // Gives nullptr when there is no live instance or it has another type, which is why the
        // tests assert the pointer before using it.
        return dynamic_cast<AwesomeVideoAdsPopup*>(
            shell::PrefabInstantiator::Instance().liveInstance(AwesomeVideoAdsPopup::CLASSNAME));
    }

    PopupVideoAdViews views_;
    int consents_ = 0;
};

TEST_F(AdPopupsTest, RewardWithOkayTracksTheOkayOrTheClose) {
    views_.showRewardPopup("500", false);
    step(60);
    AwesomeVideoAdsPopup* popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(popup->node().parent(), layer->layer1());
    EXPECT_EQ(popup->parts().chipAmount->text(), "500");
    EXPECT_TRUE(popup->parts().okayButton->node().activeSelf());
    EXPECT_FALSE(popup->parts().videoAdButton->node().activeSelf());
    popup->parts().okayButton->press();
    step(60);
    EXPECT_FALSE(popup->isShown());
    // Closed by the outside press instead of the okay button.
    views_.showRewardPopup("500", false);
    step(60);
    // Looked up afresh instead of reusing popup, since the second showing need not use the same
    // instance.
    rewardPopup()->removingFromGreyBgClick();
    step(60);
    EXPECT_EQ(actions(), (std::vector<std::string>{"MainLobby//Lobby/VideoAdOkay/0",
                                                   "MainLobby/Okay/Lobby/VideoAdClose/0"}));
}

TEST_F(AdPopupsTest, RewardOfferingAnotherAdClosesAsAnotherAd) {
    views_.showRewardPopup("1,000", true);
    step(60);
    AwesomeVideoAdsPopup* popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->parts().okayButton->node().activeSelf());
    EXPECT_TRUE(popup->parts().videoAdButton->node().activeSelf());
    popup->removingFromCloseButton();
    step(60);
    views_.showRewardPopup("2,000", true);
    step(60);
    // Uses the back key where the first closing used the close button. Both are tracked as
    // VideoAdClose with AnotherAd and share one count, so the values run 0, then 1.
    rewardPopup()->removingFromBackKey();
    step(60);
    EXPECT_EQ(actions(), (std::vector<std::string>{"MainLobby/AnotherAd/Lobby/VideoAdClose/0",
                                                   "MainLobby/AnotherAd/Lobby/VideoAdClose/1"}));
}

TEST_F(AdPopupsTest, ConsentAnswersAreTrackedAndOnlyYesAsksThePlatform) {
    auto* consent =
        shell::PrefabInstantiator::Instance().getLoadedPrefab<ZaprInformationPopup>(layer->layer1(), false);
    ASSERT_NE(consent, nullptr);
    consent->showPopup(0);
    step(60);
    consent->noClicked();
    step(60);
    // Refusing comes first, so the count of 1 at the end can have come only from the yes answer.
    EXPECT_EQ(consents_, 0);
    // The pointer from getLoadedPrefab is used again here, so this popup has to survive being
    // closed.
    consent->showPopup(0);
    step(60);
    consent->yesClicked();
    step(60);
    EXPECT_FALSE(consent->isShown());
    EXPECT_EQ(consents_, 1);
    EXPECT_EQ(actions(), (std::vector<std::string>{"Zapr//no/UserClicksOnZaprPopup/",
                                                   "Zapr//Yes/UserClicksOnZaprPopup/"}));
}

}  // namespace
}  // namespace platform
