#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Button;
class Node;
}  // namespace engine

namespace table {

// The minimised try-other-games button at the table's edge: it wiggles after the player leaves
// a hand, asks the server for a switch offer when tapped, and slides out when the next game
// starts. The in-table offer opens from it and closes into it.
class SwitchGameMinScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "SwitchGameMinScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/SwitchGameMin";
    // The template root\'s name, under its parent.
    static constexpr const char* kNodeName = "SwitchGameMin";
    static constexpr float kSlideSeconds = 1;
    static constexpr float kOutX = 200;
    // At rest the whole button stands inside the window, a little way in from its right edge.
    static constexpr float kRestX = -93;

    SwitchGameMinScript(engine::Ref<engine::Button> switchGameBtn, engine::Ref<engine::Animator> anim)
        : switchGameBtn_(std::move(switchGameBtn)), anim_(std::move(anim)) {}
    static SwitchGameMinScript& build(engine::Node& root);
    // The one button under that layer, made on first use.
    static SwitchGameMinScript& on(engine::Node& layer);

    void PlayAnim(bool val);
    // A tap (isNotFromBtn false) while the button slid out does nothing.
    void onMinBtnClick(bool isNotFromBtn);
    void showTryOtherBtn(bool isShow);
    void ResetPosition();
    void hideBtn();

    bool IsClicked() const { return mIsClicked_; }
    void setIsClicked(bool v) { mIsClicked_ = v; }
    bool IsClickable() const { return mIsClickable_; }
    void setIsClickable(bool v) { mIsClickable_ = v; }
    engine::Button* switchGameBtn() const { return switchGameBtn_.get(); }

  private:
    void slideTo(float x);

    engine::Ref<engine::Button> switchGameBtn_;
    engine::Ref<engine::Animator> anim_;
    bool mIsClicked_ = false;
    bool mIsClickable_ = true;
};

}  // namespace table
