/*
 * Runs the password-entry popup: it reads the typed code, sends it for validation or asks for
 * another, and records in the preferences that the popup is open. The phone number and consent are
 * not held here but read from the static NumberData, which the number-entry popup fills before
 * this one is shown. showPopup saves both next to the open mark, and closing ends by calling
 * MobileVerificationFlow::reopenNumberPopup.
 */
#include "login/scene/OtpPopup.h"

#include <charconv>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "login/flow/MobileVerificationFlow.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationRequest.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"

namespace login {

namespace {
shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

void send(CommonMessage::MobileVerificationRequest& request) {
    // With no message handler the request is dropped without a word to the caller.
    if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
        dispatcher->sendMessage(request);
}

// These keys are the preference store's own, not the storage wrapper's.
engine::Prefs* prefs() {
    // May be null, so each user tests the result before writing.
    return shell::LocalStorageUtility::attached();
}
}  // namespace

void OtpPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts parts;
    parts.txtTitle = &WidgetBuilder::text(root, "TxtTitle", {0, 120}, {760, 80}, 32);
    engine::Node& inputNode = root.addChild("InputOTP");
    inputNode.setLocalPosition({0, 20, 0});
    inputNode.setSize({400, 80});
    engine::Text& label = WidgetBuilder::text(inputNode, "Text", {0, 0}, {380, 70}, 40);
    auto& input = inputNode.addComponent<engine::InputField>();
    input.setTextComponent(&label);
    // Ten characters can still exceed the 32-bit value readOtp parses into; 9999999999 is refused
    // there as out of range.
    input.setCharacterLimit(10);
    parts.inputOTP = &input;
    engine::Button& verify = WidgetBuilder::button(root, "VerifyButton", {-160, -130}, {280, 80}, "Verify");
    engine::Button& resend = WidgetBuilder::button(root, "ResendButton", {160, -130}, {280, 80}, "Resend OTP",
                                                   WidgetBuilder::kSecondaryButtonColor);
    parts.verifyButton = &verify;
    parts.resendButton = &resend;
    parts.txtSendOtp = WidgetBuilder::buttonLabel(verify);
    parts.txtResend = WidgetBuilder::buttonLabel(resend);
    auto& popup = root.addComponent<OtpPopup>(std::move(parts));
    popup.resizePopup(900, 460);
    // Both handlers keep a plain reference to the popup component, so neither button may fire
    // after it is destroyed.
    verify.clicked.connect([&popup] { popup.verifyButtonClick(); });
    resend.clicked.connect([&popup] { popup.resendButtonClick(); });
}

std::optional<int32_t> OtpPopup::readOtp(const std::string& text) {
    // Blanks around the entry are tolerated, blanks inside are not: " 4821 " gives 4821, while "48
    // 21" gives no value. Text made of blanks alone finds no first character and gives none.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    int32_t value = 0;
    const char* begin = text.data() + first;
    // One past the last kept character, as from_chars expects: in " 4821 " the digits sit at 1 to
    // 4, so the end is 5.
    const char* end = text.data() + last + 1;
    const auto [at, ec] = std::from_chars(begin, end, value);
    // Refuses a value that overflows as well as text left over after the digits.
    if (ec != std::errc() || at != end)
        return std::nullopt;
    return value;
}

void OtpPopup::track(const std::string& name) const {
    services().track({std::to_string(NumberData::popupLocation), "", "", name, ""});
}

void OtpPopup::setData(const CommonMessage::MobileVerificationOTPConfig& config) {
    if (engine::Text* t = parts_.txtTitle.get())
        t->setText(config.label.value_or(""));
    if (engine::Text* t = parts_.txtSendOtp.get())
        t->setText(config.ctaText.value_or(""));
    if (engine::Text* t = parts_.txtResend.get())
        t->setText(config.resendText.value_or(""));
    // Unlike the texts above, the title goes to the header of the base popup.
    setHeaderText(config.title.value_or(""));
    if (engine::InputField* input = parts_.inputOTP.get()) {
        // Clears the code typed for an earlier password when the popup is used again.
        input->setTextWithoutNotify("");
        input->setContentType(engine::InputField::ContentType::IntegerNumber);
    }
    track("OtpPopupSeen");
}

void OtpPopup::showPopup(float autoCloseInSeconds) {
    BasePopup::showPopup(autoCloseInSeconds);
    setIsPopupOpen(true);
    if (engine::Prefs* p = prefs()) {
        // Saved as text, since a ten-digit number such as 9876543210 does not fit in 32 bits. The
        // consent is saved as 1 or 0.
        p->setString(NumberData::OTP_PHONE_NUMBER, std::to_string(NumberData::phoneNumber));
        p->setInt(NumberData::OTP_IS_CHECKED, NumberData::isChecked ? 1 : 0);
    }
}

// Keeps the member and the stored mark in step; without a preference store only the member
// changes.
void OtpPopup::setIsPopupOpen(bool open) {
    isPopupOpen_ = open;
    if (engine::Prefs* p = prefs())
        p->setInt(NumberData::IS_OTP_POPUP_OPEN, open ? 1 : 0);
}

void OtpPopup::verifyButtonClick() {
    // A missing input field gives empty text and so ends in the toast below.
    const std::string text = parts_.inputOTP ? parts_.inputOTP->text() : std::string();
    // An entry that is no password at all goes no further than an empty one.
    if (const auto otp = readOtp(text)) {
        CommonMessage::MobileVerificationRequest request;
        request.oneTimePassword = *otp;
        // The number must be the one the password was requested for, so it comes from NumberData
        // and is not asked for again.
        request.phoneNumber = NumberData::phoneNumber;
        request.verificationType = static_cast<int32_t>(MobileVerificationType::OTP_VALIDATION);
        request.checkBoxStatus = NumberData::isChecked;
        send(request);
    } else {
        services().toast("Please enter OTP");
    }
    // The tap is tracked and heard whether or not the entry could be read.
    track("OtpCtaTapped");
    shell::GamePlayUtils::playButtonClickSound();
}

void OtpPopup::resendButtonClick() {
    // Carries only the type and the number: no password is set, and the consent is not repeated.
    CommonMessage::MobileVerificationRequest request;
    request.verificationType = static_cast<int32_t>(MobileVerificationType::RESEND_OTP);
    request.phoneNumber = NumberData::phoneNumber;
    send(request);
    services().toast("OTP Resent");
    track("OtpResendTapped");
    shell::GamePlayUtils::playButtonClickSound();
}

void OtpPopup::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // Only the close button clears the open mark. After a close of another type the preferences
    // still say the popup is open.
    if (closeType == CloseType::CloseButton)
        setIsPopupOpen(false);
    track("OtpPopupClosed");
    // Called for every close type, after the mark and the event are dealt with.
    MobileVerificationFlow::reopenNumberPopup();
}

}  // namespace login
