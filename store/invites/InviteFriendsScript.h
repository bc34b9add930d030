#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"
#include "shell/roles/InviteViews.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace store {

// The invite popup: the player's referral code, the server's invitation with its two pictures,
// sharing through another app, and the way to enter a friend's code.
class InviteFriendsScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "InviteFriendsScript";
    static constexpr const char* kReferralFolder = "/images/Referral/nqz/";
    static constexpr float kPopupImageDelay = 0.3f;
    static constexpr float kShareImageDelay = 1.0f;
    static constexpr const char* kCodeCopied = "Referral code copied";
    static constexpr const char* kInviteCopied = "Invitation copied: paste it to a friend";

    struct Parts {
        engine::Ref<engine::Button> fbConnectBtn, fbInviteFriendsBtn, claimRefBonusBtn;
        engine::Ref<engine::Node> getChipsTxtGO, refCodeTxtSmall, refCodeTxtBig;
        engine::Ref<engine::Text> refCodeSmall, refCodeBig, message;
        engine::Ref<engine::Image> centerImage, whatsAppInviteImg;
    };

    explicit InviteFriendsScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // The invitation text: the link text in place of "__URL__", or after the body without one.
    static std::string messageBody(const std::string& body, const std::string& playerId);

    // Fills the popup from the server's invite content (shown or not).
    void show(const shell::InviteViews::InviteFriends& data);
    void SetData(const std::string& subject, const std::string& popupImage, const std::string& body,
                 const std::string& header, const std::string& resultcode, const std::string& shareImage);
    // Through the platform's share sheet, or where there is none onto the clipboard; the share
    // is reported to the server only when the invitation was handed over.
    void InviteFriendsUsingWhatsapp();
    void ClaimRefBonus();
    // The desktop's way to pass the code on, as sharing through the social network cannot run.
    void CopyReferralCode();
    // A code was accepted: the big code line replaces the claim button.
    void showClaimed(bool claimed);
    const std::string& body() const { return messageBody_; }

    void popupClosed(CloseType closeType) override;

  private:
    void DownloadPopupImg();
    void LaterDownload();

    Parts parts_;
    std::string referralCode_;
    std::string messageSubject_, messageBody_, popupHeader_, resultCode_, imagePath_, popupImgPath_;
    std::vector<std::string> data_;
};

}  // namespace store
