/*
 * Builds and runs the invite popup, which shows the player's referral code, shares an invitation
 * and leads to the popup where a friend's code is typed. build makes the widgets and hands
 * references to them to the component. show fills them from the data it is given, and through
 * SetData keeps the invitation's texts and schedules the two picture downloads. The share and copy
 * handlers work on what show stored, so they have nothing of use to send before it has run.
 * Widgets that depend on the social login or on a claimed code are built once and then switched on
 * and off.
 */
#include "store/invites/InviteFriendsScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "login/LoginServices.h"
#include "login/social/SocialSdk.h"
#include "messages/common/CommonMessage/InviteBounsRequest.h"
#include "platform/native/NativeCall.h"
#include "shell/ShellHooks.h"
#include "shell/assets/Art.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayUtils.h"
#include "store/invites/EnterCodePopUpIF.h"
#include "store/invites/InviteTracking.h"
#include "store/promotions/PromotionImageCache.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kDesignPicture{0.20f, 0.28f, 0.48f, 1};
constexpr engine::Color kSocialColor{0.23f, 0.35f, 0.60f, 1};
// The scheduler names of the two downloads. They differ so that each can be cancelled without
// touching the other.
constexpr const char* kLaterDownload = "InviteLaterDownload";
constexpr const char* kPopupDownload = "InvitePopupDownload";

// Each picture has its own cache, so the shared picture asked for later never takes the place of
// a popup picture still downloading.
void loadInto(engine::Image* image, const std::string& name, const char* folder) {
    // Without a name the image keeps the picture it already shows.
    if (!image || name.empty())
        return;
    if (PromotionImageCache* cache = PromotionImageCache::on(image->node()))
        cache->makedownload(
            "http://" + shell::CommonData::IMAGE_LOAD_URL + InviteFriendsScript::kReferralFolder + name, name,
            folder, *image);
}

// An empty reference is passed over, so callers need not check which parts exist.
void setActive(const engine::Ref<engine::Node>& node, bool on) {
    if (engine::Node* n = node.get())
        n->setActive(on);
}

void setActive(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get())
        b->node().setActive(on);
}

}  // namespace

// Collects the parts while building them, then moves the collection into the component. The widget
// names matter beyond this method: show finds the share and copy buttons again by theirs.
void InviteFriendsScript::build(engine::Node& root) {
    Parts p;
    WidgetBuilder::text(root, "Title", {0, 230}, {760, 56}, 40, "Invite friends and get free chips");
    p.centerImage = &WidgetBuilder::image(root, "CenterImage", {-200, 60}, {340, 240}, kDesignPicture);
    p.whatsAppInviteImg = &WidgetBuilder::image(root, "ShareImage", {200, 60}, {340, 240}, kDesignPicture);
    // Our pictures until the server's own arrive.
    shell::Art::show(*p.centerImage.get(), "InvitePicture");
    shell::Art::show(*p.whatsAppInviteImg.get(), "SharePicture");
    p.message = &WidgetBuilder::text(root, "MessageBody", {0, -95}, {820, 50}, 22);
    engine::Node& small = root.addChild("RefCodeTxtSmall");
    small.setLocalPosition({-170, -170, 0});
    WidgetBuilder::text(small, "Caption", {0, 22}, {300, 30}, 22, "Your referral code");
    p.refCodeSmall = &WidgetBuilder::text(small, "RefCode", {0, -14}, {300, 44}, 34);
    p.refCodeTxtSmall = &small;
    engine::Node& big = root.addChild("RefCodeTxtBig");
    big.setLocalPosition({0, -170, 0});
    WidgetBuilder::text(big, "Caption", {0, 22}, {500, 30}, 22, "Your referral code");
    p.refCodeBig = &WidgetBuilder::text(big, "RefCode", {0, -14}, {500, 44}, 40);
    p.refCodeTxtBig = &big;
    p.claimRefBonusBtn =
        &WidgetBuilder::button(root, "ClaimRefBonusBtn", {200, -170}, {300, 70}, "Enter code");
    engine::Button& share = WidgetBuilder::button(root, "ShareButton", {-260, -255}, {260, 70}, "Share");
    engine::Button& copy = WidgetBuilder::button(root, "CopyCodeButton", {0, -255}, {200, 70}, "Copy code");
    // This button and the next stand in the same place; show activates at most one of them.
    p.fbConnectBtn =
        &WidgetBuilder::button(root, "FbConnectBtn", {260, -255}, {260, 70}, "Connect", kSocialColor);
    p.fbInviteFriendsBtn = &WidgetBuilder::button(root, "FbInviteFriendsBtn", {260, -255}, {260, 70},
                                                  "Invite friends", kSocialColor);
    p.getChipsTxtGO = &WidgetBuilder::text(root, "GetChipsText", {260, -305}, {360, 30}, 20,
                                           "Connect to invite your friends")
                           .node();
    // Taken before the move below, after which p no longer owns its references.
    engine::Button& claim = *p.claimRefBonusBtn.get();
    auto& popup = root.addComponent<InviteFriendsScript>(std::move(p));
    popup.isShowHeader(false);
    popup.resizePopup(900, 660);
    share.clicked.connect([&popup] { popup.InviteFriendsUsingWhatsapp(); });
    claim.clicked.connect([&popup] { popup.ClaimRefBonus(); });
    copy.clicked.connect([&popup] { popup.CopyReferralCode(); });
}

// Puts the player's link in place of each marker, or at the end when the body has none. With
// player 7, "Join__URL__now" is cut at 4 and resumed at 11, giving "Join", the link ending in
// "referrer=7", then "now". The link brings its own leading colon and space.
std::string InviteFriendsScript::messageBody(const std::string& body, const std::string& playerId) {
    const std::string link = ": " + shell::GameConstants::QZ_INVITE_URL_VALUE + "/L?referrer=" + playerId;
    constexpr std::string_view marker = "__URL__";
    if (body.find(marker) == std::string::npos)
        return body + link;
    std::string out;
    std::size_t from = 0;
    // The search runs over body and resumes after the marker just replaced, so inserted links are
    // not scanned again and the loop ends.
    for (std::size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, from)) {
        out += body.substr(from, at - from) + link;
        from = at + marker.size();
    }
    return out + body.substr(from);
}

void InviteFriendsScript::show(const shell::InviteViews::InviteFriends& data) {
    node().setAsLastSibling();
    showPopup(0);
    referralCode_ = data.referralCode;
    // Both labels get the code whichever is visible, since showClaimed only switches their nodes.
    for (const auto& code : {parts_.refCodeSmall, parts_.refCodeBig})
        if (engine::Text* text = code.get())
            text->setText(data.referralCode);
    SetData(data.subject, data.popupImage, data.body, data.header, data.resultcode, data.shareImage);
    // The social network's buttons only where there is a social network to reach; the desktop
    // has none, and sharing and the code stay.
    const login::SocialSdk* sdk = login::LoginServices::instance().socialSdk;
    // False for a missing kit as well as one not initialised; all three social parts are then
    // hidden, whatever the login flag says.
    const bool social = sdk && sdk->isInitialized();
    setActive(parts_.fbConnectBtn, social && !data.socialLoggedIn);
    setActive(parts_.getChipsTxtGO, social && !data.socialLoggedIn);
    setActive(parts_.fbInviteFriendsBtn, social && data.socialLoggedIn);
    // Without the social button the other two take the row's middle.
    const float shareX = social ? -260.0f : -115.0f, copyX = social ? 0.0f : 145.0f;
    // Only x changes; the row's height stays as built. Taking positions as centres, share (260
    // wide) at -115 spans -245 to 15 and copy (200 wide) at 145 spans 45 to 245: a gap of 30,
    // centred on 0. A changed button width needs new values here.
    for (const auto& [name, x] : {std::pair{"ShareButton", shareX}, std::pair{"CopyCodeButton", copyX}})
        if (engine::Node* button = node().find(std::string("PopupPrefab/PopupView/") + name))
            button->setLocalPosition({x, button->localPosition().y, 0});
    showClaimed(data.referralClaimed);
}

void InviteFriendsScript::SetData(const std::string& subject, const std::string& popupImage,
                                  const std::string& body, const std::string& header,
                                  const std::string& resultcode, const std::string& shareImage) {
    messageSubject_ = subject;
    popupHeader_ = header;
    resultCode_ = resultcode;
    imagePath_ = shareImage;
    popupImgPath_ = popupImage;
    // The composed text, link included, is kept, so the label, the share and the clipboard all use
    // the same one.
    messageBody_ = messageBody(body, std::to_string(shell::UserData::instance().playerID));
    if (engine::Text* text = parts_.message.get())
        text->setText(messageBody_);
    engine::Scheduler& scheduler = engine().scheduler();
    // Cancelled before being scheduled again, so showing the popup twice within a delay does not
    // leave an earlier request waiting beside the new one. The callbacks read the paths when they
    // run and so use the latest.
    scheduler.cancel(*this, kPopupDownload);
    scheduler.cancel(*this, kLaterDownload);
    scheduler.invoke(*this, kPopupDownload, kPopupImageDelay, [this] { DownloadPopupImg(); });
    scheduler.invoke(*this, kLaterDownload, kShareImageDelay, [this] { LaterDownload(); });
}

void InviteFriendsScript::DownloadPopupImg() {
    loadInto(parts_.centerImage.get(), popupImgPath_, "SpecialImg");
}

void InviteFriendsScript::LaterDownload() {
    loadInto(parts_.whatsAppInviteImg.get(), imagePath_, "ReferImg");
}

// Shares through another app where the platform can, otherwise by clipboard. The bonus request and
// the tracking come after both ways.
void InviteFriendsScript::InviteFriendsUsingWhatsapp() {
    for (const std::string* part :
         {&messageSubject_, &imagePath_, &messageBody_, &popupHeader_, &resultCode_})
        data_.push_back(*part);
    platform::NativeCall& bridge = platform::NativeCall::Instance();
    if (bridge.sharesThroughOtherApp()) {
        // The receiver gets one string, so the order of the fields is part of the call. An empty
        // field keeps its separators: a subject "S" without an image path starts "S@@".
        bridge.callToPlatform(
            "SHARE_THROUGH_OTHER_APP",
            messageSubject_ + "@" + imagePath_ + "@" + messageBody_ + "@" + popupHeader_ + "@" + resultCode_);
    } else {
        // No share sheet: the invitation with its link goes where the player can paste it, and
        // a share that could not be made earns no share bonus.
        engine::Platform* platform = shell::ShellHooks::instance().platform;
        // Leaving here also skips the tracking at the end.
        if (messageBody_.empty() || !platform || !platform->copyToClipboard(messageBody_))
            return;
        shell::ControllerServices::instance().toast(kInviteCopied);
    }
    CommonMessage::InviteBounsRequest request;
    // With no sender set the request is dropped, but the click is still tracked.
    if (const auto& send = shell::ControllerServices::instance().sendMessage)
        send(request);
    InviteTracking::track(InviteTracking::sceneTag(), "", "ClickedMainInvite", "");
}

void InviteFriendsScript::ClaimRefBonus() {
    shell::GamePlayUtils::playButtonClickSound();
    EnterCodePopUpIF* popup =
        shell::PrefabInstantiator::Instance().getLoadedPopup<EnterCodePopUpIF>(2, false);
    // Without the popup nothing is tracked as started.
    if (!popup)
        return;
    popup->node().setAsLastSibling();
    popup->showPopup(0);
    const auto& utils = shell::GamePlayUtils::instance();
    const int scene = utils.currentSceneIndex ? utils.currentSceneIndex() : -1;
    // Scene 4 gives "Lobby" and scene 7 "GameScreen"; any other, including the -1 of an unset
    // index, is tracked with an empty place.
    const std::string place = scene == 3 || scene == 4 || scene == 6 || scene == 8 ? "Lobby"
                              : scene == 5 || scene == 7 || scene == 9             ? "GameScreen"
                                                                                   : "";
    InviteTracking::track(place, "", "EnterCodeStart", "");
}

void InviteFriendsScript::CopyReferralCode() {
    shell::GamePlayUtils::playButtonClickSound();
    engine::Platform* platform = shell::ShellHooks::instance().platform;
    // The toast confirms a copy, so an empty code, a missing platform or a failed copy ends here
    // silently.
    if (referralCode_.empty() || !platform || !platform->copyToClipboard(referralCode_))
        return;
    shell::ControllerServices::instance().toast(kCodeCopied);
}

// Unclaimed, the small code stands left of the enter-code button; claimed, the button goes and the
// large code takes the middle. The two code nodes are always switched oppositely, so one of them
// shows.
void InviteFriendsScript::showClaimed(bool claimed) {
    setActive(parts_.claimRefBonusBtn, !claimed);
    setActive(parts_.refCodeTxtSmall, !claimed);
    setActive(parts_.refCodeTxtBig, claimed);
}

// The way of closing is tracked as a digit; a close type not named here is tracked with an empty
// value.
void InviteFriendsScript::popupClosed(CloseType closeType) {
    const char* value = closeType == CloseType::CloseButton    ? "0"
                        : closeType == CloseType::OutsidePress ? "1"
                        : closeType == CloseType::BackKey      ? "2"
                                                               : "";
    InviteTracking::track(InviteTracking::sceneTag(), "", "ClosedInvite", value);
    engine().scheduler().cancel(*this, kLaterDownload);
}

}  // namespace store
