/*
 * Drives scene changes and the application-wide services from one node that outlives the scenes.
 * SwitchScene records a request, and update() carries it out by running one step of the state
 * table per frame: reset, preload, load, unload, postload, ready, run. Asking for the current
 * scene while idle takes a separate reload path that bypasses the table. Both paths end by handing
 * the load data to the ParentController of the new scene. Message dispatch, pause handling and
 * start-up hooks sit beside this, and most hooks are optional and tested before they are called.
 */
#include "shell/controller/BaseController.h"

#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/ServerConfiguration.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"

namespace shell {

namespace {
ControllerServices& services() {
    return ControllerServices::instance();
}
}  // namespace

BaseController::BaseController() = default;

BaseController::~BaseController() = default;

void BaseController::showLog(const std::string& text) const {
    services().log(std::string(CLASSNAME) + " : " + text);
}

void BaseController::awake() {
    // The node has to survive the scene loads it starts, or the state table would vanish halfway
    // through a change.
    node().keepAcrossScenes();
    instance_ = this;
    // update() uses the SceneState value as the index into this list, so the order here must match
    // the order of the enumerators.
    updateDelegates_ = {[this] { resetState(); },  [this] { preloadState(); },  [this] { loadState(); },
                        [this] { unloadState(); }, [this] { postloadState(); }, [this] { readyState(); },
                        [this] { runState(); }};
    // Starting in RESET with the splash scene as target makes the first pass through the table
    // load the splash scene.
    nextSceneIndex_ = GameConstants::SPLASH_SCENE;
    sceneState_ = SceneState::RESET;
    // The screen's sleep time-out belongs to the platform; the desktop never dims.
    LocalStorageUtility::storeLocally(NameConstants::ZAPR_FIRSTLAUNCH, true);
}

void BaseController::start() {
    static constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
    if (services().checkPermission && !services().checkPermission(kStorage) &&
        services().askSingleAndroidPermission)
        services().askSingleAndroidPermission(kStorage);
}

void BaseController::update(float /*dt*/) {
    const auto state = static_cast<std::size_t>(sceneState_);
    // onDestroy empties the entries, so the step is tested as well as the index.
    if (state < updateDelegates_.size() && updateDelegates_[state])
        updateDelegates_[state]();
    if (reloadCompleted_) {
        // The reloaded scene's controller exists (and has started) by now.
        reloadCompleted_ = false;
        // Released before onSceneLoad, so a switch requested from there is not held back by a
        // reload that has already finished.
        reloadTask_.reset();
        showLog("scene " + std::to_string(currSceneIndex_) + " reloaded");
        if (ParentController* controller = ParentController::Instance())
            controller->onSceneLoad(reloadData_);
    }
    if (services().loginStep)
        services().loginStep();
}

void BaseController::lateUpdate(float /*dt*/) {
    if (dispatcher_)
        dispatcher_->update();
}

// The steps are emptied first so that a further update() has nothing to run. The dispatcher drops
// its data before it shuts down, and instance_ stays set until the clearing is done.
void BaseController::onDestroy() {
    for (auto& step : updateDelegates_)
        step = nullptr;
    GameData::instance().clearData();
    if (services().clearLoginFlowData)
        services().clearLoginFlowData();
    UserData::instance().clearData();
    GamePlayUtils::instance().clearData();
    if (dispatcher_) {
        dispatcher_->clearData();
        dispatcher_->shutdown();
    }
    instance_.reset();
}

// ---------------------------------------------------------------- the scene machine

bool BaseController::isInGameScene() const {
    return currSceneIndex_ == GameConstants::QXT_GAME_SCENE ||
           currSceneIndex_ == GameConstants::QZ_GAME_SCENE ||
           currSceneIndex_ == GameConstants::POKER_GAME_SCENE;
}

// An index mismatch counts as loading even in RUN, because a request may have been accepted that
// runState has not yet seen. requestWaiting_ covers a request for the scene that is already
// current, where the indexes agree.
bool BaseController::isLoading() const {
    return sceneState_ != SceneState::RUN || reloadTask_ != nullptr || currSceneIndex_ != nextSceneIndex_ ||
           requestWaiting_;
}

void BaseController::resetState() {
    sceneState_ = SceneState::PRELOAD;
}

void BaseController::preloadState() {
    // The target goes back to the current scene and the waiting flag is dropped; otherwise
    // runState would see a difference again and circle through the table without end.
    if (!engine().hasScene(nextSceneIndex_)) {
        showLog("no scene " + std::to_string(nextSceneIndex_) + "; staying on " +
                std::to_string(currSceneIndex_));
        nextSceneIndex_ = currSceneIndex_;
        requestWaiting_ = false;
        sceneState_ = SceneState::RUN;
        return;
    }
    // Latched: a request made while this load runs is kept for the next cycle.
    loadingSceneIndex_ = nextSceneIndex_;
    loadingData_ = sceneLoadData_;
    // Written again because the current scene may have changed since the request. With scene 2
    // current and 3 loading, a request for 5 stores 2 as the previous scene, but by the time 5 is
    // preloaded the right value is 3.
    loadingData_[NameConstants::PREV_SCENE_INDEX] = currSceneIndex_;
    // Cleared at the point where the request is latched, so a flag found set in runState belongs
    // to a request that came later.
    requestWaiting_ = false;
    sceneLoadTask_ = engine().loadSceneAsync(loadingSceneIndex_);
    sceneState_ = SceneState::LOAD;
}

void BaseController::loadState() {
    if (sceneLoadTask_ && sceneLoadTask_->isDone())
        sceneState_ = SceneState::UNLOAD;
}

void BaseController::unloadState() {
    sceneState_ = SceneState::POSTLOAD;
}

// The current index is updated before onSceneLoad so the new controller sees its own scene as
// current. The state is not yet RUN, so a switch requested from onSceneLoad is kept waiting and
// starts from runState.
void BaseController::postloadState() {
    sceneState_ = SceneState::READY;
    currSceneIndex_ = loadingSceneIndex_;
    sceneLoadTask_.reset();
    showLog("scene " + std::to_string(currSceneIndex_) + " loaded");
    if (ParentController* controller = ParentController::Instance())
        controller->onSceneLoad(loadingData_);
}

void BaseController::readyState() {
    sceneState_ = SceneState::RUN;
}

void BaseController::runState() {
    // A waiting request stays put until the reload has finished and update() has released its
    // task.
    if (reloadTask_)
        return;
    if (currSceneIndex_ != nextSceneIndex_ || requestWaiting_)
        sceneState_ = SceneState::RESET;
}

void BaseController::SwitchScene(int16_t nextSceneIndex, std::optional<Dictionary> loadData) {
    // Offline, the request is dropped altogether: no popup is closed, no message is queued and
    // nothing is retried later.
    if (!GamePlayUtils::instance().isNetConnected())
        return;
    BaseController* self = Instance();
    CommonLibrary::MessageHandler* dispatcher =
        self && self->dispatcher_ ? self->dispatcher_ : CommonLibrary::MessageHandler::Instance();
    // Queueing starts before the popups go and the request is recorded, so messages arriving
    // during the change are held by the dispatcher. It is set even when no BaseController exists.
    if (dispatcher)
        dispatcher->setSceneChangeQueue(true);
    GamePlayUtils::instance().removeAllPopups();
    if (!self)
        return;
    self->request(nextSceneIndex, loadData ? std::move(*loadData) : Dictionary{});
}

// While busy, the latest request replaces the earlier one, data included. Idle on scene 2, a
// request for 3 followed at once by one for 5 loads just 5, because preloadState has not latched 3
// yet. When idle, the current index starts a reload, and a different index is picked up by the
// next runState.
void BaseController::request(int16_t index, Dictionary loadData) {
    loadData[NameConstants::PREV_SCENE_INDEX] = currSceneIndex_;
    sceneLoadData_ = std::move(loadData);
    if (isLoading()) {
        nextSceneIndex_ = index;
        requestWaiting_ = true;
        return;
    }
    if (index == currSceneIndex_) {
        if (!engine().hasScene(index))
            return;
        // Copied, since a request made during the reload overwrites sceneLoadData_.
        reloadData_ = sceneLoadData_;
        reloadTask_ = engine().loadSceneAsync(index);
        // The callback holds a Ref and tests it, because the controller may be gone when the load
        // completes. It just raises a flag, leaving the follow-up work to update().
        engine::Ref<BaseController> self(this);
        reloadTask_->onCompleted([self] {
            if (BaseController* base = self.get())
                base->reloadCompleted_ = true;
        });
        return;
    }
    nextSceneIndex_ = index;
}

CommonLibrary::CurrentScene BaseController::currentScene() const {
    using Kind = CommonLibrary::CurrentScene::Kind;
    const GameRegistry& games = GameRegistry::instance();
    CommonLibrary::CurrentScene scene;
    switch (games.kindOf(currSceneIndex_)) {
        case SceneKind::MainLobby:
            scene.kind = Kind::MainLobby;
            break;
        case SceneKind::GameLobby:
            scene.kind = Kind::GameLobby;
            break;
        case SceneKind::Table:
            scene.kind = Kind::Table;
            break;
        case SceneKind::Other:
            break;
    }
    if (const GameModule* game = games.forScene(currSceneIndex_)) {
        scene.gameId = game->gameId();
        // Outside a table the value is true for a scene that has a game module; at a table the
        // module decides. A scene without a module keeps the default.
        scene.pausedFramesFirst = scene.kind != Kind::Table || game->pausedFramesFirst();
    }
    return scene;
}

void BaseController::showMainLobby() {
    SwitchScene(GameConstants::MAIN_LOBBY_SCENE);
}

CommonLibrary::CommonMessageSink* BaseController::currentController() {
    return ParentController::Instance();
}

CommonLibrary::LobbyMessageSink* BaseController::currentLobby() {
    // Gives null both when there is no controller and when the current one does not implement the
    // lobby interface.
    return dynamic_cast<CommonLibrary::LobbyMessageSink*>(ParentController::Instance());
}

CommonLibrary::TableMessageSink* BaseController::currentTable() {
    return dynamic_cast<CommonLibrary::TableMessageSink*>(ParentController::Instance());
}

// ---------------------------------------------------------------- pause and resume

void BaseController::setAppPaused(bool paused) {
    GameData::instance().setGamePaused(paused);
    // The pause moment is stored and subtracted on resume: paused at 10,000 ms and resumed at
    // 25,000 ms, the controller is told 15,000.
    const int64_t now = engine().clock().utcMillisSince1970();
    if (paused)
        pauseTimeMillis_ = now;
    if (ParentController* controller = ParentController::Instance()) {
        // A standard exception from the controller is logged here so that the dispatcher below
        // still learns of the new pause state.
        try {
            if (paused)
                controller->onAppPause();
            else
                controller->onAppResume(now - pauseTimeMillis_);
        } catch (const std::exception& e) {
            CommonUtility::setErrorLog(std::string(CLASSNAME) + " : setAppPaused : " + e.what());
        }
    }
    if (dispatcher_)
        dispatcher_->setQueueMessagesOnPause(paused);
}

// ---------------------------------------------------------------- services

void BaseController::initializeGame() {
    showLog("initializeGame");
    if (services().initEngineCallBackSystem)
        services().initEngineCallBackSystem();
    // CommonData::IMAGE_LOAD_URL already holds the deployment's image host; the tween library
    // needs no set-up.
    if (services().initializeSocialSdk)
        services().initializeSocialSdk();
    if (services().setDeviceDetails)
        services().setDeviceDetails();
    if (services().getDeviceDetails)
        services().getDeviceDetails();
    GameData& data = GameData::instance();
    data.sessionId = services().getSessionID ? services().getSessionID() : std::string();
    if (services().setTrackingSessionId)
        services().setTrackingSessionId(data.sessionId);
    CommonUtility::setDebugLog("initializeGame : GameData.Instance.sessionId = " + data.sessionId);
    // Comes after the session id has been passed to tracking, so the launch record is sent with
    // that id already set.
    sendWebCollector();
    setupServer();
    if (services().setBundleVersionCode)
        services().setBundleVersionCode();
    showLog("initializeGame done: server " + data.getCurrentConfig(GameConstants::SOCKET_SERVER));
}

// Runs once per controller, however often initializeGame is called. The flag is set even when no
// trackLaunch hook is installed.
void BaseController::sendWebCollector() {
    if (trackedWebCollector_)
        return;
    if (services().notiCode && services().notiCode() == "gpredirect_1")
        gpRedirect();
    if (services().trackLaunch)
        services().trackLaunch();
    trackedWebCollector_ = true;
    showLog("launch record sent");
}

void BaseController::setupServer(std::optional<std::string> serverparameter) {
    GameData& data = GameData::instance();
    const auto outcome = ServerConfiguration::setupServer(
        data, data.app.packageIdentifier,
        services().getAutomationVariable && services().getAutomationVariable(), std::move(serverparameter));
    if (outcome.toast)
        services().toast(*outcome.toast);
    if (services().setWebCollectorURL)
        services().setWebCollectorURL(outcome.webCollectorURL);
}

void BaseController::openSettings() {
    CommonUtility::setDebugLog("~~~~~~~~~~~~~ openSettings : NativeCall.Instance = " +
                               std::string(services().openSettings ? "NativeCall" : "null"));
    if (services().openSettings)
        services().openSettings();
}

void BaseController::showCustomPermissinWindow() {
    engine::Platform* platform = services().platform;
    if (!platform || platform->platform() != engine::RunningPlatform::Android)
        return;
    if (services().checkPermission && services().checkPermission("storage"))
        return;
    const int64_t coolOff = LocalStorageUtility::getIntValue(STORAGE_PERMISSION_COOLOFF);
    const int64_t now = engine().clock().utcSecondsSince1970();
    // The stored value is a time in UTC seconds, and zero or less means no cool-off. With a limit
    // of 600, a stored 1,000 keeps the window away up to 1,600 and lets it show from 1,601.
    if (coolOff > 0 && now - coolOff <= STORAGE_PERMISSION_COOLOFF_SECONDS)
        return;
    services().track({"Permissions", "Custom", "Storage", "PermissionRequested", ""});
    if (ParentController* controller = ParentController::Instance())
        controller->showCustomPermissionWindow();
}

void BaseController::ShowOutOfChips() {
    // The controller is looked up when the half second is over, so after a scene change in between
    // the popup goes to the new scene's controller.
    engine().scheduler().invoke(*this, "ShowOutOfChips", 0.5f, [] {
        if (ParentController* controller = ParentController::Instance())
            controller->showNotEnoughChipsPopup();
    });
}

void BaseController::gpRedirect() {
    engine::Platform* platform = services().platform;
    if (!platform)
        return;
    const std::string& id = platform->appIdentifier();
    // The web link is the fallback for when the platform reports that it could not open the store
    // app link.
    if (!platform->openUrl(STORE_APP_LINK + id))
        platform->openUrl(STORE_WEB_LINK + id);
}

}  // namespace shell
