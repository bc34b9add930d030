#pragma once

#include <optional>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class MobileVerificationOTPConfig;
}
namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace login {

// The one-time-password popup of the mobile-number verification: verify the password the text
// message brought, or ask for it again. It stays marked open across restarts until it is closed
// with its close button or the verification succeeds.
class OtpPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "OtpPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/OtpPopup";

    struct Parts {
        engine::Ref<engine::Text> txtTitle, txtSendOtp, txtResend;
        engine::Ref<engine::InputField> inputOTP;
        engine::Ref<engine::Button> verifyButton, resendButton;
    };

    explicit OtpPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::MobileVerificationOTPConfig& config);
    void showPopup(float autoCloseInSeconds = 0) override;
    void setIsPopupOpen(bool open);
    bool isPopupOpen() const { return isPopupOpen_; }
    void verifyButtonClick();
    void resendButtonClick();
    void popupClosed(CloseType closeType) override;

    // The password a text gives: blanks around it trimmed; none when that leaves nothing or no
    // 32-bit integer.
    static std::optional<int32_t> readOtp(const std::string& text);

    const Parts& parts() const { return parts_; }

  private:
    void track(const std::string& name) const;

    Parts parts_;
    bool isPopupOpen_ = false;
};

}  // namespace login
