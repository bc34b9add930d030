#pragma once

#include <cstdint>
#include <functional>

namespace CommonMessage {
class MobileVerificationOTPConfig;
class MobileVerificationPopup;
class MobileVerificationResponse;
}  // namespace CommonMessage
namespace shell {
class ParentController;
}

namespace login {

// The lobby's side of the mobile-number verification: the lobby controllers hand it the three
// server messages, their scene load and their resume. It acts only while the server's feature
// switch for the verification is on.
class MobileVerificationFlow {
  public:
    static constexpr float kLobbyLoadDelay = 1.0f;

    static bool isEnabled();
    static void showNumberChangePopUp(const CommonMessage::MobileVerificationPopup& popup);
    static void showOtpPopup(const CommonMessage::MobileVerificationOTPConfig& config);
    // A verified number closes both popups and shows the bonus through showBonus (the lobby's bonus
    // window) with its chips.
    static void showMobileVerificationBonusPopup(const CommonMessage::MobileVerificationResponse& response,
                                                 const std::function<void(int64_t chips)>& showBonus);
    // A second after a lobby scene loads, a one-time-password request left open is sent again
    // for the stored number; the server's answer shows its popup again.
    // Where the popup was opened from stays as the way into the lobby set it.
    static void onLobbySceneLoad(shell::ParentController& lobby);
    // Back from the background on a lobby: the popup left open is shown again.
    static void onAppResume();
    // The number popup again, when the server's request for a number is stored.
    static void reopenNumberPopup();

  private:
    static void showOtpPopupAgain();
};

}  // namespace login
