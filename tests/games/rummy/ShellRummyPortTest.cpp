/*
 * Swaps the send and track hooks of the shared controller services for recorders, drives the port
 * through them, and then resets the services to show that a later send reaches no recorder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/rummy/ShellRummyPort.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "shell/controller/ControllerServices.h"

namespace rummy {
namespace {

// Without a running client the port sends through the controller services' hooks and opens
// nothing.
TEST(ShellRummyPort, SendsAndTracksThroughTheControllerServices) {
    shell::ControllerServices& services = shell::ControllerServices::instance();
    services.reset();
    std::vector<int32_t> sent;
    std::vector<CommonLibrary::TrackingEvent> tracked;
    services.sendMessage = [&](CommonLibrary::AbstractMessage& m) { sent.push_back(m.classID); };
    services.trackAction = [&](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
    ShellRummyPort port;
    CommonMessage::FindMeAGame request;
    port.send(request);
    port.track({"Lobby", "Display", "0", "LowBalanceRegular", "5"});
    port.openTable(1);
    port.openStoreForLowBalance();
    EXPECT_EQ(sent, std::vector<int32_t>{CommonMessage::FindMeAGame::CLASS_ID});
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "LowBalanceRegular");
    EXPECT_EQ(port.monotonicSeconds(), 0.0);
    // The reset drops the hooks, so the second send has nowhere to go and the count stays at 1. It
    // also frees the singleton from lambdas that hold references to this test's local vectors.
    services.reset();
    port.send(request);
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
}  // namespace rummy
