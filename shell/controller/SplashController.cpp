/*
 * Builds the splash scene and drives it from start-up to login. start asks the loader to
 * initialize, its callback loads the common bundle, and the end of that load starts the rummy
 * bundle; both report through progressUpdate, which moves one shared bar. Meanwhile update polls
 * once per frame: it waits for the common bundle, then for login, and at last hides the bar.
 * completedLoadingStep_ and stepProgress_ tie the two loads to one scale, and the two tween
 * handles record which text is pulsing.
 */
#include "shell/controller/SplashController.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TweenItem.h"
#include "engine/TweenManager.h"
#include "shell/assets/Art.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/LoaderExceptionHandlers.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/InformationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/TitleParent.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"

namespace shell {

namespace {
using Cat = GameLoaderConstants::GameAssetCategory;
using Status = GameLoaderConstants::LoadStatus;
using Action = GameLoaderConstants::ProgressActionType;

ControllerServices& services() {
    return ControllerServices::instance();
}

void milestone(const std::string& text) {
    services().log("SplashController : " + text);
}

engine::Text& addText(engine::Node& parent, const char* name, engine::Vec3 at) {
    engine::Node& node = parent.addChild(name);
    node.setLocalPosition(at);
    node.setSize({600, 40});
    return node.addComponent<engine::Text>();
}
}  // namespace

// Makes the node tree first and the controller last, because the controller takes its widgets
// ready-made in Parts. The tip text hangs on the panel while the other texts hang on the
// container, so hiding the container leaves the tip in place.
void SplashController::build(engine::Engine& engine) {
    engine::Node& root = engine.createRoot("Splash");
    engine::Node& panel = root.addChild("Panel");
    panel.setSize(engine.designSize());
    engine::Node& container = panel.addChild("LoadingContainer");
    container.setLocalPosition({0, -250, 0});
    container.setSize({kBarWidth, 20});
    container.addComponent<engine::Image>();
    engine::Node& fill = container.addChild("ProgressFill");
    fill.setSize({kBarWidth, 20});
    auto& fillImage = fill.addComponent<engine::Image>();
    // The bar grows by fill amount, from 0 to 1, and the node keeps its full width; progressUpdate
    // relies on this type.
    fillImage.setType(engine::Image::Type::Filled);
    fillImage.setFillAmount(0);
    engine::Node& stars = container.addChild("LoadingStars");
    Parts parts;
    parts.panel = &panel;
    parts.loadingContainerImg = &container;
    parts.LoadingStars = &stars;
    parts.progressFillImg = &fillImage;
    parts.loadingTipTxt = &addText(panel, "LoadingTip", {0, -300, 0});
    parts.progressLoadingTxt = &addText(container, "ProgressLoading", {0, 30, 0});
    parts.loadingMessagesTxt = &addText(container, "LoadingMessages", {0, -30, 0});
    parts.loadingTxt = &addText(container, "Loading", {-200, 30, 0});
    // The running edition's name over the bar.
    engine::Text& title = WidgetBuilder::text(panel, "Title", {0, 80}, {1000, 120}, 96, "Kestova");
    // Both titles have the same position and size, so they would overlap if shown together;
    // TitleParent receives both nodes.
    engine::Text& titleRummy = WidgetBuilder::text(panel, "TitleRummy", {0, 80}, {1000, 120}, 96, "Palvane");
    title.setBold(true);
    titleRummy.setBold(true);
    panel.addComponent<TitleParent>(&title.node(), &titleRummy.node());
    auto& controller = root.addComponent<SplashController>(std::move(parts));
    controller.setUiLayer(&panel);
}

// Without a loader this stops after the widgets are reset: no load begins, and update keeps
// returning early because the common bundle never counts as loaded.
void SplashController::start() {
    baseStart();
    if (engine::Node* panel = parts_.panel.get()) {
        const engine::Vec2 size = panel->rectSize();
        GameData::setScreenExtents(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
    }
    if (parts_.loadingTxt)
        parts_.loadingTxt->setText("");
    if (parts_.loadingMessagesTxt)
        parts_.loadingMessagesTxt->setText("");
    playLoadingTip("Initializing...");
    showLoadingContainer();
    // Each of the two bundles fills half of the bar, so a finished one is worth 0.5. This must be
    // set before the first progress report arrives.
    stepProgress_ = 0.5f;
    GameLoader* loader = GameLoader::Instance();
    if (!loader) {
        milestone("no asset loader; the bundles stay unloaded");
        return;
    }
    // The callbacks may run after this controller is gone, so they keep a Ref and ask it again on
    // each call; a null answer makes them do nothing.
    engine::Ref<SplashController> self(this);
    loader->initialize([self](const engine::Bundle* manifest) {
        SplashController* splash = self.get();
        GameLoader* loader = GameLoader::Instance();
        if (!splash || !loader)
            return;
        milestone(manifest ? "manifest loaded" : "manifest missing");
        auto started = loader->loadAssetsAsync(
            Cat::k_eCommonAssets,
            [self](Action type, float x) {
                if (SplashController* s = self.get())
                    s->progressUpdate(type, x);
            },
            [self](Cat, Status) {
                if (SplashController* s = self.get())
                    s->onCommonAssetsLoaded();
            });
        if (!started)
            milestone("common bundle not started: " + started.error());
        // packagedBundleFailed reads this flag to tell a load that failed from one that was never
        // started.
        splash->commonStarted_ = started.ok();
        splash->startYoyo(splash->loadingYoyo_, splash->parts_.progressLoadingTxt.get());
    });
}

// The handle is passed by reference so that the caller's member controls the endless fade; it runs
// until that member is killed. With no text the handle stays as it was.
void SplashController::startYoyo(engine::TweenHandle& handle, engine::Text* text) {
    if (!text)
        return;
    handle = engine().tweens().fade(static_cast<engine::ColorTarget&>(*text), 0.4f, 0.5f);
    handle.setLoops(-1, engine::LoopType::Yoyo);
}

void SplashController::onCommonAssetsLoaded() {
    // The step is counted before the rummy load starts, so that its first report, x = 0, gives 0 *
    // 0.5 + 0.5 * 1 = 0.5 and the bar goes on from the middle. Counted later, the bar would fall
    // back to the left.
    ++completedLoadingStep_;
    milestone("common bundle done");
    // The chip pictures by game id come with the common bundle.
    if (UtilLayer* util = UtilLayer::Instance())
        if (const engine::SpriteSet* chips = Art::spriteSet("chipIcons"))
            util->setChipIcons(chips->sprites, chips->sprites);
    GameLoader* loader = GameLoader::Instance();
    if (!loader)
        return;
    auto started = loader->loadAssetsAsync(
        Cat::k_eRummyAssets,
        [self = engine::Ref<SplashController>(this)](Action type, float x) {
            if (SplashController* s = self.get())
                s->progressUpdate(type, x);
        },
        [](Cat, Status status) {
            milestone("rummy bundle done, status " + std::to_string(static_cast<int>(status)));
        });
    if (!started)
        milestone("rummy bundle not started: " + started.error());
    rummyStarted_ = started.ok();
}

// True when a load that was started now stands at not loaded or partially loaded. A bundle that
// was not started is skipped whatever its status, since not loaded is no failure there.
bool SplashController::packagedBundleFailed(const GameLoader& loader) const {
    auto failed = [&loader](Cat category, bool started) {
        if (!started)
            return false;
        const Status status = loader.loadStatus(GameLoaderConstants::getAssetGroupName(category));
        return status == Status::k_eNotLoaded || status == Status::k_ePartiallyLoaded;
    };
    return failed(Cat::k_eCommonAssets, commonStarted_) || failed(Cat::k_eRummyAssets, rummyStarted_);
}

void SplashController::showBundleFailure() {
    // Set first, so that update, which tests it on every frame, raises the failure once even when
    // no popup can be made.
    bundleFailureShown_ = true;
    CommonUtility::setErrorLog(std::string(CLASSNAME) + " : a packaged bundle failed to load");
    if (parts_.loadingMessagesTxt)
        parts_.loadingMessagesTxt->setText(LoaderExceptionHandlers::kGameAssetsFailedTitle);
    PopupLayer* layer = PopupLayer::Instance();
    // Without the common bundle there is no popup template: the splash's own text has to do.
    auto* popup = PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(
        layer ? layer->layer3() : nullptr, true);
    if (!popup)
        return;
    // With the close button off, the popup is left through its okay button, which quits the app if
    // a platform is set.
    popup->isShowClose(false);
    popup->setHeaderText(LoaderExceptionHandlers::kGameAssetsFailedTitle);
    popup->initNormalPopup(
        LoaderExceptionHandlers::kGameAssetsDownloadFailedErrMsg,
        [] {
            if (engine::Platform* platform = services().platform)
                platform->quit();
        },
        LoaderExceptionHandlers::kOkay);
}

void SplashController::progressUpdate(Action actionType, float x) {
    if (actionType == Action::k_eDownloading)
        return;
    // With x = 0.6 the common bundle gives 0.3 + 0.5 * 0 = 0.3, and the rummy bundle gives 0.3 +
    // 0.5 * 1 = 0.8. The same value sets the fill, the star position and the message, which keeps
    // them in step.
    const float p = x * 0.5f + stepProgress_ * static_cast<float>(completedLoadingStep_);
    if (parts_.progressFillImg)
        parts_.progressFillImg->setFillAmount(p);
    xpos_ = p * kBarWidth;
    if (parts_.LoadingStars)
        parts_.LoadingStars->setLocalPosition({xpos_, 0, 0});
    if (parts_.loadingTxt)
        parts_.loadingTxt->setText("Loading");
    if (!loadingYoyo_)
        stopLoadingTip();
    updateLoadingMessage(p);
}

// Takes a fraction from 0 to 1 and picks the text by percent: 0.3 becomes 30 and gives the second
// text, 1 becomes 100 and gives the last. Zero gives an empty string.
std::string SplashController::loadingMessage(float percentVal) {
    const float percent = percentVal * 100;
    if (percent > 0 && percent <= 20)
        return appLoadingTexts[0];
    if (percent >= 21 && percent <= 40)
        return appLoadingTexts[1];
    if (percent >= 41 && percent <= 60)
        return appLoadingTexts[2];
    if (percent >= 61 && percent <= 80)
        return appLoadingTexts[3];
    if (percent >= 81 && percent <= 90)
        return appLoadingTexts[4];
    if (percent >= 91 && percent <= 100)
        return appLoadingTexts[5];
    return "";
}

void SplashController::updateLoadingMessage(float percentVal) {
    stopLoadingTip();
    const std::string message = loadingMessage(percentVal);
    CommonUtility::setDebugLog("updateLoadingMessage : percentVal = " + std::to_string(percentVal) +
                               " : percent = " + std::to_string(percentVal * 100) +
                               " : msgToShow = " + message);
    if (parts_.loadingMessagesTxt)
        parts_.loadingMessagesTxt->setText(message);
}

// The two pulses exclude each other here: the progress text's fade is killed before the tip's
// begins. A tip fade already running is kept, so repeated calls change the text without restarting
// the pulse.
void SplashController::playLoadingTip(const std::string& tip) {
    if (parts_.loadingTipTxt)
        parts_.loadingTipTxt->setText(tip);
    if (loadingYoyo_)
        loadingYoyo_.kill(true);
    loadingYoyo_ = {};
    if (!loadingTip_)
        startYoyo(loadingTip_, parts_.loadingTipTxt.get());
}

void SplashController::stopLoadingTip() {
    if (parts_.loadingTipTxt)
        parts_.loadingTipTxt->setText("");
    if (loadingTip_)
        loadingTip_.kill(true);
    // The handle is emptied as well as killed, because playLoadingTip starts a new fade only when
    // it tests false.
    loadingTip_ = {};
}

void SplashController::showLoadingContainer() {
    containerHidden_ = false;
    if (parts_.loadingContainerImg)
        parts_.loadingContainerImg->setActive(true);
    if (parts_.progressFillImg)
        parts_.progressFillImg->setFillAmount(0);
    xpos_ = 0;
    if (parts_.LoadingStars)
        parts_.LoadingStars->setLocalPosition({0, 0, 0});
}

void SplashController::hideLoadingContainer() {
    // update calls this on every frame once login is complete; the flag limits the work to the
    // first call, and showLoadingContainer clears it again.
    if (containerHidden_)
        return;
    containerHidden_ = true;
    if (engine::Node* container = parts_.loadingContainerImg.get()) {
        if (auto* image = container->getComponent<engine::Image>())
            engine().tweens().fade(static_cast<engine::ColorTarget&>(*image), 0, 1);
        if (parts_.progressFillImg)
            engine().tweens().fade(static_cast<engine::ColorTarget&>(*parts_.progressFillImg), 0, 1);
        container->setActive(false);
    }
    if (loadingYoyo_)
        loadingYoyo_.kill(true);
    loadingYoyo_ = {};
}

void SplashController::updateConnectingMessage() {
    stopLoadingTip();
    CommonUtility::setDebugLog("updateConnectingMessage : _connectingMsgToDisplay = " +
                               connectingMsgToDisplay());
    // The text is read afresh on each call, so a change made through setConnectingMsgToDisplay
    // appears on the next frame that still waits for login.
    if (parts_.loadingMessagesTxt)
        parts_.loadingMessagesTxt->setText(connectingMsgToDisplay());
}

void SplashController::onSceneLoad(const Dictionary& loadData) {
    ParentController::onSceneLoad(loadData);
    if (BaseController* base = BaseController::Instance())
        base->initializeGame();
    if (services().trackData)
        services().trackData({{"name", "LoadingAssetsFired"}}, "/cf");
    // The service hooks may be unset, so each is tested before its call. A launch counts as coming
    // from a notification only if the hook exists and says so; otherwise the tracking entry
    // carries an empty source and reference.
    const bool fromNotification = services().isNotifLaunch && services().isNotifLaunch();
    const std::string reference = fromNotification && services().notifRef ? services().notifRef() : "";
    services().track({fromNotification ? "PushNotifications" : "", reference, DeviceData::instance().deviceID,
                      "AppLaunch", ""});
    // Both stored flags go back to false at every load of this scene, so a value left by an
    // earlier run does not carry over.
    LocalStorageUtility::storeLocally(NameConstants::DIRECT_QZLOBBY, false);
    LocalStorageUtility::storeLocally(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, false);
}

void SplashController::update(float dt) {
    baseUpdate(dt);
    GameLoader* loader = GameLoader::Instance();
    const bool commonLoaded = loader && loader->HasCommonAssetsLoaded();
    // Login is not looked at until the common bundle is in. The rummy bundle is not waited for, so
    // its progress reports can still arrive during the login phase.
    if (!commonLoaded) {
        if (loader && !bundleFailureShown_ && packagedBundleFailed(*loader))
            showBundleFailure();
        return;
    }
    if (services().isLoginComplete && services().isLoginComplete()) {
        hideLoadingContainer();
        // Hiding the container does not reach the tip, which is a child of the panel, so it is
        // cleared separately.
        stopLoadingTip();
        return;
    }
    playLoadingTip("Logging in...");
    updateConnectingMessage();
}

}  // namespace shell
