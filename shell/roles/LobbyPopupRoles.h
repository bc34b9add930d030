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
// rate-us popup, the invite-bonus popup and the free-chips video offer. The promotions install
// theirs at start-up; asked for before that, instance() throws.
class LobbyPopupRoles {
  public:
    virtual ~LobbyPopupRoles() = default;

    static LobbyPopupRoles& instance();
    // None leaves no roles installed (test fixtures).
    static void install(std::unique_ptr<LobbyPopupRoles> roles);

    virtual bool bonusWindowShowing() const = 0;
    // Opens the bonus window on the layer (popup layer 1 when none) with an auto-close; closed
    // runs once when it closes.
    virtual void showBonusWindow(int64_t bonusType, const std::string& message, int64_t chips,
                                 int64_t hammers, engine::Node* layer, float autoCloseSeconds,
                                 std::function<void()> closed) = 0;
    // The same window with its three lines of text given (a table's bonus names its own).
    struct BonusLines {
        std::string h1, h2, h3;
    };
    virtual void showBonusWindowWithLines(int64_t bonusType, const BonusLines& lines, int64_t chips,
                                          int64_t hammers, engine::Node* layer, float autoCloseSeconds,
                                          std::function<void()> closed) = 0;
    // A shown rate-us popup ignores a second show.
    virtual void showRateUs() = 0;
    // Hides a shown rate-us popup; one never made stays unmade.
    virtual void hideRateUs() = 0;
    virtual void showInviteFriendBonus(int64_t bonusAmt) = 0;
    // The invite popup, hidden, on popup layer 1 when the lobby starts.
    virtual void placeInviteFriends() = 0;
    // The free-chips button on the scene's layer 1, which asks for the invite popup.
    virtual void placeFreeChipsButton(engine::Node* layer) = 0;
    // The buy button on the scene's layer 1, which opens the store.
    virtual void placeBuyNowButton(engine::Node* layer) = 0;
    virtual void showFreeChipsVideoAd() = 0;

    // --- the target deal (its button on the scene's layer 1, its popup on popup layer 2) ---
    // Places both, linked, when the lobby starts; true when the deal's button shows.
    virtual bool placeTargetDeal(engine::Node* layer) = 0;
    virtual void setTargetDeal(const CommonMessage::TargetDealConfigResponse& deal, engine::Node* layer) = 0;
    virtual void hideTargetDealButton() = 0;
    virtual bool targetDealShowing() const = 0;
    virtual void openTargetDeal() = 0;
    // --- the ad-hoc news: its icon on the scene's layer 1, its popup on popup layer 2 ---
    virtual void placeAdhocIcon(engine::Node* layer) = 0;
    virtual void openAdhocPopup() = 0;
    // --- the mega bonus won, on popup layer 2 (a lobby's at (0, -80) for 10 s, a table's centred for 5 s)
    // ---
    virtual void showMegaBonusGotBonus(int32_t gid, int64_t rewardAmt) = 0;
    // --- the lobby bonus countdown on the scene's layer 1: milliseconds to the next bonus ---
    // Places the corner button when the lobby starts; it reads the stored bonus times itself.
    virtual void placeLobbyBonus(engine::Node* layer) = 0;
    virtual void setLobbyBonusTime(int64_t millis) = 0;
    // The lobby came back from the background after pauseTime milliseconds: the countdowns move on.
    virtual void onLobbyResume(int64_t pauseTime) = 0;
    // --- the returning-bonus calendar on that popup layer, at that place among its popups ---
    virtual void showReturningBonus(const CommonMessage::ReturningBonusResponse& response, int popupLayer,
                                    int siblingIndex) = 0;
};

}  // namespace shell
