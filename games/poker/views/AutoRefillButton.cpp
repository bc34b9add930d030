/*
 * Builds the auto-refill switch with its check mark and tooltip, and shows a locally stored
 * setting on it. Presses are passed out through the ports and change nothing here by themselves;
 * the mark moves when toggle or setChecked is called. Being enabled loads the setting, and
 * hideAutoRefillAnim later slides the switch away and deactivates it.
 */
#include "games/poker/views/AutoRefillButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace poker {

namespace {
using LS = shell::LocalStorageUtility;
constexpr engine::Color kSwitch{0.20f, 0.24f, 0.32f, 1};
constexpr engine::Color kCheck{0.30f, 0.85f, 0.40f, 1};
constexpr engine::Color kTip{0.98f, 0.93f, 0.75f, 1};
}  // namespace

AutoRefillButton& AutoRefillButton::create(engine::Node& parent, Ports ports) {
    using shell::WidgetBuilder;
    engine::Node& root = parent.addChild(kNodeName);
    // Between the table's blinds line and the buy button.
    root.setSize({144, 60});
    root.setLocalPosition({242, 0, 0});
    root.addComponent<engine::Image>().setColor(kSwitch);
    Parts p;
    p.button = &root.addComponent<engine::Button>();
    WidgetBuilder::image(root, "CheckBox", {-52, 0}, {28, 28}, {1, 1, 1, 1});
    p.autoRefillCheck = &WidgetBuilder::image(root, "Check", {-52, 0}, {18, 18}, kCheck).node();
    WidgetBuilder::text(root, "Label", {16, 0}, {104, 50}, 17, "Auto Refill");
    // Below the switch and to its left, clear of the right-hand chair.
    engine::Node& tip = WidgetBuilder::image(root, kToolTipName, {-140, -95}, {300, 90}, kTip).node();
    engine::Text& line =
        WidgetBuilder::text(tip, "Text", {-18, 0}, {250, 80}, 17,
                            "Chips are topped up from your account\nwhen your seat runs low");
    line.setColor({0.15f, 0.12f, 0.05f, 1});
    engine::Button& close = WidgetBuilder::button(tip, "CloseButton", {130, 25}, {32, 32}, "x",
                                                  WidgetBuilder::kSecondaryButtonColor);
    p.autoRefillToolTip = &tip;
    // The component is added after its children because the constructor takes the finished parts,
    // and onEnable reaches the check mark through them.
    auto& sw = root.addComponent<AutoRefillButton>(p, std::move(ports));
    // The handlers hold a Ref instead of a plain pointer, so a press that comes after the
    // component is gone finds null and does nothing.
    engine::Ref<AutoRefillButton> self(&sw);
    p.button->clicked.connect([self] {
        if (AutoRefillButton* b = self.get())
            b->checkBoxClick();
    });
    close.clicked.connect([self] {
        if (AutoRefillButton* b = self.get())
            b->closeClick();
    });
    return sw;
}

// With no stored entry, true is written first, so the switch starts out ticked and the read below
// finds a value. The component enabled last takes over as instance().
void AutoRefillButton::onEnable() {
    if (!LS::hasEntry(shell::NameConstants::POKER_AUTO_REFIL))
        LS::storeLocally(shell::NameConstants::POKER_AUTO_REFIL, true);
    isAutoRefillOn_ = LS::getBooleanValue(shell::NameConstants::POKER_AUTO_REFIL);
    setButtonState();
    instance_ = engine::Ref<AutoRefillButton>(this);
}

void AutoRefillButton::setButtonState() {
    if (engine::Node* check = parts_.autoRefillCheck.get())
        check->setActive(isAutoRefillOn_);
}

bool AutoRefillButton::toggle() {
    setChecked(!isAutoRefillOn_);
    return isAutoRefillOn_;
}

// Changes the field and the mark only. Nothing is stored, so the next onEnable goes back to what
// storage holds.
void AutoRefillButton::setChecked(bool on) {
    isAutoRefillOn_ = on;
    setButtonState();
}

void AutoRefillButton::checkBoxClick() {
    if (ports_.checkBoxClicked)
        ports_.checkBoxClicked();
}

void AutoRefillButton::closeClick() {
    if (ports_.closeClicked)
        ports_.closeClicked();
}

void AutoRefillButton::hideAutoRefillAnim() {
    if (engine::Button* b = parts_.button.get())
        b->setInteractable(false);
    // The tween's callbacks run after this method has returned, so they carry their own Refs and
    // check them before use.
    engine::Ref<engine::Node> tip = parts_.autoRefillToolTip;
    engine::Ref<engine::Node> self(&node());
    engine::Vec3 to = node().position();
    to.x += kSlideDistance;
    engine()
        .tweens()
        .move(node(), to, kSlideSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(&node())
        .onStart([tip] {
            if (engine::Node* t = tip.get())
                t->setActive(false);
        })
        .onComplete([self] {
            if (engine::Node* n = self.get())
                n->setActive(false);
        });
}

// Visibility follows a different key from the one behind the check mark, so turning refill off
// does not hide the switch.
void AutoRefillButton::OnAppResume() {
    node().setActive(LS::getBooleanValue(shell::NameConstants::POKER_AUTO_REFIL_NUJ));
}

}  // namespace poker
