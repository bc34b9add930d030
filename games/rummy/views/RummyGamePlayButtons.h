#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "games/rummy/flow/RummyTableViews.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
namespace CommonLibrary {
class AbstractMessage;
struct TrackingEvent;
}  // namespace CommonLibrary
namespace shell {
class ConfirmationPopup;
}  // namespace shell

namespace rummy {

// The column of action buttons at the table's right edge: the drop panel (Drop, its points and
// price, and the auto-drop check box offered while another player's turn runs), Group, Discard,
// Finish and Declare. A shown button stands 8 units inside the right edge; a hidden one waits
// beyond it, inactive. Buttons slide in and out over half a second, or jump there while the
// slides are off (in the background and while redrawing after it). Which buttons show follows
// the table's flags and the raised cards.
class RummyGamePlayButtons : public engine::Component, public RummyButtonsView {
  public:
    static constexpr const char* kName = "GamePlayButtons";
    static constexpr float LOADER_DELAY = 1;
    static constexpr float SLIDE_SECONDS = 0.5f;

    // What the drop panel reads of the table when it is recomputed.
    struct TableState {
        bool myTurn = false;
        bool playing = false;
        bool anyoneDeclaring = false;
        int64_t myStake = 0;
    };

    static RummyGamePlayButtons& create(engine::Node& parent);

    std::function<TableState()> tableState;
    // The presses the table and the hand carry out.
    std::function<void()> onDrop, onGroup, onDiscard, onFinish;
    std::function<CardGroups()> handGroups;
    std::function<void(CommonLibrary::AbstractMessage&)> send;
    std::function<void(const CommonLibrary::TrackingEvent&)> track;
    std::function<void(const std::string& text, int closeSeconds)> announce;
    // Hiding the buttons also ends the deck's wait for a pick or a throw.
    std::function<void()> removeDeckLoader;
    // A declaration puts away the hint beside the player's chair.
    std::function<void()> hideHintBubble;

    // The hand's raised cards: one after the pick brings Finish and Discard, two or more Group.
    void selectedCards(int32_t count);

    void updateDropButtonStates(bool forceUpdate) override;
    void setDropDisabled(bool disabled) override;
    void hideDropButton() override;
    void showDeclareButton(bool show) override;
    void hideAllButtons() override;
    void hideEverything() override;
    bool isCheckBoxSelected() const override { return checkBoxSelected_; }
    void unCheckCheckBox() override;
    void setAnimate(bool animate) override { isAnimate_ = animate; }
    void removeFinishPopup() override;
    void closeFinishToolTip() override;
    // The hint that points at Finish while a discard that would leave no points waits.
    void showFinishToolTip();
    bool isFinishToolTipShown() const;
    void onResume() override;

    void onDropClick();
    void onDiscardClick();
    void onFinishClick();
    void onDeclareClick();

    int64_t dropPrice() const { return dropPoints_; }
    bool isCheckBoxOffered() const { return checkBoxVisible_; }

  private:
    void slide(engine::Node* button, bool in);
    void refreshDropPrice(bool forceUpdate);
    void addLoader(engine::Node* loader);
    void removeBusyLoader();
    // Closes the finish hint; true when it was showing.
    bool takeFinishToolTip();
    void trackButton(const std::string& st1, const std::string& st2, const std::string& st3,
                     const std::string& name, const std::string& value);

    engine::Ref<engine::Node> dropView_, checkBox_, tick_, disabledImage_, pointView_, chip_, greenChip_;
    engine::Ref<engine::Node> group_, discard_, finish_, declare_, finishToolTip_;
    engine::Ref<engine::Node> dropLoader_, discardLoader_, finishLoader_, declareLoader_;
    engine::Ref<engine::Text> pointsText_, priceText_;
    engine::Ref<engine::Node> busyLoader_;
    engine::Ref<shell::ConfirmationPopup> finishPopup_;
    int64_t dropPoints_ = -1;
    bool checkBoxVisible_ = false;
    bool checkBoxSelected_ = false;
    bool dropDisabled_ = false;
    bool declareShown_ = false;
    bool isAnimate_ = true;
};

}  // namespace rummy
