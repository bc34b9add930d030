/*
 * Drives the disconnection popup through its states and checks the visible parts, the flags it
 * sets on its host and the order of its calls to the host. The popup runs as a component in a
 * small engine tree whose clock is manual. Tests choose the network state through the host, then
 * call setState, press a button or step the engine, and read the results back.
 */
#include "transport/DisconnectionPopup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace CommonLibrary {
namespace {

using S = DisconnectionPopup::DisconnectionStates;

class RecordingHost : public DisconnectionPopup::Host {
  public:
    bool hasInternetReachability() override { return network; }
    void startAutoReconnect() override { calls.push_back("startAutoReconnect"); }
    // The two flags are kept as values and not added to calls, so the expected call lists hold
    // only actions such as clicks and reconnect requests.
    void setAutoReconnect(bool on) override { autoReconnect = on; }
    void setNetConnected(bool on) override { netConnected = on; }
    void hideSwitchGameLoading() override { calls.push_back("hideSwitchGameLoading"); }
    void playClickSound() override { calls.push_back("click"); }
    void openSettings() override { calls.push_back("openSettings"); }
    void placeOnPopupLayer(engine::Node&) override {}
    void debugLog(const std::string& text) override { lines.push_back(text); }

    bool network = true;
    bool autoReconnect = true;
    bool netConnected = true;
    std::vector<std::string> calls, lines;
};

struct PopupFixture : ::testing::Test {
    PopupFixture() {
        engine::Node& root = engine.createRoot("DisconnectionPopup");
        for (const char* name :
             {"reconnectingHeader", "disconnectedHeader", "settingsButton", "retryButton", "cancelButton",
              "noNetworkMessage", "tryAgainMessage", "reconnectionProgress"})
            parts[name] = &root.addChild(name);
        // Parts is filled by position, so this order has to match its fields; a swapped pair would
        // still compile, as these are all node pointers.
        DisconnectionPopup::Parts p{parts["reconnectingHeader"], parts["disconnectedHeader"],
                                    parts["settingsButton"],     parts["retryButton"],
                                    parts["cancelButton"],       parts["noNetworkMessage"],
                                    parts["tryAgainMessage"],    parts["reconnectionProgress"]};
        popup = &root.addComponent<DisconnectionPopup>(host, p);
        root.setActive(false);
    }
    // Reads each part's own active flag, not the root's, so hiding the root alone would not make
    // this set empty.
    std::set<std::string> shown() const {
        std::set<std::string> out;
        for (auto& [name, node] : parts)
            if (node->activeSelf())
                out.insert(name);
        return out;
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    RecordingHost host;
    std::map<std::string, engine::Node*> parts;
    DisconnectionPopup* popup = nullptr;
};

TEST_F(PopupFixture, EachStateShowsItsPartsAndSetsAutomaticReconnection) {
    struct Case {
        S state;
        bool network;
        std::set<std::string> parts;
        bool autoReconnect;
    };
    const Case cases[] = {
        {S::RECONNECTING, true, {"cancelButton", "reconnectingHeader", "reconnectionProgress"}, true},
        {S::TRY_AGAIN, true, {"retryButton", "tryAgainMessage", "disconnectedHeader"}, false},
        {S::NETWORK_OFF, false, {"settingsButton", "noNetworkMessage", "disconnectedHeader"}, false},
    };
    // The cases share one popup and run in order, which is why the last log line names TRY_AGAIN
    // as the previous state.
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.state));
        host.network = c.network;
        host.netConnected = true;
        // Starts from the opposite of the expected value, so the check below passes only if
        // setState really wrote the flag.
        host.autoReconnect = !c.autoReconnect;
        popup->setState(c.state);
        EXPECT_EQ(shown(), c.parts);
        EXPECT_EQ(host.autoReconnect, c.autoReconnect);
        EXPECT_FALSE(host.netConnected) << "scene switches are refused while it is up";
        EXPECT_TRUE(popup->isShown());
    }
    EXPECT_EQ(host.lines.back(),
              "DisconnectionPopup : setState = NETWORK_OFF      previousState = TRY_AGAIN");
}

// The fixture's host reports a network by default, so the request for NETWORK_OFF ends in
// RECONNECTING and starts an attempt at once.
TEST_F(PopupFixture, AskingForNoNetworkWhileThereIsNetworkReconnects) {
    popup->setState(S::TRY_AGAIN);
    host.calls.clear();
    popup->setState(S::NETWORK_OFF);
    EXPECT_EQ(popup->currentState(), S::RECONNECTING);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hideSwitchGameLoading", "startAutoReconnect"}));
}

TEST_F(PopupFixture, AskingForTheStateItIsInChangesNothing) {
    popup->setState(S::RECONNECTING);
    host.calls.clear();
    popup->setState(S::RECONNECTING);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PopupFixture, WithoutNetworkItWaitsAndReconnectsWithinASecondOfItsReturn) {
    host.network = false;
    popup->setState(S::RECONNECTING);
    EXPECT_EQ(popup->currentState(), S::NETWORK_OFF);
    EXPECT_FALSE(host.autoReconnect);
    // Twenty steps of 0.1 make two seconds, long enough to show that the popup keeps waiting while
    // the network stays away.
    for (int i = 0; i < 20; ++i)
        engine.step(0.1f);
    EXPECT_EQ(popup->currentState(), S::NETWORK_OFF);
    host.network = true;
    host.calls.clear();
    int frames = 0;
    // The limit of 30 frames ends the loop if the popup never reacts. The bound of 11 below allows
    // one second of 0.1 steps plus one spare frame.
    while (popup->currentState() == S::NETWORK_OFF && frames < 30) {
        engine.step(0.1f);
        ++frames;
    }
    EXPECT_LE(frames, 11);
    EXPECT_EQ(popup->currentState(), S::RECONNECTING);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"startAutoReconnect"}));
    EXPECT_TRUE(host.autoReconnect);
}

// The calls gathered over three presses are compared as one list, so the order within a press
// matters too: the click sound comes first each time, and trying again starts the reconnect before
// it hides the loading screen.
TEST_F(PopupFixture, TheButtons) {
    popup->setState(S::RECONNECTING);
    host.calls.clear();
    popup->cancelClicked();
    EXPECT_EQ(popup->currentState(), S::TRY_AGAIN);
    EXPECT_FALSE(host.autoReconnect);
    popup->tryAgainClicked();
    EXPECT_EQ(popup->currentState(), S::RECONNECTING);
    EXPECT_TRUE(host.autoReconnect);
    popup->settingsClicked();
    EXPECT_FALSE(host.autoReconnect);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"click", "hideSwitchGameLoading", "click", "startAutoReconnect",
                                        "hideSwitchGameLoading", "click", "openSettings"}));
}

TEST_F(PopupFixture, DismissingHidesEverythingAndLetsScenesSwitchAgain) {
    // TRY_AGAIN turns both host flags off, so finding them on afterwards shows that dismiss()
    // restored them.
    popup->setState(S::TRY_AGAIN);
    popup->dismiss();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(popup->isShown());
    EXPECT_EQ(popup->currentState(), S::INIT);
    EXPECT_TRUE(host.autoReconnect);
    EXPECT_TRUE(host.netConnected);
}

}  // namespace
}  // namespace CommonLibrary
