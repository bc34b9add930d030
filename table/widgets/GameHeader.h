#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
}  // namespace engine

namespace table {

// The strip of buttons across the top of every table: back menu, settings, help, store, the
// rummy score board and free chips, with a sale mark on the store button. One per table scene.
class GameHeader : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "GameHeader";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Game/GameHeader";
    // The template root\'s name, under its parent.
    static constexpr const char* kNodeName = "GameHeader";
    static constexpr float kHeight = 90;
    static constexpr float kSaleDelaySeconds = 1;

    struct Parts {
        engine::Ref<engine::Button> resultButton, settingsButton, backMenuButton, buyButton, infoButton;
        engine::Ref<engine::Image> buyButtonImg;
        engine::Ref<engine::Animator> saleAnim;
        engine::Ref<engine::Node> saleAnimObj, freeChipsButton;
    };

    explicit GameHeader(Parts parts) : parts_(std::move(parts)) {}
    // The template: builds the header under root and binds its buttons.
    static GameHeader& build(engine::Node& root);
    static GameHeader& create(engine::Node& parent);
    static GameHeader* Instance() { return instance_.get(); }

    void onBackMenuBtnClick();
    void onSettingsBtnClick();
    void onInfoBtnClick();
    void onBuyBtnClick();
    void onResultBtnClick();
    // The scene's free-chips action: the invite popup, as from the lobbies.
    void onFreeChipsBtnClick();
    void showFreeChipsBtn();
    void showResultWindowButton(bool visible);

    engine::Button* SettingsButton() const { return parts_.settingsButton.get(); }
    engine::Button* ResultButton() const { return parts_.resultButton.get(); }
    engine::Button* BackMenuButton() const { return parts_.backMenuButton.get(); }
    engine::Button* BuyButton() const { return parts_.buyButton.get(); }
    engine::Button* InfoButton() const { return parts_.infoButton.get(); }
    const Parts& parts() const { return parts_; }

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void onAnimStart();

    Parts parts_;
    static inline engine::Ref<GameHeader> instance_;
};

}  // namespace table
