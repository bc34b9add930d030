// The mobile-number verification: the number and one-time-password popups against the fake game
// server, with the lobby's side of the flow.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/InputField.h"
#include "engine/Toggle.h"
#include "login/flow/MobileVerificationFlow.h"
#include "login/flow/NumberData.h"
#include "login/scene/NumberFetchingPopupScript.h"
#include "login/scene/OtpPopup.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationRequest.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

namespace CM = CommonMessage;

// A lobby that hands the verification's messages, its load and its resume to the lobby's flow.
class VerifyingLobby : public RecordingController<testing_support::StandInLobbyController> {
  public:
    using RecordingController::RecordingController;
    // The recorder runs first, so the load is on record before the flow looks for a password popup
    // left open by an earlier visit.
    void onSceneLoad(const Dictionary& data) override {
        RecordingController::onSceneLoad(data);
        MobileVerificationFlow::onLobbySceneLoad(*this);
    }
    void showNumberChangePopUp(const CM::MobileVerificationPopup& m) override {
        MobileVerificationFlow::showNumberChangePopUp(m);
    }
    void showOtpPopup(const CM::MobileVerificationOTPConfig& m) override {
        MobileVerificationFlow::showOtpPopup(m);
    }
    // The flow gets a callback in place of a bonus window. The chips land in `bonuses`, so a test
    // can check both the amount and how often the window was asked for.
    void showMobileVerificationBonusPopup(const CM::MobileVerificationResponse& m) override {
        MobileVerificationFlow::showMobileVerificationBonusPopup(
            m, [this](int64_t chips) { bonuses.push_back(chips); });
    }
    std::vector<int64_t> bonuses;
};

class MobileVerificationTest : public LoginFixture {
  protected:
    // NumberData is static and outlasts a test, so it is cleared before and after. Otherwise a
    // number typed in one test could be sent by the next.
    void SetUp() override {
        LoginFixture::SetUp();
        NumberData::clearData();
        settle();
    }
    void TearDown() override {
        NumberData::clearData();
        LoginFixture::TearDown();
    }
    // Scene 3 is the one swapped for a bare lobby with a UI layer; other scenes come from the
    // login fixture. `lobby` is set again whenever scene 3 is built, so it follows the latest one.
    void buildScene(engine::Engine& e, int i) override {
        if (i != 3) {
            LoginFixture::buildScene(e, i);
            return;
        }
        engine::Node& root = e.createRoot("Scene3");
        engine::Node& ui = root.addChild("UI");
        lobby = &root.addComponent<VerifyingLobby>("MainLobbyController", 3, loads);
        lobby->setUiLayer(&ui);
    }
    // Logged in on the main lobby with the verification switched on.
    void onTheLobby(bool enabled = true) {
        // The ASSERT below needs a function returning void, and its failure leaves this helper,
        // not the test that called it.
        loginAsGuest();
        ASSERT_TRUE(pump([&] { return scene() == 3 && !base->isLoading(); }));
        CM::ABFeatures features;
        features.mobileVerificationEnabled = enabled;
        // The switch is put straight into the game data, without a trip through the server. It has
        // to be there before the steps below, because the lobby load looks for an open popup some
        // frames later and that look must find it.
        shell::GameData::instance().setSocketMessage(features);
        step(70);  // past the lobby load's look at a popup left open
    }
    // The action type decides the kind of request the send button makes: 1 gives verification type
    // 1, and 2 gives type 3. The image name ends up in the picture's address as verify.png.
    CM::MobileVerificationPopup numberRequest(int32_t actionType) {
        CM::MobileVerificationPopup popup;
        popup.buttonText = "Get OTP";
        popup.image = "verify";
        popup.consentCheckboxText = "Send me offers";
        popup.actionType = actionType;
        popup.bonusAmt = 5000;
        return popup;
    }
    CM::MobileVerificationOTPConfig otpConfig() {
        CM::MobileVerificationOTPConfig config;
        config.title = "Verify";
        config.label = "Enter the OTP";
        config.ctaText = "Verify";
        config.resendText = "Resend";
        return config;
    }
    template <class T>
    T* shownPopup() {
        // The condition stores what it finds on each look, so the caller gets the last popup seen.
        // Null means none was live; one that is live but still hidden when the wait runs out is
        // returned as well.
        T* popup = nullptr;
        pump([&] { return (popup = livePopup<T>()) && popup->isShown(); }, 300);
        return popup;
    }
    int prefInt(const char* key) { return prefs().getInt(key); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : tracked)
            out.push_back(e.name);
        return out;
    }
    // Filled by buildScene, so it is empty until scene 3 has been built. Check it before use.
    engine::Ref<VerifyingLobby> lobby;
    bool trackedName(const std::string& name) const {
        const auto all = names();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
};

TEST_F(MobileVerificationTest, ANumberIsTenDigitsStartingWithSixToNine) {
    struct Case {
        const char* text;
        std::optional<bool> valid;  // none: not an integer at all
    };
    // The value alone does not decide. "09876543210" reads as the valid 9876543210 but has eleven
    // characters, and "-987654321" has ten but starts with a sign. Both are integers and invalid,
    // while twenty nines overflow 64 bits and count as no integer at all.
    const Case cases[] = {{"9876543210", true},  {"6000000000", true},
                          {"5876543210", false}, {"09876543210", false},
                          {"987654321", false},  {"98765 43210", std::nullopt},
                          {"", std::nullopt},    {"abc", std::nullopt},
                          {"-987654321", false}, {"99999999999999999999", std::nullopt}};
    for (const Case& c : cases) {
        const auto number = NumberFetchingPopupScript::readNumber(c.text);
        EXPECT_EQ(number.has_value(), c.valid.has_value()) << c.text;
        // Validity is compared when both sides hold a value; a mismatch has already failed above,
        // and reading an empty optional here would be undefined.
        if (number && c.valid) {
            EXPECT_EQ(number->valid, *c.valid) << c.text;
        }
    }
    // Spaces around the password are dropped, but a stray letter refuses the whole text, so "12a4"
    // is not read as 12. Eleven nines would fit 64 bits, so the refusal shows that the password's
    // range is narrower.
    EXPECT_EQ(OtpPopup::readOtp("  1234 "), 1234);
    EXPECT_EQ(OtpPopup::readOtp("   "), std::nullopt);
    EXPECT_EQ(OtpPopup::readOtp("12a4"), std::nullopt);
    EXPECT_EQ(OtpPopup::readOtp("99999999999"), std::nullopt);
}

TEST_F(MobileVerificationTest, ThePictureArrivesThroughTheDownloaderAndTheBusyCursorGoesEvenWithoutIt) {
    // Four by three pixels at four bytes each, 48 bytes. The sides differ, so a width of 4 on the
    // sprite below cannot be the height by mistake.
    const engine::Texture texture{4, 3, std::vector<uint8_t>(4 * 3 * 4, 200)};
    const auto png = engine::ImageCodec::encodePng(texture);
    const HttpFakeClient::Reply picture{200, std::string(png->begin(), png->end()), ""};
    onTheLobby();
    answer(numberRequest(1));
    auto* number = shownPopup<NumberFetchingPopupScript>();
    ASSERT_NE(number, nullptr);
    const auto first = http->requests().back();
    EXPECT_TRUE(busyCursor);
    // Asked again for another picture before the first came: the first, arriving late, is dropped.
    auto again = numberRequest(1);
    again.image = "verify2";
    number->setData(again);
    const auto second = http->requests().back();
    ASSERT_NE(first, second);
    // Both replies carry the same bytes, so the sprite could not tell later which one was used.
    // The checks must come here, between the two: the cursor still busy and no sprite yet.
    http->complete(first, picture);
    step(30);
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(number->parts().background->sprite(), nullptr);
    http->complete(second, picture);
    ASSERT_TRUE(pump([&] { return !busyCursor; }, 500));
    ASSERT_NE(number->parts().background->sprite(), nullptr);
    EXPECT_EQ(number->parts().background->sprite()->region.width, 4);
    // A picture that fails to come leaves the player free to type the number.
    number->setData(numberRequest(1));
    EXPECT_TRUE(busyCursor);
    // The cursor has to go on failure too, or the player would be stuck behind it.
    http->complete(http->requests().back(), {404, "", ""});
    EXPECT_TRUE(pump([&] { return !busyCursor; }, 500));
}

TEST_F(MobileVerificationTest, TheNumberThenThePasswordReachTheServerAndTheBonusClosesEverything) {
    onTheLobby();
    answer(numberRequest(1));
    auto* number = shownPopup<NumberFetchingPopupScript>();
    ASSERT_NE(number, nullptr);
    // The offers box starts ticked, and the test never touches it, so the request below carries
    // checkBoxStatus true.
    EXPECT_TRUE(number->parts().toggleSpecialOffer->isOn());
    EXPECT_TRUE(trackedName("MobilePopupSeen"));
    EXPECT_EQ(http->requests().back()->url(),
              NumberFetchingPopupScript::PROMOTION_IMAGE_HOST + "/images/adhoc/verify.png");

    number->parts().inputMobileNumber->setText("9876543210");
    number->parts().sendButton->press();
    auto request = expect<CM::MobileVerificationRequest>();
    ASSERT_TRUE(request);
    // Ten digits from 6000000000 up do not fit 32 bits, so the number needs a 64-bit field all the
    // way.
    EXPECT_EQ(request->phoneNumber, 9876543210);
    EXPECT_EQ(request->verificationType, 1);
    EXPECT_TRUE(request->checkBoxStatus);
    EXPECT_EQ(NumberData::phoneNumber, 9876543210);

    answer(otpConfig());
    auto* otp = shownPopup<OtpPopup>();
    ASSERT_NE(otp, nullptr);
    EXPECT_FALSE(number->isShown());
    // The server's answer opens the password popup and writes these three prefs. They are what a
    // later lobby load needs to ask again: the open flag, the number as text and the tick.
    EXPECT_EQ(prefInt(NumberData::IS_OTP_POPUP_OPEN), 1);
    EXPECT_EQ(prefs().getString(NumberData::OTP_PHONE_NUMBER), "9876543210");
    EXPECT_EQ(prefInt(NumberData::OTP_IS_CHECKED), 1);

    otp->parts().inputOTP->setText(" 4321 ");
    otp->parts().verifyButton->press();
    auto verify = expect<CM::MobileVerificationRequest>();
    ASSERT_TRUE(verify);
    // Type 2 carries the password. The number was typed in the other popup, now hidden, and still
    // has to travel with it.
    EXPECT_EQ(verify->verificationType, 2);
    EXPECT_EQ(verify->oneTimePassword, 4321);
    EXPECT_EQ(verify->phoneNumber, 9876543210);

    otp->parts().resendButton->press();
    auto resend = expect<CM::MobileVerificationRequest>();
    ASSERT_TRUE(resend);
    // Type 4 asks for a new password, so it goes out with 0 and not with the 4321 entered just
    // before.
    EXPECT_EQ(resend->verificationType, 4);
    EXPECT_EQ(resend->oneTimePassword, 0);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "OTP Resent"), toasts.end());

    // Left at its defaults, the response counts as a refusal. The popup stays up so the player can
    // try again.
    CM::MobileVerificationResponse wrong;
    answer(wrong);
    ASSERT_TRUE(pump([&] { return !toasts.empty() && toasts.back() == "Invalid OTP!"; }));
    EXPECT_TRUE(otp->isShown());

    CM::MobileVerificationResponse right;
    right.eligibilityStatus = true;
    right.bonusAmt = 5000;
    answer(right);
    ASSERT_TRUE(pump([&] { return trackedName("BonusPopupSeen"); }));
    const auto seen = std::find_if(tracked.begin(), tracked.end(),
                                   [](const auto& e) { return e.name == "BonusPopupSeen"; });
    // The collector counts verifications by the number, with the bonus and the verification kind.
    EXPECT_EQ(seen->st2, "5000");
    EXPECT_EQ(seen->value, "9876543210");
    ASSERT_TRUE(lobby);
    // Comparing the whole list also proves that the window was asked for once.
    EXPECT_EQ(lobby->bonuses, std::vector<int64_t>{5000}) << "the lobby's bonus window, with the chips";
    EXPECT_FALSE(otp->isShown());
    EXPECT_EQ(prefInt(NumberData::IS_OTP_POPUP_OPEN), 0);
    step(30);
    auto* again = livePopup<NumberFetchingPopupScript>();
    EXPECT_TRUE(!again || !again->isShown());  // nothing reopens the number popup
}

TEST_F(MobileVerificationTest, AnInvalidNumberOrPasswordIsAnsweredWithAToastAndNothingIsSent) {
    onTheLobby();
    answer(numberRequest(2));
    auto* number = shownPopup<NumberFetchingPopupScript>();
    ASSERT_NE(number, nullptr);
    struct Case {
        const char* text;
        const char* toast;
        bool trackedInvalid;
    };
    // The numeric keypad lets digits only through, so what reaches the check is a number.
    for (const Case& c : {Case{"5876543210", "Enter a valid mobile number", true},
                          Case{"987654321", "Enter a valid mobile number", true},
                          Case{"98765x3210", "Enter a valid mobile number", true}}) {
        // Cleared on each round, so the exact comparison below sees this round's single toast and
        // events.
        tracked.clear();
        toasts.clear();
        // Set without notifying the field's listeners. Were the x dropped, 987653210 would have
        // nine digits, so the third case is refused either way.
        number->parts().inputMobileNumber->setTextWithoutNotify(c.text);
        number->sendButtonClick();
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.text;
        EXPECT_EQ(trackedName("InvalidMobileSeen"), c.trackedInvalid) << c.text;
        // The tap is tracked even when the number is refused, so one flag serves both events.
        EXPECT_EQ(trackedName("MobileCtaTapped"), c.trackedInvalid) << c.text;
    }
    number->parts().inputMobileNumber->setText("7876543210");
    number->sendButtonClick();
    auto request = expect<CM::MobileVerificationRequest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->verificationType, 3);  // any action type but 1 asks for the password

    answer(otpConfig());
    auto* otp = shownPopup<OtpPopup>();
    ASSERT_NE(otp, nullptr);
    toasts.clear();
    tracked.clear();
    // Three spaces trim to nothing, which counts as no password. The tap is tracked here too.
    otp->parts().inputOTP->setTextWithoutNotify("   ");
    otp->verifyButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"Please enter OTP"});
    EXPECT_TRUE(trackedName("OtpCtaTapped"));
}

TEST_F(MobileVerificationTest, OnlyTheCloseButtonMarksThePasswordPopupClosed) {
    onTheLobby();
    answer(otpConfig());
    auto* otp = shownPopup<OtpPopup>();
    ASSERT_NE(otp, nullptr);
    // The back key hides the popup but leaves the open flag at 1, so the next lobby load would ask
    // for the password again. The close button is the player's refusal and sets it to 0.
    otp->removingFromBackKey();
    step(60);
    EXPECT_FALSE(otp->isShown()) << otp->isClosing();
    EXPECT_EQ(prefInt(NumberData::IS_OTP_POPUP_OPEN), 1);
    EXPECT_TRUE(trackedName("OtpPopupClosed"));

    // The same popup is shown again, since the back key has already hidden it.
    otp->showPopup();
    otp->removingFromCloseButton();
    step(60);
    EXPECT_EQ(prefInt(NumberData::IS_OTP_POPUP_OPEN), 0);
}

// A password popup left open asks again for the stored number's password on the next lobby load,
// and shows again with the server's answer to that.
TEST_F(MobileVerificationTest, ALobbyLoadAsksAgainForTheOpenNumbersPasswordAndItsAnswerShowsThePopup) {
    // The prefs must be in place before the lobby loads, because that load reads them. SetUp has
    // cleared NumberData, so the number and tick checked below can come from nowhere else.
    prefs().setInt(NumberData::IS_OTP_POPUP_OPEN, 1);
    prefs().setString(NumberData::OTP_PHONE_NUMBER, "9876543210");
    prefs().setInt(NumberData::OTP_IS_CHECKED, 1);
    onTheLobby();
    auto again = expect<CM::MobileVerificationRequest>();
    ASSERT_TRUE(again);
    // Resuming asks with type 3, as a first request for a password does; type 4 is kept for the
    // resend button, pressed further down.
    EXPECT_EQ(again->verificationType, 3);
    EXPECT_EQ(again->phoneNumber, 9876543210);
    EXPECT_TRUE(again->checkBoxStatus);
    EXPECT_EQ(NumberData::phoneNumber, 9876543210);
    EXPECT_TRUE(NumberData::isChecked);
    step(60);
    const OtpPopup* early = livePopup<OtpPopup>();
    EXPECT_TRUE(!early || !early->isShown()) << "nothing to show before the server answers";
    answer(otpConfig());
    auto* otp = shownPopup<OtpPopup>();
    ASSERT_NE(otp, nullptr);

    otp->resendButtonClick();
    auto resend = expect<CM::MobileVerificationRequest>();
    ASSERT_TRUE(resend);
    EXPECT_EQ(resend->verificationType, 4);
    // No number was typed in this session, so the resend relies on the one restored from the
    // prefs.
    EXPECT_EQ(resend->phoneNumber, 9876543210);
}

TEST_F(MobileVerificationTest, WithTheFeatureSwitchedOffNothingShows) {
    onTheLobby(false);
    answer(numberRequest(1));
    answer(otpConfig());
    // The frames cross a real socket: wait for them, then give any popup time to show.
    EXPECT_TRUE(pump([] {
        return shell::GameData::instance().getSocketMessage<CM::MobileVerificationPopup>() != nullptr;
    }));
    step(60);
    auto* number = livePopup<NumberFetchingPopupScript>();
    auto* otp = livePopup<OtpPopup>();
    EXPECT_TRUE(!number || !number->isShown());
    EXPECT_TRUE(!otp || !otp->isShown());
    // The message is still held, so the missing popups come from the switch and not from a message
    // that never arrived.
    EXPECT_TRUE(shell::GameData::instance().getSocketMessage<CM::MobileVerificationPopup>());
}

}  // namespace
}  // namespace login::testing
