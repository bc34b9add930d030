#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/model/PokerActionBar.h"
#include "games/poker/model/RaiseSlider.h"
#include "table/widgets/BettingBar.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace poker {

// The action bar under the player's chair: on the player's turn the actions the server offers,
// between turns the boxes that pre-select one, and the raise slider that bet and raise open.
// PokerActionBar decides what shows and what is sent; this view draws it and sends through the
// table. Main thread only.
class PokerBottomBar : public table::BettingBar {
  public:
    // Sends a GamePlayMessage with this action type and amount.
    using Send = std::function<void(int32_t actionType, int64_t amount)>;

    static PokerBottomBar& create(engine::Node& parent, Send send);

    // A GamePlayTurn: a real turn (time above 0) shows the turn's buttons, otherwise the boxes.
    void handleGamePlayTurn(const PokerMessage::GamePlayTurn& turn);
    // Every player-turn notification: the player's own sends a still-valid pre-selection.
    // True when a pre-selected action was sent for the player.
    bool startPlayerTurn(const PokerMessage::GamePlayNotif& notif, int64_t myPlayerId);
    // A betting round ended or the table handed the bar over.
    void clearPreSelections();
    void disablePlayButtons();
    // The player's action came back from the server: the turn is over.
    void updateServerResponse();
    // Out of turn mode: a press ticks a box instead of acting.
    void leaveTurn();
    // The game completed.
    void resetValues();
    // The table's blinds (the small one and twice it) and buy-in range.
    void updateInfoBar(const PokerMessage::TableInfo& info);
    // The information bar in place of the buttons, or the buttons in its place; its values show
    // only with `withContent`.
    void showInfoBar(bool visible, bool withContent);
    bool infoBarShown() const;

    // A press on the button with this object name, as a click gives it.
    void onUserAction(std::string_view objectName);
    // The slider moved by some positions (its arrows).
    void moveSlider(int64_t by);

    // A sent action shows its button's spinner this long after the press, until the server
    // answers.
    static constexpr float kWaitSeconds = 2.0f;
    static constexpr const char* kWaitSpinner = "WaitSpinner";
    bool spinnerShown(std::size_t button) const;

    const PokerActionBar& model() const { return model_; }
    const RaiseSlider& slider() const { return slider_; }
    engine::Node* buttonNode(PokerActionBar::Button button) const;
    engine::Node* sliderNode() const { return sliderNode_; }

  private:
    void build();
    void showFace();
    void hideButtons();
    void showSlider(bool visible);
    // The spinner of that button, or none; a pending one is dropped.
    void showWaitAnimation(bool visible, std::size_t button = PokerActionBar::kButtons);
    void setBoxTick(std::size_t button, bool ticked);
    void label(std::size_t button, const std::string& caption);
    // The amount under a button's caption; none for an empty text.
    void value(std::size_t button, const std::string& shown);
    void sendAction(const std::string& id);
    // A tracking event of the bar: the table and game, its st3, the account's chips.
    void track(int64_t game, const std::string& st3, const char* name) const;

    Send send_;
    PokerActionBar model_;
    RaiseSlider slider_;
    int64_t sliderPosition_ = 0;
    std::array<engine::Button*, PokerActionBar::kButtons> buttons_{};
    std::array<engine::Node*, PokerActionBar::kButtons> spinners_{};
    std::array<bool, PokerActionBar::kButtons> ticked_{};
    std::array<std::string, PokerActionBar::kButtons> captions_{};
    std::array<engine::Text*, PokerActionBar::kButtons> values_{};
    engine::Node* infoBarNode_ = nullptr;
    std::array<engine::Text*, 4> infoValues_{};
    engine::Node* buttonsNode_ = nullptr;
    engine::Node* sliderNode_ = nullptr;
    engine::Text* betAmountText_ = nullptr;
    std::array<engine::Text*, 4> scaleTexts_{};
};

}  // namespace poker
