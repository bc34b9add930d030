#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "shell/game/SwitchPopUpResponseCommon.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace table {

// The in-table switch-game offer: the server's text above up to three options, each naming a
// game, a stake and a reward. Tapping one leaves the table for that game.
class SwitchPopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "SwitchPopupScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/SwitchGameGrp";
    // The template root\'s name, under its parent.
    static constexpr const char* kNodeName = "SwitchGameGrp";
    static constexpr std::size_t kOptions = 3;
    static constexpr float kWidth = 453;
    static constexpr float kRowHeight = 166;

    // One option button (the option's index is its place in the popup).
    struct OptionButton {
        engine::Ref<engine::Button> buttonBgImg;
        engine::Ref<engine::Node> bonusTag;
        engine::Ref<engine::Text> bonusTxt, tableType, gameChips, gameName;
        engine::Ref<engine::Image> bonuschipsImg, gameChipsImg, buttonTextImg;
        int32_t itemCount = 0;
    };
    struct Parts {
        std::array<OptionButton, kOptions> switchGameObj;
        engine::Ref<engine::Text> contentTxt;
    };

    explicit SwitchPopupScript(Parts parts) : parts_(std::move(parts)) {}
    static SwitchPopupScript& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static SwitchPopupScript& on(engine::Node& popupLayer);

    // First among its siblings, so other popups draw over it.
    void MakePopupBehindOfAll();
    void setSwitchPopResData(const shell::SwitchPopUpResponseCommon& offer);
    void methSwitchPopRes(std::size_t i, std::size_t g, const std::string& target, int64_t targetGameLim,
                          int64_t reward);
    // Option i tapped.
    void btnClicked(std::size_t i);
    // Hidden by the table (the next game starts): reported as an automatic close.
    void HidepopupExternal_tracking();
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
};

}  // namespace table
