#pragma once

#include <memory>

#include "shell/roles/AdViews.h"
#include "shell/roles/InviteViews.h"
#include "shell/roles/PromotionViews.h"
#include "shell/roles/StoreViews.h"

namespace shell {

// One of each store, promotion and ad widget the lobbies and tables reach, stand-ins by default.
// The store, the promotions and the ads install their own when they land; the holder keeps them
// for the run.
struct WidgetRoles {
    std::unique_ptr<ContextualDealScript> contextualDeal = std::make_unique<ContextualDealScript>();
    std::unique_ptr<ContextualDealPopup> contextualDealPopup = std::make_unique<ContextualDealPopup>();
    std::unique_ptr<RummyLobbyContextualDealPopup> rummyLobbyContextualDealPopup =
        std::make_unique<RummyLobbyContextualDealPopup>();
    std::unique_ptr<MegaBonusView> megaBonusView = std::make_unique<MegaBonusView>();
    std::unique_ptr<MegaBonusGotBonus> megaBonusGotBonus = std::make_unique<MegaBonusGotBonus>();
    std::unique_ptr<MegaBonusTag> megaBonusTag = std::make_unique<MegaBonusTag>();
    std::unique_ptr<SwitchGameBonusPopup> switchGameBonusPopup = std::make_unique<SwitchGameBonusPopup>();
    std::unique_ptr<SwitchGameGotBonusPopup> switchGameGotBonusPopup =
        std::make_unique<SwitchGameGotBonusPopup>();
    std::unique_ptr<TargetDealScript> targetDeal = std::make_unique<TargetDealScript>();
    std::unique_ptr<TargetDealPopupScript> targetDealPopup = std::make_unique<TargetDealPopupScript>();
    std::unique_ptr<BonusPopUpIFScript> bonusPopUpIF = std::make_unique<BonusPopUpIFScript>();
    std::unique_ptr<LobbyBonusScript> lobbyBonus = std::make_unique<LobbyBonusScript>();
    std::unique_ptr<ReturningBonusPopup> returningBonusPopup = std::make_unique<ReturningBonusPopup>();
    std::unique_ptr<NotEnoughChipsPopup> notEnoughChipsPopup = std::make_unique<NotEnoughChipsPopup>();
    std::unique_ptr<RateUsScript> rateUs = std::make_unique<RateUsScript>();
    std::unique_ptr<AdhocIconScript> adhocIcon = std::make_unique<AdhocIconScript>();
    std::unique_ptr<InviteFriendsScript> inviteFriends = std::make_unique<InviteFriendsScript>();
    std::unique_ptr<FreeChipsLobbyBtn> freeChipsLobbyBtn = std::make_unique<FreeChipsLobbyBtn>();
    std::unique_ptr<AdhocBasePopup> adhocPopup = std::make_unique<AdhocBasePopup>();
    std::unique_ptr<WelcomeNewQZ> welcomeNewQZ = std::make_unique<WelcomeNewQZ>();
    std::unique_ptr<QZtoXJNuj> moreGamesHint = std::make_unique<QZtoXJNuj>();
    std::unique_ptr<VideoAdLobbyButton> videoAdLobbyButton = std::make_unique<VideoAdLobbyButton>();
    std::unique_ptr<FreeChipsVideoAdsPopup> freeChipsVideoAdsPopup =
        std::make_unique<FreeChipsVideoAdsPopup>();
    std::unique_ptr<ZaprInformationPopup> zaprInformationPopup = std::make_unique<ZaprInformationPopup>();

    static WidgetRoles& instance();
    // Back to the stand-ins (test fixtures).
    static void reset() { instance() = WidgetRoles{}; }
};

}  // namespace shell
