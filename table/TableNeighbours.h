#pragma once

// What the table framework asks of the games above it and of the store and promotions, as small
// interfaces with stand-ins. Each later piece replaces the stand-ins it owns:
//
//   per-game seats        TableSeatLookup     teen patti GameSeats, poker PokerGameSeats, rummy seats
//   quick chat            QuickChatTable      teen patti and poker chat template data
//   table overrides       TableOverrides      each game's table controller
//   automation            TableAutomation     the game whose table the automation hook reads
//   store and promotions  the widget roles below, filled by store/ (and the ad widgets by platform/)
//
// TableNeighbours::instance() holds one of each, stand-ins until a module installs its own.
// Tracking and the native bridge lie below the table and are used directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace CommonMessage {
class DealContextConfig;
class MegaBonusDetails;
class ReturningBonusResponse;
class TargetDealConfigResponse;
}  // namespace CommonMessage

namespace table {

class SeatView;

// ---- games ----

// The seat manager of the game at the table: where a player sits and the view showing them.
class TableSeatLookup {
  public:
    virtual ~TableSeatLookup() = default;
    // -1 when the player has no seat.
    virtual int32_t seatOfPlayer(int64_t /*playerId*/) const { return -1; }
    virtual SeatView* seatView(int32_t /*index*/) const { return nullptr; }
    // The seat's chat bubble; false when the player has no seat here.
    virtual bool showChatText(int64_t /*playerId*/, const std::string& /*text*/) { return false; }
};

// A game's quick-chat texts by key; "" for a key it lacks.
class QuickChatTable {
  public:
    virtual ~QuickChatTable() = default;
    virtual std::string chatTemplate(std::string_view /*key*/) const { return ""; }
};

// What each game's table controller fills in over the shared table behaviour.
class TableOverrides {
  public:
    virtual ~TableOverrides() = default;
    virtual engine::Vec2 announcementViewPosition() const { return {0, 0}; }
    virtual void onExitToLobbyClicked() {}
    virtual void sendToLobbyRequest(bool /*closeSocket*/) {}
    virtual void showingTableAnnouncement() {}
    virtual void showMegaBonusView() {}
};

// What the automation hook reads of the table in play.
class TableAutomation {
  public:
    virtual ~TableAutomation() = default;
    // The seat view's name for a player ("" without one).
    virtual std::string seatViewName(int64_t /*playerId*/) const { return ""; }
    // Taps a hand card by its code; false when the hand has no such card.
    virtual bool tapHandCard(std::string_view /*code*/) { return false; }
};

// ---- store and promotions: the roles the tables and lobbies reach ----

// A plain switch-game option, as the switch bonus popup shows it.
struct SwitchBonusOffer {
    int32_t id = 0;
    std::string text;
    std::string target;
    int64_t reward = 0;
    int32_t targetGid = 0;
    int32_t targetTemplateId = 0;
    int64_t targetGameLimit = 0;
    bool isFixedLimit = false;
};

// A widget the store makes from its template and that then works by itself.
class PromoWidget {
  public:
    virtual ~PromoWidget() = default;
    virtual void show() {}
    virtual void hide() {}
};

class ContextualDealScript : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::DealContextConfig& /*config*/) {}
};
class ContextualDealPopup : public PromoWidget {
  public:
    ContextualDealScript* contextualDealScript = nullptr;
};
class RummyLobbyContextualDealPopup : public ContextualDealPopup {};
class MegaBonusView : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::MegaBonusDetails& /*details*/) {}
    virtual void OnAppResume() {}
};
class MegaBonusGotBonus : public PromoWidget {
  public:
    virtual void setData(int32_t /*gid*/, int64_t /*reward*/) {}
};
class MegaBonusTag : public PromoWidget {
  public:
    virtual void setMegaBonusData() {}
    virtual void onAppResume(double /*pauseSeconds*/) {}
    virtual void onMegaBonusClick() {}
};
class SwitchGameBonusPopup : public PromoWidget {
  public:
    virtual void SetData(const SwitchBonusOffer& /*offer*/) {}
    virtual void showPopup(float /*seconds*/) {}
};
class SwitchGameGotBonusPopup : public PromoWidget {
  public:
    virtual void setData(int64_t /*reward*/, const std::string& /*text*/) {}
};
class TargetDealScript : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::TargetDealConfigResponse& /*config*/) {}
    virtual void openAnimation() {}
    virtual void onAppResume(double /*pauseSeconds*/) {}
};
class TargetDealPopupScript : public PromoWidget {
  public:
    TargetDealScript* targetDealScript = nullptr;
};
class BonusWindow : public PromoWidget {
  public:
    virtual void setData(int32_t /*bonusType*/, const std::string& /*h1*/, const std::string& /*h2*/,
                         const std::string& /*h3*/, int64_t /*bonusChips*/, int64_t /*hammerChips*/) {}
};
class BonusPopUpIFScript : public PromoWidget {
  public:
    virtual void setChipsAmount(const std::string& /*text*/) {}
};
class LobbyBonusScript : public PromoWidget {
  public:
    virtual void setBonusTime(int64_t /*milliseconds*/) {}
    virtual void onAppResume(double /*pauseSeconds*/) {}
};
class ReturningBonusPopup : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::ReturningBonusResponse& /*response*/) {}
};
class NotEnoughChipsPopup : public PromoWidget {
  public:
    virtual void setData(int64_t /*minBuyIn*/) {}
};
class RateUsScript : public PromoWidget {};
class AdhocIconScript : public PromoWidget {};
class InviteFriendsScript : public PromoWidget {};
class BuyNowChipsScript : public PromoWidget {};
class FreeChipsLobbyBtn : public PromoWidget {};
class AdhocBasePopup : public PromoWidget {
  public:
    virtual void openAnimation() {}
};
class WelcomeNewQZ : public PromoWidget {};
class QZtoXJNuj : public PromoWidget {
  public:
    virtual void showAll() {}
};
// The rewarded-video widgets, filled by the platform's ads.
class VideoAdLobbyButton : public PromoWidget {};
class FreeChipsVideoAdsPopup : public PromoWidget {};
class ZaprInformationPopup : public PromoWidget {};

// One of each, stand-ins by default. A module that owns a role installs its own; the holder
// keeps it for the run.
struct TableNeighbours {
    std::unique_ptr<TableSeatLookup> seats = std::make_unique<TableSeatLookup>();
    std::unique_ptr<QuickChatTable> quickChat = std::make_unique<QuickChatTable>();
    std::unique_ptr<TableOverrides> overrides = std::make_unique<TableOverrides>();
    std::unique_ptr<TableAutomation> automation = std::make_unique<TableAutomation>();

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
    std::unique_ptr<BonusWindow> bonusWindow = std::make_unique<BonusWindow>();
    std::unique_ptr<BonusPopUpIFScript> bonusPopUpIF = std::make_unique<BonusPopUpIFScript>();
    std::unique_ptr<LobbyBonusScript> lobbyBonus = std::make_unique<LobbyBonusScript>();
    std::unique_ptr<ReturningBonusPopup> returningBonusPopup = std::make_unique<ReturningBonusPopup>();
    std::unique_ptr<NotEnoughChipsPopup> notEnoughChipsPopup = std::make_unique<NotEnoughChipsPopup>();
    std::unique_ptr<RateUsScript> rateUs = std::make_unique<RateUsScript>();
    std::unique_ptr<AdhocIconScript> adhocIcon = std::make_unique<AdhocIconScript>();
    std::unique_ptr<InviteFriendsScript> inviteFriends = std::make_unique<InviteFriendsScript>();
    std::unique_ptr<BuyNowChipsScript> buyNowChips = std::make_unique<BuyNowChipsScript>();
    std::unique_ptr<FreeChipsLobbyBtn> freeChipsLobbyBtn = std::make_unique<FreeChipsLobbyBtn>();
    std::unique_ptr<AdhocBasePopup> adhocPopup = std::make_unique<AdhocBasePopup>();
    std::unique_ptr<WelcomeNewQZ> welcomeNewQZ = std::make_unique<WelcomeNewQZ>();
    std::unique_ptr<QZtoXJNuj> moreGamesHint = std::make_unique<QZtoXJNuj>();
    std::unique_ptr<VideoAdLobbyButton> videoAdLobbyButton = std::make_unique<VideoAdLobbyButton>();
    std::unique_ptr<FreeChipsVideoAdsPopup> freeChipsVideoAdsPopup =
        std::make_unique<FreeChipsVideoAdsPopup>();
    std::unique_ptr<ZaprInformationPopup> zaprInformationPopup = std::make_unique<ZaprInformationPopup>();

    static TableNeighbours& instance();
};

}  // namespace table
