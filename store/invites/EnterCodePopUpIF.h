#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine

namespace store {

// Where the player types a friend's referral code; the server judges it.
class EnterCodePopUpIF : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "EnterCodePopUpIF";

    struct Parts {
        engine::Ref<engine::InputField> codeInputField;
    };

    explicit EnterCodePopUpIF(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void OnUpdateText(const std::string& text) { codeEntered_ = text; }
    void OnEnterClicked();
    // A code was accepted: this popup goes and the invite popup shows the code as claimed.
    void ClearClaimRefBonus();

    void popupClosed(CloseType closeType) override;

  private:
    void clearField();

    Parts parts_;
    std::string codeEntered_;
};

}  // namespace store
