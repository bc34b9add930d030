/*
 * Builds a working shell around a manual clock and captures what its controllers do, so that
 * controller tests can compare plain lists. SetUp wires the shared service singleton to the
 * fixture's own members, builds the engine, loads the boot scene and then ties the dispatcher and
 * the boot controller together. Tests move on through step, settle and showScene, then read what
 * the recording controllers and the service hooks wrote down. The lists belong to the fixture, so
 * records outlive the controllers that made them. TearDown takes the engine down first and unhooks
 * the singleton before the members go.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/DispatcherServices.h"
#include "shell/controller/DispatcherSession.h"
#include "shell/controller/ParentController.h"
#include "shell/roles/PaymentUtils.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInLoginFlow.h"
#include "tests/support/StandInPlatformReports.h"
#include "tests/support/StandInSceneViews.h"
#include "transport/MessageHandler.h"
#include "transport/TransportLog.h"

namespace shell::testing {

// One onSceneLoad as a scene controller saw it.
struct SceneLoadRecord {
    int scene;
    int16_t prevSceneIndex;
    std::string tag;  // the load data's "tag", "" when absent
    uint64_t frame;
    int controller;  // the controller's serial number
};

// A scene controller that records its scene loads, pauses and resumes, and can pose as a lobby.
class RecordingController : public ParentController {
  public:
    RecordingController(int scene, std::vector<SceneLoadRecord>& loads, std::vector<std::string>& events,
                        bool lobby)
        : ParentController("RecordingController"),
          scene_(scene),
          loads_(loads),
          events_(events),
          lobby_(lobby) {}

    // Counts constructions over the whole test process and is not set back between tests, so
    // compare serials with one another and not with fixed numbers.
    static inline int made = 0;
    const int serial = ++made;

    bool isLobbyController() const override { return lobby_; }

    // The base class runs first, so the record holds the previous index as it stands after the
    // base handling.
    void onSceneLoad(const Dictionary& loadData) override {
        ParentController::onSceneLoad(loadData);
        std::string tag;
        // The value has to hold a std::string exactly: a literal stored as const char* would make
        // any_cast throw. tagged() builds a matching entry.
        if (auto it = loadData.find("tag"); it != loadData.end())
            tag = std::any_cast<std::string>(it->second);
        loads_.push_back({scene_, prevSceneIndex(), tag, engine().frameCount(), serial});
    }
    // The entry is added before the base class runs, so it comes ahead of anything the base
    // handling records through the other overrides.
    void onAppPause() override {
        events_.push_back("pause");
        ParentController::onAppPause();
    }
    void onAppResume(int64_t pauseTime) override {
        events_.push_back("resume " + std::to_string(pauseTime));
        ParentController::onAppResume(pauseTime);
    }
    void showNotEnoughChipsPopup() override { events_.push_back("showNotEnoughChipsPopup"); }
    void sendStoreTracking() override { events_.push_back("sendStoreTracking"); }
    // Notes the deal as id and time, such as "handleContextualdeal 2 200000", and answers the
    // caller through isContextualDealHandled.
    void handleContextualdeal(const CommonMessage::DealContextConfig& deal) override {
        events_.push_back("handleContextualdeal " + std::to_string(deal.dealId) + " " +
                          std::to_string(deal.dealExpiryTime));
        isContextualDealHandled = handleDeals;
    }

    // Set it to false before handing over a deal list when the deal must stay unhandled.
    bool handleDeals = true;

  private:
    int scene_;
    std::vector<SceneLoadRecord>& loads_;
    std::vector<std::string>& events_;
    bool lobby_;
};

// The purchase role as the controllers call it: every call recorded in order.
class RecordingPayment : public PaymentUtils {
  public:
    std::vector<std::string> calls;
    // Product 7 gives "order 7", or "order 7 other" when the purchase is for a different game.
    void sendPaymentInitRequest(int32_t productId, bool isDifferentGameBuy) override {
        calls.push_back("order " + std::to_string(productId) + (isDifferentGameBuy ? " other" : ""));
    }
    void buyConsumableProduct(const std::string& productId, const std::string& payload) override {
        calls.push_back("buy " + productId + " " + payload);
    }
    void ConfirmPendingPurchase(const std::string& productId) override {
        calls.push_back("confirm " + productId);
    }
    void clearAfterPaymentCompletion() override { calls.push_back("clear"); }
    void InitPurchasing() override { calls.push_back("init"); }
    void resumePendingPurchases() override { calls.push_back("resume"); }
    void orderEnded() override { calls.push_back("ended"); }
};

// An engine on the manual clock with the boot scene's application controller, the real
// dispatcher on the shell's adapters, and scenes 1 to 11 each holding a recording controller
// (the lobby scenes' controllers pose as lobbies). The shared singletons start clean.
class ControllerFixture : public PrefsFixture {
  protected:
    // The order matters: preferences are attached first, the singletons are cleared before they
    // are wired, and the engine comes after both because loading a scene runs controllers against
    // these services.
    void SetUp() override {
        PrefsFixture::SetUp();
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        resetGameData();
        UserData::instance() = UserData{};
        GamePlayUtils::instance().setNetConnected(true);
        GamePlayUtils::instance().removeAllPopups();
        ControllerServices::instance().reset();
        ControllerServices::instance().views = &composedViews;
        ControllerServices::instance().payment = &payment;
        ControllerServices::instance().writeLog = [this](const std::string& line) {
            logLines.push_back(line);
        };
        // The message is turned into text at once, so later changes to it do not alter the record.
        // Text and class id are added together, so entries from this hook share an index.
        ControllerServices::instance().sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            sent.push_back(CommonLibrary::JavaWrapper::write(m));
            sentClasses.push_back(m.classID);
        };
        ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            tracked.push_back(e);
        };
        CommonUtility::debugLog();
        CommonUtility::errorLog();
        CommonUtility::warningLog();

        engine = std::make_unique<engine::Engine>(clock);
        engine->registerScene(0,
                              [](engine::Engine& e) { e.createRoot("Boot").addComponent<BaseController>(); });
        // The index is captured by value because the factory runs when its scene is loaded, after
        // this loop has ended.
        for (int i = 1; i <= 11; ++i)
            engine->registerScene(i, [this, i](engine::Engine& e) {
                engine::Node& root = e.createRoot("Scene" + std::to_string(i));
                engine::Node& ui = root.addChild("UI");
                const bool lobby = i == 3 || i == 4 || i == 6 || i == 8 || i == 10;
                auto& controller = root.addComponent<RecordingController>(i, loads, events, lobby);
                controller.setUiLayer(&ui);
            });
        // Must come before Instance() is read: the boot scene creates that controller, and the
        // dispatcher then takes it by reference.
        engine->loadScene(0);
        base = BaseController::Instance();
        // The dispatcher needs the boot controller to exist already, so the controller learns of
        // the dispatcher afterwards, through setDispatcher. dispatcherServices fills two of the
        // ports.
        dispatcher = std::make_unique<CommonLibrary::MessageHandler>(
            clock, silent,
            CommonLibrary::MessageHandler::Ports{session, dispatcherServices, *base, login, platformReports,
                                                 dispatcherServices});
        base->setDispatcher(dispatcher.get());
    }

    static void resetGameData() {
        GameData& data = GameData::instance();
        data.clearData();
        data.app = {};
        data.gameId = 0;
        data.selectedGameId = 0;
        data.sessionId.clear();
        // With this flag on, showLog writes nothing; a test that reads its lines from logLines
        // turns it off.
        data.isProductionServer = true;
        data.isDropDownEnabled = false;
        data.isMegaBonusEnabled = false;
        data.isStorePrefChanged = false;
        data.isShowPromoSale = true;
        data.setGamePaused(false);
        data.setCurrentConfig({});
    }

    void TearDown() override {
        // The boot controller was given a bare pointer to the dispatcher, so the engine goes while
        // the dispatcher still exists. base dangles from here on.
        engine.reset();
        dispatcher.reset();
        // The singleton outlives the fixture, while its hooks capture this and its pointers lead
        // to members.
        ControllerServices::instance().reset();
        PrefsFixture::TearDown();
    }

    // A frame is a sixtieth of a second, so step(60) is about one second and step(90) one and a
    // half.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->step(1.0f / 60);
    }
    // Steps until the machine rests on a shown scene (at most 100 frames).
    void settle() {
        // Running out of frames is not reported: the loop just ends, and the caller's own checks
        // meet the unfinished load.
        for (int i = 0; i < 100 && base->isLoading(); ++i)
            step();
        step();
    }
    // Boots to the splash, then shows the given scene.
    void showScene(int16_t scene) {
        settle();
        // Asking for the scene already shown does not load it again, so its controller and that
        // controller's state stay.
        if (scene != base->currSceneIndex()) {
            BaseController::SwitchScene(scene);
            settle();
        }
        // Only these two lists are emptied. View calls, sent messages and tracking from the load
        // remain, so a test that counts them clears them itself.
        loads.clear();
        events.clear();
    }
    static CommonData::Dictionary tagged(const std::string& tag) { return {{"tag", std::string(tag)}}; }
    // Null when the current controller is not a recording one. Fetch it again after a scene
    // change, since a loaded scene builds its own controller.
    RecordingController* current() {
        return dynamic_cast<RecordingController*>(ParentController::Instance());
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    BaseController* base = nullptr;
    CommonLibrary::SilentLog silent;
    DispatcherSession session;
    DispatcherServices dispatcherServices;
    testing_support::StandInPlatformReports platformReports;
    testing_support::StandInLoginFlow login;
    std::unique_ptr<CommonLibrary::MessageHandler> dispatcher;
    testing_support::StandInSceneViews views;
    // Built from views, so it has to be declared after it: members are initialized in order of
    // declaration.
    SceneViews composedViews = SceneViews::allOf(views);
    RecordingPayment payment;

    std::vector<SceneLoadRecord> loads;
    std::vector<std::string> events;
    std::vector<std::string> logLines;
    std::vector<std::string> sent;
    std::vector<int32_t> sentClasses;
    std::vector<CommonLibrary::TrackingEvent> tracked;
};

}  // namespace shell::testing
