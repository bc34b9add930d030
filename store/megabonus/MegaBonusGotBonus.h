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

// The mega bonus collected: the game's chip and the chips credited, with chips flying to the
// player's balance where the scene shows one.
class MegaBonusGotBonus : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "MegaBonusGotBonus";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/MegaBonusGotBonusPopup";
    static constexpr float kFlightDelaySeconds = 0.5f;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kCollectSoundDelaySeconds = 0.6f;

    struct Parts {
        engine::Ref<engine::Image> chip;
        engine::Ref<engine::Text> chipAmount;
    };

    explicit MegaBonusGotBonus(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    // The one popup on popup layer 2: a lobby shows it at (0, -80) for 10 s, a table at (0, 0)
    // for 5 s.
    static void showFor(int32_t gameid, int64_t reward);

    void setData(int32_t gameid, int64_t reward);
    void showPopup(float autoCloseInSeconds = 0) override;
    void OnOkClicked();
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }

  private:
    void flyChips();
    // Sent only while a challenge is stored: the claim removes it as the popup opens.
    void track(const std::string& name, const std::string& suffix) const;
    // Where the events say the popup showed: "0" the main lobby, "2" a challenge game's table,
    // "1" anywhere else.
    static std::string place(int32_t scene);

    Parts parts_;
};

}  // namespace store
