/*
 * Drives the disconnection popup through its state machine and checks what the player sees and
 * what the host is told. The popup comes from its prefab, and its flow is bound to a recording
 * host that stands in for the network, the reconnection switch, sounds and settings. Tests set the
 * host's network answer, change state directly or through a button, then compare the visible
 * parts, the two connection flags and the ordered list of host calls. The startup bundles must be
 * loaded before the popup can be made.
 */
#include "shell/popups/DisconnectionPopup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Text.h"
#include "shell/assets/PrefabInstantiator.h"
#include "tests/shell/popups/ShellFixture.h"

namespace shell {
namespace {

using S = DisconnectionPopup::DisconnectionStates;
using CommonLibrary::DisconnectionFlow;

// The two setters keep just the latest value and stay out of the call list, so tests that compare
// the list exactly must check those flags separately.
class RecordingHost : public DisconnectionFlow::Host {
  public:
    bool hasInternetReachability() override { return network; }
    void startAutoReconnect() override { calls.push_back("startAutoReconnect"); }
    void setAutoReconnect(bool on) override { autoReconnect = on; }
    void setNetConnected(bool on) override { netConnected = on; }
    void hideSwitchGameLoading() override { calls.push_back("hideSwitchGameLoading"); }
    void playClickSound() override { calls.push_back("click"); }
    void openSettings() override { calls.push_back("openSettings"); }
    void debugLog(const std::string& text) override { lines.push_back(text); }

    bool network = true;
    bool autoReconnect = true;
    bool netConnected = true;
    std::vector<std::string> calls, lines;
};

// The popup as the registry makes it from its template, on the top popup layer.
class DisconnectionPopupTest : public ShellFixture {
  protected:
    // The visibility checks look at these names alone. A part added to the popup goes unnoticed by
    // the tests until it is listed here.
    static constexpr const char* kParts[] = {"ReconnectingHeader", "DisconnectedHeader",  "SettingsButton",
                                             "RetryButton",        "CancelButton",        "NoNetworkMessage",
                                             "TryAgainMessage",    "ReconnectionProgress"};

    void SetUp() override {
        ShellFixture::SetUp();
        loadStartupBundles();
        popup = PrefabInstantiator::Instance().getLoadedPrefab<DisconnectionPopup>(layer->layer3(), false);
        ASSERT_NE(popup, nullptr);
        flow = &popup->flow(host);
    }

    engine::Node* part(const std::string& name) const {
        return popup->node().find("PopupPrefab/PopupView/" + name);
    }
    // Reads each part's own active flag, not that of its parents, so a hidden popup could still
    // report parts. A name that is not found counts as hidden.
    std::set<std::string> shown() const {
        std::set<std::string> out;
        for (const char* name : kParts)
            if (engine::Node* n = part(name); n && n->activeSelf())
                out.insert(name);
        return out;
    }
    void press(const std::string& button) {
        engine::Node* n = part(button);
        ASSERT_NE(n, nullptr) << button;
        n->getComponent<engine::Button>()->press();
    }

    RecordingHost host;
    DisconnectionPopup* popup = nullptr;
    DisconnectionFlow* flow = nullptr;
};

TEST_F(DisconnectionPopupTest, EachStateShowsItsPartsAndSetsAutomaticReconnection) {
    struct Case {
        S state;
        bool network;
        std::set<std::string> parts;
        bool autoReconnect;
    };
    // The rows share one popup, so each starts from the state the previous one left; the log line
    // checked at the end relies on that order. NETWORK_OFF needs the network to be down, or the
    // flow would move on to reconnecting.
    const Case cases[] = {
        {S::RECONNECTING, true, {"CancelButton", "ReconnectingHeader", "ReconnectionProgress"}, true},
        {S::TRY_AGAIN, true, {"RetryButton", "TryAgainMessage", "DisconnectedHeader"}, false},
        {S::NETWORK_OFF, false, {"SettingsButton", "NoNetworkMessage", "DisconnectedHeader"}, false},
    };
    EXPECT_TRUE(shown().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.state));
        host.network = c.network;
        // Both flags are first set to the opposite of what is expected, so a row passes only if
        // the state change really writes them.
        host.netConnected = true;
        host.autoReconnect = !c.autoReconnect;
        flow->setState(c.state);
        EXPECT_EQ(shown(), c.parts);
        EXPECT_EQ(host.autoReconnect, c.autoReconnect);
        EXPECT_FALSE(host.netConnected) << "scene switches are refused while it is up";
        EXPECT_TRUE(flow->isShown());
    }
    EXPECT_EQ(host.lines.back(),
              "DisconnectionPopup : setState = NETWORK_OFF      previousState = TRY_AGAIN");
}

TEST_F(DisconnectionPopupTest, ItSitsInTheSharedFrameOnTheTopLayerAndThePlayerCannotCloseIt) {
    flow->setState(S::RECONNECTING);
    step(60);
    EXPECT_EQ(popup->node().parent(), layer->layer3());
    ASSERT_NE(popup->popupPrefab(), nullptr);
    EXPECT_FALSE(popup->popupPrefab()->closeButtonNode()->activeSelf());
    EXPECT_EQ(part("ReconnectingHeader")->getComponent<engine::Text>()->text(), "Reconnecting...");
    EXPECT_FALSE(popup->backKeyClose());
    EXPECT_EQ(GamePlayUtils::instance().openedPopupCount(), 0u) << "the back key must not close it";
    // A click outside is ignored too; the steps after it leave a second in which a closing popup
    // would have gone.
    popup->popupPrefab()->clickedOutside();
    step(60);
    EXPECT_TRUE(flow->isShown());
}

TEST_F(DisconnectionPopupTest, AskingForNoNetworkWhileThereIsNetworkReconnects) {
    flow->setState(S::TRY_AGAIN);
    // Entering TRY_AGAIN may already have called the host, and the exact comparison below is about
    // the second request alone.
    host.calls.clear();
    flow->setState(S::NETWORK_OFF);
    EXPECT_EQ(flow->currentState(), S::RECONNECTING);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hideSwitchGameLoading", "startAutoReconnect"}));
}

TEST_F(DisconnectionPopupTest, AskingForTheStateItIsInChangesNothing) {
    flow->setState(S::RECONNECTING);
    host.calls.clear();
    flow->setState(S::RECONNECTING);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DisconnectionPopupTest, WithoutNetworkItWaitsAndReconnectsWithinASecondOfItsReturn) {
    host.network = false;
    flow->setState(S::RECONNECTING);
    EXPECT_EQ(flow->currentState(), S::NETWORK_OFF);
    EXPECT_FALSE(host.autoReconnect);
    // Twenty steps of 0.1 make two seconds, long enough to show that the flow keeps waiting while
    // the network stays down.
    for (int i = 0; i < 20; ++i)
        engine.step(0.1f);
    EXPECT_EQ(flow->currentState(), S::NETWORK_OFF);
    host.network = true;
    host.calls.clear();
    int frames = 0;
    while (flow->currentState() == S::NETWORK_OFF && frames < 30) {
        engine.step(0.1f);
        ++frames;
    }
    // The network's return is noticed within one second, which is ten steps of 0.1; the eleventh
    // is slack. The cap of 30 in the loop stops the test from hanging if the return is never
    // noticed.
    EXPECT_LE(frames, 11);
    EXPECT_EQ(flow->currentState(), S::RECONNECTING);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"startAutoReconnect"}));
    EXPECT_TRUE(host.autoReconnect);
    EXPECT_EQ(shown(), (std::set<std::string>{"CancelButton", "ReconnectingHeader", "ReconnectionProgress"}));
}

TEST_F(DisconnectionPopupTest, TheButtons) {
    flow->setState(S::RECONNECTING);
    host.calls.clear();
    press("CancelButton");
    EXPECT_EQ(flow->currentState(), S::TRY_AGAIN);
    EXPECT_FALSE(host.autoReconnect);
    press("RetryButton");
    EXPECT_EQ(flow->currentState(), S::RECONNECTING);
    EXPECT_TRUE(host.autoReconnect);
    flow->settingsClicked();  // its button shows only without network
    EXPECT_FALSE(host.autoReconnect);
    // The three actions are compared as one run, so a call that is added, dropped or moved in any
    // of them fails here.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"click", "hideSwitchGameLoading", "click", "startAutoReconnect",
                                        "hideSwitchGameLoading", "click", "openSettings"}));
}

TEST_F(DisconnectionPopupTest, DismissingHidesEverythingAtOnceAndLetsScenesSwitchAgain) {
    flow->setState(S::TRY_AGAIN);
    // No step follows, so the parts and the node must be hidden inside the call itself. Going back
    // to INIT also matters for the next loss: asking for the current state does nothing, so a
    // state left over here could keep the popup from showing.
    flow->dismiss();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(flow->isShown());
    EXPECT_FALSE(popup->node().activeSelf());
    EXPECT_EQ(flow->currentState(), S::INIT);
    EXPECT_TRUE(host.autoReconnect);
    EXPECT_TRUE(host.netConnected);
    // Shown again on the next loss.
    flow->setState(S::RECONNECTING);
    EXPECT_TRUE(popup->node().activeSelf());
}

}  // namespace
}  // namespace shell
