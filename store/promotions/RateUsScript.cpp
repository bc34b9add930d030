/*
 * Builds the rating popup's nodes in code and carries a tap on a star through to the submitted
 * rating. Five empty stars take the taps, while five rows of lit stars share their positions and
 * have at most one row active. rowClicked_ keeps the choice between tap and submit, with 0 for
 * none, and is cleared whenever the popup starts to open. Submitting hides the popup and leaves
 * the links and tracking to a timer on the popup layer, which needs nothing but a copy of the
 * rating.
 */
#include "store/promotions/RateUsScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/ShellHooks.h"
#include "shell/assets/Art.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kStarColor{0.98f, 0.80f, 0.16f, 1};
constexpr engine::Color kEmptyStarColor{0.35f, 0.37f, 0.42f, 1};
constexpr float kStarSize = 70;
constexpr float kStarStep = 90;

// Index 2 is the middle star at 0, so the five stars stand at -180, -90, 0, 90 and 180. Lit rows
// start from index 0 too, which makes them fill from the left.
float starX(int32_t index) {
    return (static_cast<float>(index) - 2) * kStarStep;
}

// Escapes everything but unreserved characters, so a session id cannot add to the query.
std::string escaped(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The byte is unsigned, so both halves are valid indexes from 0 to 15: '&' is 0x26 and
            // comes out as "%26". A signed char above 127 would give a negative index.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void track(std::string st3, std::string name, std::string value) {
    CommonLibrary::TrackingEvent event;
    event.st3 = std::move(st3);
    event.name = std::move(name);
    event.value = std::move(value);
    shell::ControllerServices::instance().track(event);
}

// False means there is no platform or it could not open the address; openUrls uses that to choose
// its fallback.
bool open(const std::string& url) {
    engine::Platform* platform = shell::ShellHooks::instance().platform;
    return platform && platform->openUrl(url);
}

}  // namespace

void RateUsScript::build(engine::Node& root) {
    Parts parts;
    parts.titleyellow =
        &WidgetBuilder::text(root, "Title", {0, 150}, {700, 60}, 36, "Tap on stars to Rate us!");
    engine::Node& stars = root.addChild("Stars");
    std::array<engine::Button*, kRows> taps{};
    for (int32_t i = 0; i < kRows; ++i) {
        taps[std::size_t(i)] = &WidgetBuilder::button(stars, "Star" + std::to_string(i + 1), {starX(i), 20},
                                                      {kStarSize, kStarSize}, "", kEmptyStarColor);
        // A star a player taps, not a plain square; the plain colour stays without the art.
        if (auto* face = taps[std::size_t(i)]->node().getComponent<engine::Image>())
            shell::Art::show(*face, "RateStarEmpty");
    }
    engine::Node& rows = root.addChild("YellowStarRows");
    for (int32_t row = 0; row < kRows; ++row) {
        // Row 0 has five lit stars and row 4 has one. rowButtonClicked depends on this order when
        // it turns a rating into an index.
        const int32_t lit = kRows - row;
        engine::Node& node = rows.addChild("Row" + std::to_string(lit));
        for (int32_t i = 0; i < lit; ++i)
            shell::Art::show(WidgetBuilder::image(node, "Star" + std::to_string(i + 1), {starX(i), 20},
                                                  {kStarSize, kStarSize}, kStarColor),
                             "RateStar");
        node.setActive(false);
        parts.yellowStarRows[std::size_t(row)] = &node;
    }
    engine::Button& submit = WidgetBuilder::button(root, "SubmitButton", {0, -130}, {240, 80}, "SUBMIT");
    // The component is added before the taps are connected, because their handlers capture a
    // reference to it.
    auto& popup = root.addComponent<RateUsScript>(std::move(parts));
    popup.isShowHeader(false);
    popup.isShowClose(true);
    popup.resizePopup(760, 420);
    // The loop counts from 0 but ratings start at 1, so the third star, with i equal to 2, reports
    // 3.
    for (int32_t i = 0; i < kRows; ++i)
        taps[std::size_t(i)]->clicked.connect([&popup, i] { popup.rowButtonClicked(i + 1); });
    submit.clicked.connect([&popup] { popup.onSubmitBtnClick(); });
}

void RateUsScript::setDefaultValues() {
    rowClicked_ = 0;
    for (const auto& row : parts_.yellowStarRows)
        if (engine::Node* node = row.get())
            node->setActive(false);
}

void RateUsScript::startPopupOpen() {
    BasePopup::startPopupOpen();
    // The reset at each opening keeps an earlier rating from being submitted when the same popup
    // is shown again. The title set in build stays unless this is the rummy edition.
    setDefaultValues();
    if (shell::ServerConfiguration::isRummyEdition(shell::GameData::instance().app.packageIdentifier))
        if (engine::Text* title = parts_.titleyellow.get())
            title->setText("Love Palvane? Tap on stars to Rate us!");
}

void RateUsScript::rowButtonClicked(int32_t rownumber) {
    if (rownumber < 1 || rownumber > kRows)
        return;
    // The old row is cleared first so that two rows are never lit together. The reset also zeroes
    // rowClicked_, so the new rating must be stored after it.
    setDefaultValues();
    // The rows run from five stars down to one: rating 5 is index 0 and rating 2 is index 3.
    if (engine::Node* node = parts_.yellowStarRows[std::size_t(kRows - rownumber)].get())
        node->setActive(true);
    rowClicked_ = rownumber;
}

void RateUsScript::onSubmitBtnClick() {
    shell::ShellHooks::instance().clickSound();
    // Without a choice the popup stays open, so the player can still pick a star.
    if (rowClicked_ == 0) {
        shell::ControllerServices::instance().toast("Please choose a rating");
        return;
    }
    // The popup goes now; the link opens a second later, whatever happens to the popup.
    const int32_t rating = rowClicked_;
    // The timer belongs to the popup layer and not to this popup, and the handler copies the
    // rating, so hiding the popup does not affect it. Without a popup layer nothing is scheduled.
    if (shell::PopupLayer* layer = shell::PopupLayer::Instance())
        engine().scheduler().invoke(*layer, "RateUsOpenUrls", kOpenUrlsDelay, [rating] { openUrls(rating); });
    hidePopup();
}

std::string RateUsScript::feedbackUrl(int32_t rating) {
    const shell::GameData& game = shell::GameData::instance();
    std::string url;
    // The server's form counts only when the message, the field and its text are all there;
    // otherwise the edition decides.
    if (const auto features = game.getSocketMessage<CommonMessage::ABFeatures>())
        if (features->feedBackURL && !features->feedBackURL->empty())
            url = *features->feedBackURL;
    if (url.empty())
        url = shell::ServerConfiguration::isRummyEdition(game.app.packageIdentifier) ? kRummyFeedbackForm
                                                                                     : kFeedbackForm;
    // The count stays 0 when no account message has arrived.
    int32_t games = 0;
    if (const auto account = game.getSocketMessage<CommonMessage::AccountDetailResponse>())
        games = account->noOfGamePlayed;
    // All four values go into one form field, so the equals signs are written as %3D. Player 7,
    // session "a b", rating 2 and 31 games append "u%3D7/s%3Da%20b/r%3D2/g%3D31", which decodes to
    // "u=7/s=a b/r=2/g=31".
    return url + "u%3D" + std::to_string(shell::UserData::instance().playerID) + "/s%3D" +
           escaped(game.sessionId) + "/r%3D" + std::to_string(rating) + "/g%3D" + std::to_string(games);
}

void RateUsScript::openUrls(int32_t rating) {
    const std::string gameTag = shell::GamePlayUtils::instance().getTrackGameID();
    // With a minimum of 4, ratings 1 to 3 go to the feedback form, and 4 and 5 take the store
    // branch.
    if (rating < minimumSelectedValueToRateUs) {
        open(feedbackUrl(rating));
        track(gameTag, "RateFeedback", std::to_string(rating));
    } else {
        const std::string& app = shell::GameData::instance().app.packageIdentifier;
        // The store app's own link is tried first, and the web page opens only if that fails. The
        // package name must match for either to be tried.
        if (app == shell::GameConstants::QZ_PACKAGE_ANDROID && !open("market://details?id=" + app))
            open(shell::BaseController::STORE_WEB_LINK + app);
    }
    // This event is sent for both branches, so a low rating is tracked twice: as RateFeedback and
    // as ClickedRate.
    track(gameTag, "ClickedRate", std::to_string(rating));
}

void RateUsScript::popupClosed(CloseType closeType) {
    // Only the close button is counted as turning the rating down; other ways of closing pass
    // without sound or event.
    if (closeType != CloseType::CloseButton)
        return;
    shell::ShellHooks::instance().clickSound();
    CommonLibrary::TrackingEvent event;
    event.name = "ClickedRateClosed";
    shell::ControllerServices::instance().track(event);
}

}  // namespace store
