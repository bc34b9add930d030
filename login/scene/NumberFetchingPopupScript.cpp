/*
 * Runs the number-entry popup, from the server's texts and picture to the verification request.
 * setData stores the server's message, and the later send and close handlers build their tracking
 * tags from that copy. On a tap readNumber sorts the entry into no number, a number of the wrong
 * form or a valid one, and only a valid one is sent. The number and the consent then go into the
 * static NumberData, where the one-time-password popup picks them up.
 */
#include "login/scene/NumberFetchingPopupScript.h"

#include <charconv>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationRequest.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/PopupPrefab.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "transport/MessageHandler.h"

namespace login {

namespace {
shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}
}  // namespace

void NumberFetchingPopupScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts parts;
    parts.background = &WidgetBuilder::image(root, "Background", {0, 0}, {900, 500}, {1, 1, 1, 1});
    engine::Node& inputNode = root.addChild("InputMobileNumber");
    inputNode.setLocalPosition({0, 40, 0});
    inputNode.setSize({500, 80});
    engine::Text& label = WidgetBuilder::text(inputNode, "Text", {0, 0}, {480, 70}, 36);
    auto& input = inputNode.addComponent<engine::InputField>();
    // The label is a child of the input's own node and must be handed to the field, which shows
    // the typed text through it.
    input.setTextComponent(&label);
    // Longer than the ten digits required, so the length is judged in readNumber and not by the
    // field.
    input.setCharacterLimit(15);
    parts.inputMobileNumber = &input;
    engine::Node& toggleNode = root.addChild("ToggleSpecialOffer");
    toggleNode.setLocalPosition({-220, -60, 0});
    toggleNode.setSize({50, 50});
    parts.toggleSpecialOffer = &toggleNode.addComponent<engine::Toggle>();
    parts.txtCheckBox = &WidgetBuilder::text(root, "TxtCheckBox", {40, -60}, {460, 60}, 24);
    engine::Button& send = WidgetBuilder::button(root, "SendButton", {0, -170}, {300, 80}, "Send OTP");
    parts.sendButton = &send;
    parts.txtSendOtp = WidgetBuilder::buttonLabel(send);
    auto& popup = root.addComponent<NumberFetchingPopupScript>(std::move(parts));
    popup.resizePopup(900, 500);
    popup.isShowHeader(false);
    // The lambda keeps a plain reference to the popup component, so the button must not fire after
    // that component is destroyed.
    send.clicked.connect([&popup] { popup.sendButtonClick(); });
}

std::optional<NumberFetchingPopupScript::Number> NumberFetchingPopupScript::readNumber(
    const std::string& text) {
    int64_t value = 0;
    // The whole text has to be consumed: "98a" stops at the letter and is refused, as is a leading
    // "+", which from_chars does not accept. A value too large for 64 bits comes back as an error
    // code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The division leaves the first of ten digits: 9876543210 gives 9 and passes, 5123456789 gives
    // 5 and fails. The size test is needed too, since 09876543210 also gives 9 but has eleven
    // characters.
    return Number{value, value / 1000000000 >= 6 && text.size() == 10};
}

std::string NumberFetchingPopupScript::popupTag() const {
    // The stored message must be present, because reading an empty optional is undefined. Callers
    // test it first or have just set it; offerTag relies on the same rule.
    const auto& p = *mobileVerificationPopup_;
    return p.buttonText.value_or("") + "_" + p.image.value_or("");
}

std::string NumberFetchingPopupScript::offerTag() const {
    const auto& p = *mobileVerificationPopup_;
    return std::to_string(p.actionType) + "_" + std::to_string(p.bonusAmt);
}

void NumberFetchingPopupScript::track(const std::string& name, const std::string& st2, const std::string& st3,
                                      const std::string& value) const {
    services().track({std::to_string(NumberData::popupLocation), st2, st3, name, value});
}

void NumberFetchingPopupScript::setData(const CommonMessage::MobileVerificationPopup& popup) {
    // Kept as a copy, since the send and close handlers need it long after this call. It also has
    // to be set before the tags are built at the end.
    mobileVerificationPopup_ = popup;
    if (engine::Text* t = parts_.txtSendOtp.get())
        t->setText(popup.buttonText.value_or(""));
    if (engine::Text* t = parts_.txtCheckBox.get())
        t->setText(popup.consentCheckboxText.value_or(""));
    if (engine::InputField* input = parts_.inputMobileNumber.get()) {
        // A popup used again starts with an empty entry and not with the number typed before.
        input->setTextWithoutNotify("");
        input->setContentType(engine::InputField::ContentType::IntegerNumber);
    }
    if (engine::Toggle* toggle = parts_.toggleSpecialOffer.get())
        toggle->setIsOnWithoutNotify(true);
    // Each request has to be matched by a done() call: when there is no downloader, when the
    // picture arrives or when its download fails.
    services().busyCursor(true);
    // The image name comes from the server: it stays one path segment.
    imageURL_ = PROMOTION_IMAGE_HOST + shell::GamePlayConstants::ADHOC_IMAGE_URL + "/" +
                shell::ImageURLGenerator::escapeURL(popup.image.value_or("")) + ".png";
    // A picture that never comes must not leave the player behind the busy cursor.
    auto done = [] { shell::ControllerServices::instance().busyCursor(false); };
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    if (!downloader) {
        // No callback will come without a downloader, so the cursor is released here.
        done();
    } else {
        engine::Ref<NumberFetchingPopupScript> self(this);
        downloader->loadImage(
            imageURL_,
            [self, done](const engine::Sprite& sprite, const std::string& url) {
                // A picture for an earlier address leaves before done(), so the cursor stays busy
                // until the latest request ends.
                if (!self || url != self->imageURL_)
                    return;
                done();
                if (engine::Image* image = self->parts_.background.get())
                    image->setSprite(sprite);
            },
            "", false,
            [self, done](const std::string& url) {
                if (self && url == self->imageURL_)
                    done();
            });
    }
    // Sent without waiting for the picture. A button text "Send" and an image "promo" make the tag
    // "Send_promo".
    track("MobilePopupSeen", popupTag(), offerTag(), "");
    setGreyBGAlpha(0.95f);
}

void NumberFetchingPopupScript::sendButtonClick() {
    const engine::InputField* input = parts_.inputMobileNumber.get();
    // A missing input field reads as empty text, which readNumber refuses.
    const std::string text = input ? input->text() : std::string();
    const auto number = readNumber(text);
    if (!number) {
        services().toast("Number is not valid!");
        // Text that is not a whole number stops here, with neither tracking nor click sound.
        return;
    }
    // A missing toggle counts as not ticked.
    const bool checked = parts_.toggleSpecialOffer && parts_.toggleSpecialOffer->isOn();
    if (number->valid && mobileVerificationPopup_) {
        const int32_t actionType = mobileVerificationPopup_->actionType;
        CommonMessage::MobileVerificationRequest request;
        request.phoneNumber = number->value;
        request.checkBoxStatus = checked;
        // An actionType of 1 asks for plain number validation; any other value asks for a password
        // to be sent.
        request.verificationType =
            static_cast<int32_t>(actionType == 1 ? MobileVerificationType::MOBILE_NUMBER_VALIDATION
                                                 : MobileVerificationType::SEND_OTP);
        if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
            dispatcher->sendMessage(request);
        // OtpPopup reads these for its verify and resend requests and when it saves its state, so
        // they must be filled before it opens.
        NumberData::phoneNumber = number->value;
        NumberData::isChecked = checked;
        NumberData::mobileVerificationType = static_cast<MobileVerificationType>(actionType);
    } else if (!number->valid) {
        // Reached by a whole number of the wrong length or first digit. The typed text is tracked
        // as it stands, not the parsed value.
        services().toast("Enter a valid mobile number");
        track("InvalidMobileSeen", "", "", text);
        if (!mobileVerificationPopup_) {
            shell::GamePlayUtils::playButtonClickSound();
            return;
        }
    }
    // A wrongly formed number is tracked as a tap as well. The suffix is 0 for a ticked box and 1
    // for an unticked one.
    if (mobileVerificationPopup_)
        track("MobileCtaTapped", popupTag() + "_" + (checked ? "0" : "1"), offerTag(), text);
    shell::GamePlayUtils::playButtonClickSound();
}

void NumberFetchingPopupScript::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // A popup closed before setData has no message to build the tags from, so it sends no event.
    if (mobileVerificationPopup_)
        track("MobilePopupClosed", popupTag(), offerTag(), "");
}

}  // namespace login
