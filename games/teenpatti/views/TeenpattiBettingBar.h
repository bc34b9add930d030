#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "games/teenpatti/model/TeenpattiBarModel.h"
#include "table/widgets/BettingBar.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// The teen patti betting bar drawn at the bottom edge: Pack, Blind/Chaal, Show and Side Show with
// their check boxes and spinners, the minus/stake/plus group, and the information bar with the
// table's limits in place of the buttons while the player watches. What shows and what is sent
// is the model's; this draws it and hands each action to `send`.
class TeenpattiBettingBar : public table::BettingBar {
  public:
    using Model = TeenpattiBarModel;
    static constexpr const char* kName = "BottomBarGamePlayButtons";
    static constexpr float kWaitForLoadAnim = 2.0f;
    static constexpr float kTickShowDelay = 0.1f;
    // The bar's row on the table.
    static constexpr float kRowY = -315;

    // Builds the bar on the layer; the returned object is what the table controller drives.
    static std::unique_ptr<BottomBarGamePlayButtons> create(engine::Node& layer);

    Model& model() { return model_; }
    const Model& model() const { return model_; }

    // Hands the action to the sender, then draws.
    void carryOut(const std::optional<Model::Action>& action);
    void pressButton(Model::Button button);
    void pressStake(bool plus);
    // The server took the action of this button ("pack", "chal", "blind", "show", "sideshow").
    void serverResponse(const std::string& pressedButton);
    // Every new state starts without a button waiting for the server.
    void hideSpinners();
    void setLimits(int64_t chaalLimit, int64_t potLimit, int64_t ante);
    void showNextGameMessage(bool show);
    // Redraws everything from the model.
    void draw();

    std::function<void(const Model::Action&)> send;
    // A box ticked or unticked out of turn, by the button's short id.
    std::function<void(const std::string& buttonId, bool selected)> checkBoxChanged;
    // The force side-show button goes with the bar's states: off when only Pack is left, on when
    // a side-show turn starts.
    std::function<void(bool show)> forceSideShowButton;

  private:
    struct ActionButton {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Node> checkBox;
        engine::Ref<engine::Node> tick;
        engine::Ref<engine::Node> spinner;
        bool waiting = false;
    };

    void build();
    void drawButton(Model::Button which);
    void showSpinner(Model::Button which, bool visible);

    Model model_;
    std::array<ActionButton, Model::kButtons> buttons_;
    engine::Ref<engine::Node> container_;
    engine::Ref<engine::Node> group_;
    engine::Ref<engine::Button> plus_;
    engine::Ref<engine::Button> minus_;
    engine::Ref<engine::Text> stake_;
    engine::Ref<engine::Node> infoBar_;
    engine::Ref<engine::Text> maxBlind_;
    engine::Ref<engine::Text> maxChaal_;
    engine::Ref<engine::Text> boot_;
    engine::Ref<engine::Text> maxPot_;
    engine::Ref<engine::Node> nextGameMsg_;
};

}  // namespace teenpatti
