/*
 * Carries the mobile-number verification through its number popup and its password popup, driven
 * by server messages, a lobby's scene load and the app's resume. The incoming messages pass the
 * feature switch before a popup is touched. The state shared between the steps sits outside this
 * class: NumberData holds the number in progress, GameData the last server messages, and the
 * preferences remember a password popup left open. A final response tells its failure cases apart
 * by whether the number popup is showing, so the order in which popups are hidden matters.
 */
#include "login/flow/MobileVerificationFlow.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scheduler.h"
#include "login/flow/NumberData.h"
#include "login/scene/NumberFetchingPopupScript.h"
#include "login/scene/OtpPopup.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationRequest.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"

namespace login {

namespace {
namespace CM = CommonMessage;
// The verification kind that asks again for the password of a number still open.
constexpr int32_t kResendForOpenNumber = 3;

// Looked up on each use, so no reference is kept here.
shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// For callers about to show the popup; the result can be null, so each one checks it. A missing
// popup layer passes a null parent.
template <class T>
T* popup() {
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    return shell::PrefabInstantiator::Instance().getLoadedPrefab<T>(layer ? layer->layer3() : nullptr, false);
}

// For callers that only query or hide a popup. The dynamic_cast yields null both when there is no
// live instance and when the instance is of another type.
template <class T>
T* livePopup() {
    return dynamic_cast<T*>(shell::PrefabInstantiator::Instance().liveInstance(T::CLASSNAME));
}

// The result events carry the number itself: the collector counts verifications by it. It goes
// only to the collector, never to a log line.
void trackResult(const std::string& name, int64_t bonusAmt) {
    // The values are positional: location, bonus, verification kind, event name, number. From the
    // main lobby (1), with a bonus of 500 and the kind OTP_VALIDATION, the first four are "1",
    // "500", "2" and "BonusPopupSeen".
    services().track({std::to_string(NumberData::popupLocation), std::to_string(bonusAmt),
                      std::to_string(static_cast<int32_t>(NumberData::mobileVerificationType)), name,
                      std::to_string(NumberData::phoneNumber)});
}
}  // namespace

bool MobileVerificationFlow::isEnabled() {
    // Until the feature message is stored the pointer is empty, which counts as switched off.
    const auto features = shell::GameData::instance().getSocketMessage<CM::ABFeatures>();
    return features && features->mobileVerificationEnabled;
}

void MobileVerificationFlow::showNumberChangePopUp(const CM::MobileVerificationPopup& message) {
    if (!isEnabled())
        return;
    if (NumberFetchingPopupScript* number = popup<NumberFetchingPopupScript>()) {
        number->setData(message);
        number->showPopup();
    }
    shell::GamePlayUtils::playButtonClickSound();
}

void MobileVerificationFlow::showOtpPopup(const CM::MobileVerificationOTPConfig& config) {
    if (!isEnabled())
        return;
    // The number popup has to be hidden by now: a later failed response would otherwise be taken
    // for a rejected number instead of a wrong password.
    if (NumberFetchingPopupScript* number = livePopup<NumberFetchingPopupScript>();
        number && number->isShown())
        number->HidePopupWithoutAnim();
    if (OtpPopup* otp = popup<OtpPopup>()) {
        otp->setData(config);
        otp->showPopup();
    }
}

void MobileVerificationFlow::showMobileVerificationBonusPopup(const CM::MobileVerificationResponse& response,
                                                              const std::function<void(int64_t)>& showBonus) {
    if (!isEnabled())
        return;
    NumberFetchingPopupScript* number = livePopup<NumberFetchingPopupScript>();
    // A refusal while the number popup is up concerns the number itself. This test must precede
    // the general refusal below, which would otherwise report a wrong password. The popups stay
    // open in both cases, and only the wrong password is tracked.
    if (number && number->isShown() && !response.eligibilityStatus) {
        services().toast("Mobile number already exists!");
        return;
    }
    if (!response.eligibilityStatus) {
        services().toast("Invalid OTP!");
        trackResult("InvalidOtpSeen", response.bonusAmt);
        return;
    }
    // Done: nothing is to reopen the number popup once the password popup closes.
    shell::GameData::instance().removeSocketMessage<CM::MobileVerificationPopup>();
    if (number && number->isShown())
        number->HidePopupWithoutAnim();
    if (OtpPopup* otp = livePopup<OtpPopup>()) {
        // Reset outside the isShown check, so that a live but hidden popup is also marked as
        // closed.
        otp->setIsPopupOpen(false);
        if (otp->isShown())
            otp->HidePopupWithoutAnim();
    }
    if (showBonus)
        showBonus(response.bonusAmt);
    trackResult("BonusPopupSeen", response.bonusAmt);
}

void MobileVerificationFlow::onLobbySceneLoad(shell::ParentController& lobby) {
    // The callback captures nothing and reads the preferences when it runs, so a popup closed
    // during the delay is judged by its state at that moment.
    lobby.engine().scheduler().invoke(lobby, "mobileVerificationOnLoad", kLobbyLoadDelay, [] {
        const engine::Prefs* prefs = shell::LocalStorageUtility::attached();
        if (!prefs || prefs->getInt(NumberData::IS_OTP_POPUP_OPEN) != 1)
            return;
        const std::string stored = prefs->getString(NumberData::OTP_PHONE_NUMBER);
        int64_t phone = 0;
        // from_chars throws nothing and stops at the first character that is not a digit: "12345
        // 6" gives 12345. Where no number can be read, phone keeps its 0.
        std::from_chars(stored.data(), stored.data() + stored.size(), phone);
        // NumberData starts empty after a restart, so the number and the check box are put back
        // before the request; result tracking reads the number from there.
        NumberData::phoneNumber = phone;
        NumberData::isChecked = prefs->getInt(NumberData::OTP_IS_CHECKED) == 1;
        CM::MobileVerificationRequest request;
        request.phoneNumber = phone;
        request.checkBoxStatus = NumberData::isChecked;
        request.verificationType = kResendForOpenNumber;
        // The server's answer, the password configuration, opens the popup with its texts.
        if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
            dispatcher->sendMessage(request);
    });
}

// Unlike the scene load, this sends no request: the popup is shown from the configuration already
// stored.
void MobileVerificationFlow::onAppResume() {
    const engine::Prefs* prefs = shell::LocalStorageUtility::attached();
    if (prefs && prefs->getInt(NumberData::IS_OTP_POPUP_OPEN) == 1)
        showOtpPopupAgain();
}

void MobileVerificationFlow::showOtpPopupAgain() {
    if (!isEnabled())
        return;
    // A popup already on screen is left alone, so its data is not set a second time.
    OtpPopup* otp = popup<OtpPopup>();
    if (!otp || otp->isShown())
        return;
    if (const auto config = shell::GameData::instance().getSocketMessage<CM::MobileVerificationOTPConfig>())
        otp->setData(*config);
    otp->showPopup();
}

// Goes through the normal way in, so the feature switch and the click sound apply here too.
void MobileVerificationFlow::reopenNumberPopup() {
    if (const auto stored = shell::GameData::instance().getSocketMessage<CM::MobileVerificationPopup>())
        showNumberChangePopUp(*stored);
}

}  // namespace login
