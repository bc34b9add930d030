#pragma once

#include <cstdint>

namespace login {

// The verification request's kinds, as the request's verificationType.
enum class MobileVerificationType : int32_t {
    MOBILE_NUMBER_VALIDATION = 1,
    OTP_VALIDATION = 2,
    SEND_OTP = 3,
    RESEND_OTP = 4,
};

// The mobile-number verification under way, shared by its two popups and the lobby. The three
// preference keys keep an open one-time-password popup across restarts.
class NumberData {
  public:
    static constexpr const char* IS_OTP_POPUP_OPEN = "isOtpPopupOpen";
    static constexpr const char* OTP_PHONE_NUMBER = "otpPhoneNumber";
    static constexpr const char* OTP_IS_CHECKED = "OtpisChecked";

    static inline int64_t phoneNumber = 0;
    static inline bool isChecked = false;
    // Where the player is, for tracking: 1 main lobby, 2 teen patti, 3 rummy lobby, 4 poker lobby.
    static inline int32_t popupLocation = 0;
    static inline MobileVerificationType mobileVerificationType =
        MobileVerificationType::MOBILE_NUMBER_VALIDATION;

    static void clearData() {
        phoneNumber = 0;
        isChecked = false;
        popupLocation = 0;
        mobileVerificationType = MobileVerificationType::MOBILE_NUMBER_VALIDATION;
    }
};

}  // namespace login
