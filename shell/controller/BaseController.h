#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/util/CommonData.h"
#include "transport/SceneRouter.h"

namespace engine {
class SceneLoad;
}
namespace CommonLibrary {
class MessageHandler;
}

namespace shell {

// The one application controller. It lives on the boot scene's root, kept across scene loads,
// and steps the scene machine once per frame: the scene asked for is loaded asynchronously and
// its controller gets onSceneLoad with the request's data. It also gives the login handler its
// step each frame and the dispatcher its step late in each frame, passes the app's pause and
// resume on, runs the game initialisation the splash asks for, and shuts the client down in order.
class BaseController : public engine::Component, public CommonLibrary::SceneRouter {
  public:
    enum class SceneState : int32_t {
        RESET = 0,
        PRELOAD = 1,
        LOAD = 2,
        UNLOAD = 3,
        POSTLOAD = 4,
        READY = 5,
        RUN = 6,
        COUNT = 7
    };
    using Dictionary = CommonData::Dictionary;

    static constexpr const char* CLASSNAME = "BaseController";
    static constexpr const char* STORAGE_PERMISSION_COOLOFF = "STORAGEPERMISSIONCOOLOFF";
    static constexpr int64_t STORAGE_PERMISSION_COOLOFF_SECONDS = 86400;
    // Deployment settings: where the platform store shows this app (deep link, then web page).
    static inline std::string STORE_APP_LINK = "market://details?id=";
    static inline std::string STORE_WEB_LINK = "https://play.google.com/store/apps/details?id=";

    BaseController();
    ~BaseController() override;

    static BaseController* Instance() { return instance_.get(); }

    // The one way to change scenes. Refused while the connection is down; the new scene's
    // controller gets the data with "PrevSceneIndex" set to the scene before it.
    static void SwitchScene(int16_t nextSceneIndex, std::optional<Dictionary> loadData = std::nullopt);

    // The dispatcher whose flags the machine sets and whose step runs late in each frame; not owned.
    void setDispatcher(CommonLibrary::MessageHandler* dispatcher) { dispatcher_ = dispatcher; }
    CommonLibrary::MessageHandler* dispatcher() const { return dispatcher_; }

    // --- the scene machine ---
    int16_t currSceneIndex() const { return currSceneIndex_; }
    int16_t nextSceneIndex() const { return nextSceneIndex_; }
    // Before the first frame: the first scene to load instead of the splash (a developer scene).
    void startAt(int16_t sceneIndex) { nextSceneIndex_ = sceneIndex; }
    SceneState sceneState() const { return sceneState_; }
    const Dictionary& sceneLoadData() const { return sceneLoadData_; }
    // True on the teen patti, rummy and poker tables.
    bool isInGameScene() const;
    // A scene load (or a same-scene reload) is asked for or under way.
    bool isLoading() const;

    // --- SceneRouter ---
    int currentSceneIndex() const { return currSceneIndex_; }
    // The kind of the current scene and its game, from the game registry.
    CommonLibrary::CurrentScene currentScene() const override;
    CommonLibrary::CommonMessageSink* currentController() override;
    CommonLibrary::LobbyMessageSink* currentLobby() override;
    CommonLibrary::TableMessageSink* currentTable() override;
    void showMainLobby() override;

    // --- pause and resume ---
    void setAppPaused(bool paused);

    // --- services ---
    void initializeGame();
    // The launch record, once per run.
    void sendWebCollector();
    void setupServer(std::optional<std::string> serverparameter = std::nullopt);
    void openSettings();
    void showCustomPermissinWindow();
    // Half a second later the current scene controller's not-enough-chips hook.
    void ShowOutOfChips();
    void showToast(const std::string& /*message*/) {}
    void gpRedirect();
    bool trackedWebCollector() const { return trackedWebCollector_; }

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void lateUpdate(float dt) override;
    void onDestroy() override;
    void onAppPause(bool paused) override { setAppPaused(paused); }

  private:
    void request(int16_t index, Dictionary loadData);
    void resetState();
    void preloadState();
    void loadState();
    void unloadState();
    void postloadState();
    void readyState();
    void runState();
    void showLog(const std::string& text) const;

    static inline engine::Ref<BaseController> instance_;

    int16_t currSceneIndex_ = -1;
    int16_t nextSceneIndex_ = -1;
    std::shared_ptr<engine::SceneLoad> sceneLoadTask_;
    int64_t pauseTimeMillis_ = 0;
    Dictionary sceneLoadData_;
    SceneState sceneState_ = SceneState::RESET;
    std::array<std::function<void()>, static_cast<std::size_t>(SceneState::COUNT)> updateDelegates_;
    bool trackedWebCollector_ = false;

    // The scene and data the running load is for: a request made meanwhile waits for RUN.
    int16_t loadingSceneIndex_ = -1;
    Dictionary loadingData_;
    // A request arrived while loading (it may name the scene being loaded).
    bool requestWaiting_ = false;
    // The same-scene reload: onSceneLoad follows its completion.
    std::shared_ptr<engine::SceneLoad> reloadTask_;
    Dictionary reloadData_;
    bool reloadCompleted_ = false;

    CommonLibrary::MessageHandler* dispatcher_ = nullptr;
};

}  // namespace shell
