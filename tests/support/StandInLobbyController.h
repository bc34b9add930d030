/*
 * Extends StandInController with the lobby message sink, so one object takes both the general
 * messages and the lobby's own. The general ones keep the inherited handling, while those of the
 * sink end at a log line written by the inherited logReceived.
 */
#pragma once

#include <string>

#include "tests/support/StandInController.h"
#include "transport/SceneControllerSinks.h"

namespace testing_support {

// A lobby's stand-in: a lobby controller to the dispatcher and to the mega-bonus reminder, which
// logs the lobby messages it is handed.
class StandInLobbyController : public StandInController, public CommonLibrary::LobbyMessageSink {
  public:
    explicit StandInLobbyController(std::string className) : StandInController(std::move(className)) {}

    // Overrides the base's answer, so code that holds only a base pointer can recognise a lobby.
    bool isLobbyController() const override { return true; }

    // Like the handlers below, it leaves the message unnamed because only the call itself is
    // logged.
    void ShowVideoResponse(const CommonMessage::VideoToShowResponse&) override {
        logReceived("ShowVideoResponse");
    }
    void onClaimDetailResponse(const CommonMessage::ClaimDetailResponse&) override {
        logReceived("onClaimDetailResponse");
    }
    void VideoAdsAutoPopup(const CommonMessage::PopupList&) override { logReceived("VideoAdsAutoPopup"); }
    void showAutoRateUsPopup(const CommonMessage::PopupList&) override { logReceived("showAutoRateUsPopup"); }
    void showAutoInviteFriendPopup(const CommonMessage::PopupList&) override {
        logReceived("showAutoInviteFriendPopup");
    }
    void showInviteFriendBonusPopup(const CommonMessage::InviteFriendBonusPopup&) override {
        logReceived("showInviteFriendBonusPopup");
    }
    void showConversionPopup(const CommonMessage::CommonAccountUxResponse&) override {
        logReceived("showConversionPopup");
    }
};

}  // namespace testing_support
