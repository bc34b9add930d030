/*
 * Runs the platform services together, as one set built from options, and checks that the shell's
 * controllers, tracking and automation reach them. SetUp supplies a temporary data folder, a
 * launch URL and two pipes in place of the automation input and output. Tests call controller
 * hooks or write commands into a pipe, then read the singletons, the recorded addresses, the log
 * or the answers in the other pipe. The services depend on the platform, the pipes and the
 * fixture's engine, so the teardown order is part of the setup.
 */
#include "platform/PlatformServices.h"
#include "shell/HookBags.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include "PlatformFixture.h"
#include "engine/Platform.h"
#include "platform/PlatformDispatcherServices.h"
#include "platform/ads/VideoAdHandler.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/automation/AutomationInput.h"
#include "platform/push/PushNotificationScript.h"
#include "shell/ShellHooks.h"
#include "shell/controller/ControllerServices.h"
#include "shell/util/GamePlayUtils.h"

namespace platform {
namespace {

class PlatformServicesTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // In a pipe, index 0 is the reading end and 1 the writing end. Commands go from in_[1] to
        // in_[0], and answers from out_[1] to out_[0]. The services get the two inner ends, in_[0]
        // and out_[1].
        ASSERT_EQ(::pipe(in_), 0);
        ASSERT_EQ(::pipe(out_), 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-services-XXXXXX").string();
        // mkdtemp replaces the X letters in the buffer itself, so from here on pattern holds the
        // path of a new folder that belongs to this test.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        engine::PlatformFacts facts;
        facts.appIdentifier = "com.brennick.kestova.playstore";
        facts.versionText = "0.1.0";
        facts.privateDataFolder = pattern;
        platform_ = std::make_unique<engine::Platform>(facts);
        PlatformServices::Options options;
        options.automation = true;
        options.launchUrl = "cardclient://open?server=10.0.0.5&port=9000";
        options.testingDevice = true;
        options.automationInputFd = in_[0];
        options.automationOutputFd = out_[1];
        options.log = [this](const std::string& line) { log_.push_back(line); };
        services_ = std::make_unique<PlatformServices>(engine_, *platform_, http_, options);
        // Starts the components first, so that the collector address set next is the one in force
        // when the test begins.
        step();
        TrackingUtility::setBaseURL("https://collector.test");
    }
    void TearDown() override {
        PlatformFixture::TearDown();  // the components go first
        services_.reset();
        // The path is read from platform_, so the folder is removed while platform_ still exists.
        // The pipes are closed after the services that use them are gone.
        std::filesystem::remove_all(platform_->privateDataFolder());
        for (int fd : {in_[0], in_[1], out_[0], out_[1]})
            ::close(fd);
        shell::HookBags::resetAll();
        // This callable is kept in GamePlayUtils, so it is cleared to prevent a later test from
        // calling into services that have gone.
        shell::GamePlayUtils::instance().pushRegistrationId = nullptr;
    }

    // Reads byte by byte so as not to swallow the start of the next answer. It waits up to five
    // seconds for each byte, and on a timeout or a closed pipe returns what it has so far, without
    // the newline.
    std::string readAnswer() {
        std::string line;
        char c;
        pollfd p{out_[0], POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(out_[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    int in_[2] = {-1, -1}, out_[2] = {-1, -1};
    std::vector<std::string> log_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<PlatformServices> services_;
};

// Loading the scene again must leave the node and its components in place. The static instances
// are compared with those components, so a stale pointer or a second copy would fail here.
TEST_F(PlatformServicesTest, TheRunsNodeCarriesEveryServiceAcrossScenes) {
    engine_.loadScene(0);
    step();
    engine::Node& node = services_->node();
    EXPECT_NE(node.getComponent<TrackingUtility>(), nullptr);
    EXPECT_EQ(AttributionTracker::instance(), node.getComponent<AttributionTracker>());
    EXPECT_NE(node.getComponent<PushNotificationScript>(), nullptr);
    EXPECT_EQ(VideoAdHandler::instance(), node.getComponent<VideoAdHandler>());
    EXPECT_TRUE(node.getComponent<AutomationInput>()->AUTOMATION);
    EXPECT_EQ(TrackingUtility::getInstance(), node.getComponent<TrackingUtility>());
}

// The testing flag and the server come from the options given in SetUp, and they can be read as
// soon as initEngineCallBackSystem returns, with no frame in between.
TEST_F(PlatformServicesTest, TheControllersReachTheDesktopBridge) {
    shell::ControllerServices& s = shell::ControllerServices::instance();
    s.initEngineCallBackSystem();
    EXPECT_TRUE(shell::GameData::instance().isTestingDevice);
    EXPECT_EQ(shell::GameData::instance().urlQueries().at("server"), "10.0.0.5");
    EXPECT_TRUE(s.getAutomationVariable());
    EXPECT_TRUE(s.checkPermission("storage"));
    const std::string session = s.getSessionID();
    EXPECT_EQ(session.size(), 32u);
    s.getDeviceDetails();
    EXPECT_EQ(shell::DeviceData::instance().deviceID.size(), 20u);  // the engine's length
    s.setBundleVersionCode();
    EXPECT_EQ(shell::GameData::instance().bundleVersionCode, 200);
    s.showToast("Connecting to : 10.0.0.5");
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_.back().find("toast : Connecting to : 10.0.0.5"), std::string::npos);
    EXPECT_EQ(shell::GamePlayUtils::instance().pushRegistrationId(), "");
}

// Takes four ways of tracking and compares the addresses in the order they were sent. For the
// shell's call, nullopt means the value held in TrackingData: st2 was set to "kept" and appears,
// while st1 and st3 were not set and stay empty.
TEST_F(PlatformServicesTest, TrackingRoadsOfTheShellAndTheControllers) {
    shell::ControllerServices& s = shell::ControllerServices::instance();
    s.setTrackingSessionId("sess");
    s.setWebCollectorURL("https://configured.test");
    s.trackData({{"name", "LoadingAssetsFired"}}, "/cf");
    s.trackAction({"a", "b", "c", "Named", "v"});
    TrackingData::Instance().setSt2("kept");
    shell::ShellHooks::instance().track(
        {std::nullopt, std::nullopt, std::nullopt, std::string("Partial"), ""});
    s.trackLaunch();
    // Has to stop the test when the count differs, because the checks below index up to 3.
    ASSERT_EQ(urls().size(), 4u);
    EXPECT_EQ(urls()[0], "https://configured.test/cf?st1=&st2=&st3=&n=LoadingAssetsFired&v=&sid=sess&uid=0");
    EXPECT_EQ(urls()[1], "https://configured.test/a?st1=a&st2=b&st3=c&n=Named&v=v&sid=sess&uid=0");
    EXPECT_EQ(urls()[2], "https://configured.test/a?st1=&st2=kept&st3=&n=Partial&v=&sid=sess&uid=0");
    EXPECT_TRUE(urls()[3].starts_with("https://configured.test/l?gt=2&did=")) << urls()[3];
}

// The message is stored under 0x200002, which is 2097152 + 2 = 2097154, the number used in the
// commands. The first request takes the message out of the bank, so the second one gets "null".
TEST_F(PlatformServicesTest, AutomationAnswersOnTheOutputAndTheDispatcherFeedsTheBank) {
    PlatformDispatcherServices dispatcher;
    dispatcher.setSocketMessage(0x200002, R"({"classID":2097154})");
    const std::string commands = "currentSceneIndex\n@@#2097154\n@@#2097154\n";
    ASSERT_EQ(::write(in_[1], commands.data(), commands.size()), ssize_t(commands.size()));
    std::vector<std::string> answers;
    // The answers may need several frames. With up to 2 ms of waiting in each of 500 frames, the
    // loop gives up after about a second of waiting instead of hanging when an answer never comes.
    for (int frame = 0; frame < 500 && answers.size() < 3; ++frame) {
        step();
        pollfd p{out_[0], POLLIN, 0};
        if (::poll(&p, 1, 2) > 0)
            answers.push_back(readAnswer());
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"-1", R"({"classID":2097154})", "null"}));
}

}  // namespace
}  // namespace platform
