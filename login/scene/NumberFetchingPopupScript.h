#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace engine

namespace login {

// The number-entry popup of the mobile-number verification: the server's texts and picture, the
// number input and the special-offer consent box; sending asks the server for a one-time password.
class NumberFetchingPopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "NumberFetchingPopupScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/NumberFetchingPopup";
    // Setting: the host of promotion images, with its scheme.
    static inline std::string PROMOTION_IMAGE_HOST = "https://assets.kestova.example";

    struct Parts {
        engine::Ref<engine::Text> txtSendOtp, txtCheckBox;
        engine::Ref<engine::InputField> inputMobileNumber;
        engine::Ref<engine::Toggle> toggleSpecialOffer;
        engine::Ref<engine::Button> sendButton;
        engine::Ref<engine::Image> background;
    };

    explicit NumberFetchingPopupScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::MobileVerificationPopup& popup);
    void sendButtonClick();
    void popupClosed(CloseType closeType) override;

    // A ten-digit number whose first digit is 6 to 9; none when the text is not an integer at all.
    struct Number {
        int64_t value = 0;
        bool valid = false;
    };
    static std::optional<Number> readNumber(const std::string& text);

    const Parts& parts() const { return parts_; }

  private:
    void track(const std::string& name, const std::string& st2, const std::string& st3,
               const std::string& value) const;
    std::string popupTag() const;
    std::string offerTag() const;

    Parts parts_;
    std::optional<CommonMessage::MobileVerificationPopup> mobileVerificationPopup_;
    // The picture asked for last: an earlier one arriving late is dropped.
    std::string imageURL_;
};

}  // namespace login
