#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "lobby/widgets/TemplateStakes.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class HorizontalLayout;
}

namespace lobby {

class StakeButton;

// The stake row popup: the no-limit boots of teen patti and the minimum stakes of bet rummy.
// Which templates the player may take comes from the server's list, else from the chips.
class NoLimit_BootSel : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "NoLimit_BootSel";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Lobby/NoLimitBootGroup";
    static constexpr int kStakeButtons = 5;

    struct Parts {
        std::vector<engine::Ref<StakeButton>> stakeButtons;
        engine::Ref<engine::HorizontalLayout> layoutGroup;
    };

    explicit NoLimit_BootSel(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setNoLimitContent(const TemplateStakes::List& templateList,
                           const std::optional<std::vector<int32_t>>& eligibleList,
                           const std::string& headerText, int32_t megaBonusTemplate);
    void clearAllButtons();
    void popupClosed(CloseType closeType) override;
    void onCloseComplete() override;

    // The tracking text of the last fill ("101,102d,"), which the teen patti lobby keeps.
    const std::string& noLimitTemplateValStr() const { return trackingText_; }
    const Parts& parts() const { return parts_; }
    // The close-type value of the bet-rummy close event; none for types it does not count.
    static std::optional<std::string> closeValue(CloseType closeType);

  private:
    Parts parts_;
    std::string trackingText_;
};

}  // namespace lobby
