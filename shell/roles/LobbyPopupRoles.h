#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace CommonMessage {
class ReturningBonusResponse;
class TargetDealConfigResponse;
}  // namespace CommonMessage
namespace engine {
class Node;
}

namespace shell {

// The promotion popups a lobby opens but the store and promotions build: the bonus window, the
// rate-us popup, the invite-bonus popup and the free-chips video offer. The stand-in bodies log
// what was asked and show nothing; the promotions install their own.
class LobbyPopupRoles {
  public:
    virtual ~LobbyPopupRoles() = default;

    static LobbyPopupRoles& instance();
    // None puts the stand-in back.
    static void install(std::unique_ptr<LobbyPopupRoles> roles);

    virtual bool bonusWindowShowing() const { return false; }
    // Opens the bonus window on the layer (popup layer 1 when none) with an auto-close; closed
    // runs once when it closes.
    virtual void showBonusWindow(int64_t bonusType, const std::string& message, int64_t chips,
                                 int64_t hammers, engine::Node* layer, float autoCloseSeconds,
                                 std::function<void()> closed);
    // The same window with its three lines of text given (a table's bonus names its own).
    struct BonusLines {
        std::string h1, h2, h3;
    };
    virtual void showBonusWindowWithLines(int64_t bonusType, const BonusLines& lines, int64_t chips,
                                          int64_t hammers, engine::Node* layer, float autoCloseSeconds,
                                          std::function<void()> closed);
    // A shown rate-us popup ignores a second show.
    virtual void showRateUs();
    // Hides a shown rate-us popup; one never made stays unmade.
    virtual void hideRateUs() {}
    virtual void showInviteFriendBonus(int64_t bonusAmt);
    // The invite popup, hidden, on popup layer 1 when the lobby starts.
    virtual void placeInviteFriends() {}
    // The free-chips button on the scene's layer 1, which asks for the invite popup.
    virtual void placeFreeChipsButton(engine::Node* /*layer*/) {}
    // The buy button on the scene's layer 1, which opens the store.
    virtual void placeBuyNowButton(engine::Node* /*layer*/) {}
    virtual void showFreeChipsVideoAd();

    // --- the target deal (its button on the scene's layer 1, its popup on popup layer 2) ---
    // Places both, linked, when the lobby starts; true when the deal's button shows.
    virtual bool placeTargetDeal(engine::Node* /*layer*/) { return false; }
    virtual void setTargetDeal(const CommonMessage::TargetDealConfigResponse& deal, engine::Node* layer);
    virtual void hideTargetDealButton() {}
    virtual bool targetDealShowing() const { return false; }
    virtual void openTargetDeal() {}
    // --- the ad-hoc news: its icon on the scene's layer 1, its popup on popup layer 2 ---
    virtual void placeAdhocIcon(engine::Node* /*layer*/) {}
    virtual void openAdhocPopup() {}
    // --- the mega bonus won, on popup layer 2 (a lobby's at (0, -80) for 10 s, a table's centred for 5 s)
    // ---
    virtual void showMegaBonusGotBonus(int32_t gid, int64_t rewardAmt);
    // --- the lobby bonus countdown on the scene's layer 1: milliseconds to the next bonus ---
    // Places the corner button when the lobby starts; it reads the stored bonus times itself.
    virtual void placeLobbyBonus(engine::Node* /*layer*/) {}
    virtual void setLobbyBonusTime(int64_t millis);
    // The lobby came back from the background after pauseTime milliseconds: the countdowns move on.
    virtual void onLobbyResume(int64_t /*pauseTime*/) {}
    // --- the returning-bonus calendar on that popup layer, at that place among its popups ---
    virtual void showReturningBonus(const CommonMessage::ReturningBonusResponse& response, int popupLayer,
                                    int siblingIndex);
};

}  // namespace shell
