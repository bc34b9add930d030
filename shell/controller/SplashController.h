#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/controller/ParentController.h"

namespace engine {
class Engine;
class Image;
class Node;
class Text;
}  // namespace engine

namespace shell {

class GameLoader;

// The splash scene's controller: measures the design size, loads the packaged common and rummy
// bundles behind a progress bar, runs the game initialisation once its scene has loaded, and
// while the login runs shows the login's progress text.
class SplashController : public ParentController {
  public:
    struct Parts {
        engine::Ref<engine::Node> panel, loadingContainerImg, LoadingStars;
        engine::Ref<engine::Image> progressFillImg;
        engine::Ref<engine::Text> loadingTipTxt, progressLoadingTxt, loadingMessagesTxt, loadingTxt;
    };

    static constexpr const char* kProgressLoadingTextFormat = "{0:#.}%";
    static constexpr const char* kLoadingLabel = "Loading";
    static constexpr const char* kDownloadingLabel = "Downloading";
    static constexpr int kLoadingSteps = 2;
    static constexpr float kBarWidth = 324;
    static constexpr std::array<const char*, 6> appLoadingTexts = {
        "Shuffling Cards", "Adding Awesomeness",        "Preparing Your Tables",
        "Stacking Chips",  "Connecting to our servers", "Validating your login"};

    explicit SplashController(Parts parts) : ParentController("SplashController"), parts_(std::move(parts)) {}

    // The splash scene: a full-screen panel with the bar, its texts and the stars.
    static void build(engine::Engine& engine);

    void onSceneLoad(const Dictionary& loadData) override;

    void playLoadingTip(const std::string& tip);
    void stopLoadingTip();
    void showLoadingContainer();
    void hideLoadingContainer();
    void progressUpdate(GameLoaderConstants::ProgressActionType actionType, float x);
    void updateLoadingMessage(float percentVal);
    void updateConnectingMessage();
    void onCommonAssetsLoaded();
    // The message for a share of the bar (0 to 1).
    static std::string loadingMessage(float percentVal);

    const Parts& parts() const { return parts_; }
    int32_t completedLoadingStep() const { return completedLoadingStep_; }

  protected:
    void start() override;
    void update(float dt) override;

  private:
    void startYoyo(engine::TweenHandle& handle, engine::Text* text);
    // A packaged bundle that failed or loaded only in part: the common assets will never count
    // as loaded, so the player is told and can only leave.
    bool packagedBundleFailed(const GameLoader& loader) const;
    void showBundleFailure();

    Parts parts_;
    int32_t completedLoadingStep_ = 0;
    float stepProgress_ = 0.5f;
    engine::TweenHandle loadingYoyo_;
    engine::TweenHandle loadingTip_;
    float xpos_ = 0;
    bool containerHidden_ = false;
    bool commonStarted_ = false;
    bool rummyStarted_ = false;
    bool bundleFailureShown_ = false;
};

}  // namespace shell
