#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace TeenpattiMessage {
class GamePlayTurn;
class TableInfo;
}  // namespace TeenpattiMessage

namespace teenpatti {

// The betting bar under the user's seat as the table controller drives it: which buttons show,
// turn mode, the stake and the information bar shown in place of the buttons.
class BottomBarGamePlayButtons {
  public:
    enum class States : int32_t {
        ALL_HIDDEN = 0,
        ALL_DISABLED = 1,
        PACK_BLIND = 2,
        PACK_CHAAL = 3,
        PACK_BLIND_SHOW = 4,
        PACK_CHAAL_SHOW = 5,
        PACK_CHAAL_SIDESHOW = 6,
        ONLY_PACK = 7,
    };

    virtual ~BottomBarGamePlayButtons() = default;

    // The user cannot afford more than a pack.
    bool isInSufficientChipsState = false;
    // Where the bar's actions go: a GamePlayMessage's action type and amount.
    std::function<void(int32_t actionType, int64_t betAmount)> onSend;
    // A check box ticked (selected) or unticked out of turn, by the button's short id ("pack",
    // "blind", "show", "sideshow").
    std::function<void(const std::string& buttonId, bool selected)> onCheckBox;
    // The user's chips when known; the bar offers no stake the user cannot pay.
    std::function<std::optional<int64_t>()> chips;
    // Shows or hides the force side-show button as the bar's state asks.
    std::function<void(bool show)> onForceSideShowButton;

    virtual void setState(States /*state*/) {}
    virtual void setUserTurn(bool /*myTurn*/) {}
    // The information bar in place of the buttons (show), with the playing user's look.
    virtual void showInfoBar(bool /*show*/, bool /*playing*/) {}
    virtual void updateInfoBar(const TeenpattiMessage::TableInfo& /*tableInfo*/) {}
    // The information bar's "Next game starts shortly"; hidden while the table's announcement line
    // is up, so that the table says one thing at a time.
    virtual void showNextGameMessage(bool /*show*/) {}
    virtual void updateBottomBarBetAmount(int64_t /*amount*/) {}
    virtual void reset() {}
    // The server took the pressed button's action: its spinner ends and turn mode ends.
    virtual void updateServerResponse(const std::string& /*buttonName*/) {}
    // The turn reaches the bar; an actual turn enters turn mode or runs a pre-selected action.
    virtual void updateBottomBar(const TeenpattiMessage::GamePlayTurn& /*turn*/, bool /*isActualTurn*/) {}
    // The bar will act by itself on this turn (a pre-selected action).
    virtual bool isAutoCheck(const TeenpattiMessage::GamePlayTurn& /*turn*/, bool /*isActualTurn*/) const {
        return false;
    }
    virtual void updateButtonsForInsufficientChips() { setState(States::ONLY_PACK); }
    // What a forced side show bets: the stake the player set, else the turn's first stake.
    virtual int64_t stakeToPlay() const { return 0; }
};

}  // namespace teenpatti
