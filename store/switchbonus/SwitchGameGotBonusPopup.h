#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace store {

// The switch bonus credited at the new table: the current game's chip and the chips added.
class SwitchGameGotBonusPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "SwitchGameGotBonusPopup";

    struct Parts {
        engine::Ref<engine::Image> chip;
        engine::Ref<engine::Text> chipAmount;
    };

    explicit SwitchGameGotBonusPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // The header follows the game being played, not the message's game; its text is not shown.
    void setData(int64_t reward, const std::string& popupTxt);
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }

  private:
    void setGameSpecificChip();

    Parts parts_;
};

}  // namespace store
