#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace shell {

// The persistent popup canvas: three popup layers (layer 3 drawn above 2 above 1), the busy
// cursor that swallows input, the asset-loading overlay and the game-switch overlay.
//
// The busy cursor shows a turning ring while it waits. It never waits for the server longer than
// the answer budget: a request the server never answers would otherwise lock the client for good,
// so past the budget the cursor goes and a toast says the server did not answer. While the
// platform's purchase dialog is open the client waits for the player and the store, not the
// server: the cursor then stays until the purchase ends.
class PopupLayer : public engine::Component {
  public:
    struct Parts {
        engine::Ref<engine::Node> layer1, layer2, layer3, busyCursorLayer, assetLoadingLayer, canvas,
            switchGameObj;
        engine::Ref<engine::Text> busyText;
        engine::Ref<engine::Node> busySpinner;
    };

    static constexpr float kBusyCursorWidth = 1500;
    static constexpr float kBusyCursorHeight = 1000;
    static constexpr float kSpinnerSize = 96;
    static constexpr const char* kNoAnswerToast = "The server did not answer";

    explicit PopupLayer(Parts parts) : parts_(std::move(parts)) {}

    // Builds the canvas as a root kept across scene loads and returns its layer component.
    static PopupLayer& create(engine::Engine& engine);
    static PopupLayer* Instance() { return instance_.get(); }

    engine::Node* layer1() const { return parts_.layer1.get(); }
    engine::Node* layer2() const { return parts_.layer2.get(); }
    engine::Node* layer3() const { return parts_.layer3.get(); }
    // 1 to 3; anything else gives layer 3, the top.
    engine::Node* layer(int number) const;
    engine::Node* assetLoadingLayer() const { return parts_.assetLoadingLayer.get(); }
    engine::Node* switchGameObj() const { return parts_.switchGameObj.get(); }
    engine::Node* canvas() const { return parts_.canvas.get(); }

    // On: brings the busy cursor to the front, waiting for the server. Either way the busy text is
    // emptied.
    void enableBusyCursor(bool on);
    // On: the shown cursor waits for the platform's purchase dialog, with no time-out. Off: it waits
    // for the server again, with the whole budget from now.
    void waitForPlatform(bool on);
    bool hasBusyCursor() const;
    std::string BusyMessage() const;
    void setBusyMessage(std::string message);
    // How long the busy cursor waits for an answer; 0 or less waits for good.
    void setAnswerBudget(double seconds) { answerBudget_ = seconds; }
    double answerBudget() const { return answerBudget_; }
    void enableAssetLoading(bool on);
    bool isAssetLoadingShown() const;

  protected:
    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

  private:
    Parts parts_;
    double answerBudget_ = 15;
    double busyFor_ = 0;
    bool waitsForPlatform_ = false;
    static inline engine::Ref<PopupLayer> instance_;
};

}  // namespace shell
