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

namespace lobby {

// The switch-game offer in a lobby: up to three other games, each with its stake and reward.
// Tapping one opens that game's lobby at once, which goes on to a table of the offered stake;
// no leave request goes out, since the player sits at no table.
class SwithLobbyPopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "SwithLobbyPopupScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/SwitchLobbyGrp";
    // The template root\'s name, under its parent.
    static constexpr const char* kNodeName = "SwitchLobbyGrp";
    static constexpr std::size_t kOptions = 3;
    static constexpr std::array<const char*, 3> gameName{"TEEN PATTI", "RUMMY", "POKER"};

    // One option button.
    struct OptionButton {
        engine::Ref<engine::Button> bgBtn;
        engine::Ref<engine::Text> gameName, batchText, bonusText, gameText;
        engine::Ref<engine::Node> batchObj, bounsObj;
        engine::Ref<engine::Image> gameChips, gameImg;
        int32_t itemCount = 0;
    };
    struct Parts {
        std::array<OptionButton, kOptions> switchLobbyObj;
        engine::Ref<engine::Text> popupTitle;
    };

    explicit SwithLobbyPopupScript(Parts parts) : parts_(std::move(parts)) {}
    static SwithLobbyPopupScript& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static SwithLobbyPopupScript& on(engine::Node& popupLayer);

    void setSwitchPopResData(const shell::SwitchPopUpResponseCommon& offer);
    void methSwitchPopRes(std::size_t i, std::size_t g, const std::string& target, int64_t targetGameLim,
                          int64_t reward);
    void trackSwitchPopupMax();
    // Option i tapped.
    void btnClicked(std::size_t i);
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
};

}  // namespace lobby
