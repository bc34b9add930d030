#pragma once

#include "engine/Object.h"
#include "shell/game/SwitchTableDetailCommon.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace store {

// The offer of the table the player switched to: the bonus for playing it, when there is one,
// and the game and boot it is for.
class SwitchGameBonusPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "SwitchGameBonusPopup";

    struct Layout {
        engine::Ref<engine::Node> group, chipFrame;
        engine::Ref<engine::Text> gameTypeText, chipAmountText;
        engine::Ref<engine::Image> chipImg, gameIcon;
    };
    struct Parts {
        Layout withBonus, withoutBonus;
        engine::Ref<engine::Text> bonusText, gameTypeWithoutBoot;
        engine::Ref<engine::Image> bonusChip;
    };

    explicit SwitchGameBonusPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void SetData(const shell::SwitchTableDetailCommon& offer);
    bool isBonusGiven() const { return isBonusGiven_; }
    const Parts& parts() const { return parts_; }

  private:
    void setGameSpecificChip();

    Parts parts_;
    bool isBonusGiven_ = false;
};

}  // namespace store
