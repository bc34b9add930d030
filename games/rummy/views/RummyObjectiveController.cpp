/*
 * Shows the player's progress towards a declaration in a panel that slides in and out at the left
 * end of the table, with three goal ticks and two brief tips. create builds it hidden and folded,
 * and setShown makes it visible. setData then refreshes the ticks and offers a tip for each
 * sequence that is ready. Whether a tip appears depends on the panel being open and on flags kept
 * both in RummyGameData and in local storage.
 */
#include "games/rummy/views/RummyObjectiveController.h"

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/rummy/RummyGameData.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
using LS = shell::LocalStorageUtility;
using shell::WidgetBuilder;
// Ticks and goals share an index: 0 and 1 are the sequences, 2 the score. setData relies on this
// order.
constexpr const char* kTickNames[3] = {"firstSequenceTick", "secondSequenceTick", "scoreZeroTick"};
constexpr const char* kGoals[3] = {"1st sequence", "2nd sequence", "Score 0"};
// The tip arrays run in parallel, 0 for the first sequence and 1 for the second. These two hold
// local storage keys, so renaming one loses what was stored under the old name.
constexpr const char* kToolTipShown[2] = {"Rummy_Objective_ToolTip1_Shown", "Rummy_Objective_ToolTip2_Shown"};
constexpr const char* kToolTipCount[2] = {"Rummy_Objective_ToolTip1_Count", "Rummy_Objective_ToolTip2_Count"};
constexpr const char* kToolTipText[2] = {"Your first sequence is ready.", "Your second sequence is ready."};
// Scheduler names, one per tip, so that cancelling one tip's hide leaves the other's running.
constexpr const char* kHideToolTip[2] = {"ObjectiveToolTip1", "ObjectiveToolTip2"};
constexpr engine::Color kTickColor{0.25f, 0.85f, 0.35f, 1};

void setShownNode(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.get())
        n->setActive(shown);
}
}  // namespace

// The nodes belong to the tree and the view keeps references to those it switches later. The root
// is deactivated last, so nothing shows until setShown(true).
RummyObjectiveController& RummyObjectiveController::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    root.setLocalPosition({static_cast<float>(shell::GameData::LEFT_END), 0, 0});
    auto& view = root.addComponent<RummyObjectiveController>();
    engine::Ref<RummyObjectiveController> self(&view);
    engine::Node& panel = root.addChild("objectivePanel");
    panel.setLocalPosition({initXPos, 60, 0});
    WidgetBuilder::image(panel, "Background", {0, 0}, {220, 150}, WidgetBuilder::kPanelColor);
    WidgetBuilder::text(panel, "Caption", {-15, 55}, {180, 28}, 18, "TO DECLARE");
    for (int i = 0; i < 3; ++i) {
        const float y = 22 - 34.0f * static_cast<float>(i);
        WidgetBuilder::text(panel, std::string("Goal") + std::to_string(i), {-5, y}, {150, 30}, 18,
                            kGoals[i]);
        engine::Node& tick =
            WidgetBuilder::image(panel, kTickNames[i], {-88, y}, {22, 22}, kTickColor).node();
        tick.setActive(false);
        view.ticks_[i] = &tick;
    }
    // Both arrows sit on the same spot and exactly one is active at a time; the panel starts
    // folded, so it is the expanding one.
    engine::Button& expand = WidgetBuilder::button(panel, "ExpandBtn", {95, 0}, {30, 150}, ">");
    engine::Button& shrink = WidgetBuilder::button(panel, "ShrinkBtn", {95, 0}, {30, 150}, "<");
    shrink.node().setActive(false);
    engine::Button& help = WidgetBuilder::button(panel, "HelpBtn", {68, 55}, {28, 28}, "?");
    expand.clicked.connect([self] {
        if (auto* v = self.get())
            v->ArrowBtnExpand();
    });
    shrink.clicked.connect([self] {
        if (auto* v = self.get())
            v->ArrowBtnShrink();
    });
    help.clicked.connect([self] {
        if (auto* v = self.get())
            v->HelpClicked();
    });
    for (int i = 0; i < 2; ++i) {
        engine::Node& tip = root.addChild(std::string("toolTip") + std::to_string(i + 1));
        // Under the open panel, where nothing on the table reaches: beside it the joker tucked
        // under the closed deck would cover the tips' ends.
        tip.setLocalPosition({finalXPos, -42 - 48.0f * static_cast<float>(i), 0});
        WidgetBuilder::image(tip, "Background", {0, 0}, {220, 44}, {0.98f, 0.93f, 0.70f, 1});
        WidgetBuilder::text(tip, "Text", {0, 0}, {212, 42}, 16, kToolTipText[i])
            .setColor({0.1f, 0.1f, 0.1f, 1});
        tip.setActive(false);
        view.toolTips_[i] = &tip;
    }
    view.panel_ = &panel;
    view.expandBtn_ = &expand.node();
    view.shrinkBtn_ = &shrink.node();
    root.setActive(false);
    return view;
}

void RummyObjectiveController::setShown(bool shown) {
    node().setActive(shown);
}

// The open state and the arrows change at once, not when the slide ends, so a tip offered during
// the half second of sliding already counts the panel as open.
void RummyObjectiveController::ArrowBtnExpand() {
    engine::Node* panel = panel_.get();
    if (!panel)
        return;
    // A slide still running the other way would fight the new one over the panel's x. Starting
    // from the current place lets a quick second press turn the panel round midway.
    engine().tweens().killTarget(panel);
    engine().tweens().moveLocalX(*panel, finalXPos, 0.5f);
    isObjectiveShowing_ = true;
    setShownNode(expandBtn_, false);
    setShownNode(shrinkBtn_, true);
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(shell::AudioPlayer::OPEN_CARD_DISPLAY_OFF, 0);
}

void RummyObjectiveController::ArrowBtnShrink() {
    engine::Node* panel = panel_.get();
    if (!panel)
        return;
    engine().tweens().killTarget(panel);
    engine().tweens().moveLocalX(*panel, initXPos, 0.3f);
    isObjectiveShowing_ = false;
    setShownNode(expandBtn_, true);
    setShownNode(shrinkBtn_, false);
}

// `which` must be 0 to 2, as it is not checked.
void RummyObjectiveController::tick(int which, bool on) {
    setShownNode(ticks_[which], on);
}

// Offers tip 0 or 1 at most once while its flag in RummyGameData stays set. That flag is tested
// first, so repeated calls from setData return without reading storage; the stored flag and a
// stored count above 2 also withhold the tip.
void RummyObjectiveController::offerToolTip(int which) {
    RummyGameData& data = RummyGameData::Instance();
    bool& used = which == 0 ? data.isObjectiveToolTip1Shown : data.isObjectiveToolTip2Shown;
    if (used || LS::getBooleanValue(kToolTipShown[which]) || LS::getIntValue(kToolTipCount[which]) > 2)
        return;
    // `used` is a reference, so this writes the flag in RummyGameData itself.
    used = true;
    if (isObjectiveShowing_) {
        setShownNode(toolTips_[which], true);
        engine::Ref<engine::Node> tip = toolTips_[which];
        // Removes a hide left from an earlier showing, which could otherwise cut this one short.
        engine().scheduler().cancel(*this, kHideToolTip[which]);
        engine().scheduler().invoke(*this, kHideToolTip[which], kToolTipSeconds,
                                    [tip] { setShownNode(tip, false); });
    }
    // The chance is used up even when the folded panel showed nothing.
    LS::storeLocally(kToolTipCount[which], LS::getIntValue(kToolTipCount[which]) + 1);
    // With the flag stored, the tip stays withheld even if the one in RummyGameData is reset.
    LS::storeLocally(kToolTipShown[which], true);
}

// Expects the full state on each call, since a tick goes off again when its goal no longer holds.
// The third tick looks at the score alone, whatever the sequences are.
void RummyObjectiveController::setData(int score, bool is1stSequence, bool is2ndSequence) {
    tick(0, is1stSequence);
    if (is1stSequence)
        offerToolTip(0);
    tick(1, is2ndSequence);
    if (is2ndSequence)
        offerToolTip(1);
    tick(2, score == 0);
}

// Clears the ticks only: the panel stays open or folded, and tips already used stay used.
void RummyObjectiveController::clearData() {
    for (int i = 0; i < 3; ++i)
        tick(i, false);
}

// Leaves the scheduled hide in place; when it fires it only hides a tip that is already hidden.
void RummyObjectiveController::closeTooltip1() {
    setShownNode(toolTips_[0], false);
}

void RummyObjectiveController::closeTooltip2() {
    setShownNode(toolTips_[1], false);
}

// The sound and the hook are independent: without an audio player the help still opens through
// onHelp, and without a hook the click only sounds.
void RummyObjectiveController::HelpClicked() {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(shell::AudioPlayer::BUTTON_CLICK, 0);
    if (onHelp)
        onHelp();
}

}  // namespace rummy
