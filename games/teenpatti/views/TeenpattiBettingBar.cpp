/*
 * Builds the betting bar at the bottom edge of the table and keeps its widgets in step with a
 * model that decides what the player may do. The controller's calls come in through BarDriver,
 * change the model and end in draw(), which copies the model's answers onto the nodes. Presses run
 * the other way: the component asks the model for an action, sends it through its callbacks to the
 * handlers set on the driver, then redraws. A change to the model stays invisible until draw()
 * runs, so a new entry point has to finish with it. Spinners are the exception, kept in the button
 * slots and not in the model.
 */
#include "games/teenpatti/views/TeenpattiBettingBar.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"

namespace teenpatti {

namespace {

using Button = TeenpattiBarModel::Button;

constexpr engine::Color kWhite{1, 1, 1, 1};
// Label colour of a button that can't be pressed; draw() and drawButton() switch between this and
// white.
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kBarColor{0.08f, 0.06f, 0.10f, 0.85f};
constexpr engine::Color kPack{0.70f, 0.16f, 0.16f, 1};
constexpr engine::Color kBlind{0.16f, 0.55f, 0.32f, 1};
constexpr engine::Color kShow{0.85f, 0.55f, 0.10f, 1};
constexpr engine::Color kSideShow{0.20f, 0.40f, 0.75f, 1};
constexpr engine::Color kStep{0.35f, 0.37f, 0.42f, 1};
constexpr engine::Color kBoxFrame{0.92f, 0.92f, 0.92f, 1};
constexpr engine::Color kTick{0.10f, 0.75f, 0.20f, 1};
constexpr engine::Color kSpinner{1, 1, 1, 0.8f};

// The bar's position at the bottom edge of the 1280 × 720 design screen.
constexpr float kBottom = TeenpattiBettingBar::kRowY;

// The amount passes through a double, which holds whole numbers exactly up to 2^53.
std::string number(int64_t value) {
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value));
}

// Copies the server's turn into the model's own type, so the model needs no message class.
TeenpattiBarModel::Turn turnOf(const TeenpattiMessage::GamePlayTurn& gpt) {
    TeenpattiBarModel::Turn turn;
    turn.blind = gpt.blind;
    turn.show = gpt.show;
    turn.sideShow = gpt.sideShow;
    turn.lowBal = gpt.lowBal;
    turn.betAmountMultiplier = gpt.betAmountMultiplier;
    // The stakes are optional in the message. Without them the turn keeps its default list, and
    // stakeToPlay() has an answer for an empty one.
    if (gpt.betAmounts)
        turn.betAmounts = *gpt.betAmounts;
    return turn;
}

// What the table controller drives; the bar itself belongs to its scene object.
class BarDriver : public BottomBarGamePlayButtons {
  public:
    // Ties the bar's three callbacks to this driver. The lambdas look up onSend, onCheckBox and
    // onForceSideShowButton when an event happens, not now, so the controller can set them after
    // create() returns; an event with no handler set is dropped. Assigning replaces earlier
    // callbacks, so a bar reports to one driver at a time.
    explicit BarDriver(TeenpattiBettingBar& bar) : bar_(&bar) {
        bar.send = [this](const TeenpattiBarModel::Action& action) {
            if (onSend)
                onSend(action.actionType, action.betAmount);
        };
        bar.checkBoxChanged = [this](const std::string& buttonId, bool selected) {
            if (onCheckBox)
                onCheckBox(buttonId, selected);
        };
        bar.forceSideShowButton = [this](bool show) {
            if (onForceSideShowButton)
                onForceSideShowButton(show);
        };
    }

    void setState(States state) override {
        with([&](auto& bar) { bar.model().setState(state); });
    }
    void setUserTurn(bool myTurn) override {
        with([&](auto& bar) { bar.model().setUserTurn(myTurn); });
    }
    // The playing flag has no effect here; the info bar depends on show alone.
    void showInfoBar(bool show, bool /*playing*/) override {
        with([&](auto& bar) { bar.model().showInfoBar(show); });
    }
    void showNextGameMessage(bool show) override {
        if (TeenpattiBettingBar* bar = bar_.get())
            bar->showNextGameMessage(show);
    }
    // Writes the texts directly and leaves the model alone, so no redraw is needed.
    void updateInfoBar(const TeenpattiMessage::TableInfo& info) override {
        if (TeenpattiBettingBar* bar = bar_.get())
            bar->setLimits(info.chaalLimit, info.potLimit, info.ante);
    }
    void updateBottomBarBetAmount(int64_t amount) override {
        with([&](auto& bar) { bar.model().setShownStake(amount); });
    }
    void reset() override {
        with([](auto& bar) { bar.model().reset(); });
    }
    void updateServerResponse(const std::string& buttonName) override {
        if (TeenpattiBettingBar* bar = bar_.get())
            bar->serverResponse(buttonName);
    }
    // Starts from a clean row: spinners of the previous turn go first, then the model gets the
    // chip state, and only then the turn, so that it decides with current values. The model may
    // answer with an action of its own, which carryOut() sends without a press. carryOut() also
    // draws, which is why with() isn't used.
    void updateBottomBar(const TeenpattiMessage::GamePlayTurn& turn, bool isActualTurn) override {
        TeenpattiBettingBar* bar = bar_.get();
        if (!bar)
            return;
        bar->hideSpinners();
        bar->model().setInsufficientChips(isInSufficientChipsState);
        // With no chips handler the model is told that the balance is unknown, which is different
        // from a balance of 0.
        bar->model().setChips(chips ? chips() : std::nullopt);
        bar->carryOut(bar->model().updateBottomBar(turnOf(turn), isActualTurn));
    }
    // Asks the same question of the model as an update would pose, but changes and draws nothing.
    // Without a bar the answer is false.
    bool isAutoCheck(const TeenpattiMessage::GamePlayTurn& turn, bool isActualTurn) const override {
        const TeenpattiBettingBar* bar = bar_.get();
        return bar && bar->model().isAutoCheck(turnOf(turn), isActualTurn);
    }
    // The amount already chosen wins; otherwise the first stake on offer counts. With stakes 200
    // and 400 and nothing betted this gives 200; with 400 betted it gives 400; with nothing betted
    // and no stakes it gives 0.
    int64_t stakeToPlay() const override {
        const TeenpattiBettingBar* bar = bar_.get();
        if (!bar)
            return 0;
        const int64_t betted = bar->model().bettedAmount();
        const auto& stakes = bar->model().turn().betAmounts;
        return betted != 0 ? betted : stakes.empty() ? 0 : stakes.front();
    }
    void updateButtonsForInsufficientChips() override {
        with([](auto& bar) {
            bar.hideSpinners();
            bar.model().updateButtonsForInsufficientChips();
        });
    }

  private:
    // Applies a change and redraws at once, so the short setters can't forget the draw. When the
    // bar is gone the change is skipped.
    template <class F>
    void with(F change) {
        if (TeenpattiBettingBar* bar = bar_.get()) {
            change(*bar);
            bar->draw();
        }
    }

    // The scene object owns the bar, so each use fetches the pointer anew and checks it for null.
    engine::Ref<TeenpattiBettingBar> bar_;
};

}  // namespace

// The widgets must exist before the driver makes its first calls, because each of those draws. The
// bar starts with no buttons, no turn and the info bar showing.
std::unique_ptr<BottomBarGamePlayButtons> TeenpattiBettingBar::create(engine::Node& layer) {
    engine::Node& node = layer.addChild(kName);
    node.setLocalPosition({0, kBottom, 0});
    node.setSize({1280, 90});
    auto& bar = node.addComponent<TeenpattiBettingBar>();
    bar.build();
    auto driver = std::make_unique<BarDriver>(bar);
    driver->setState(BottomBarGamePlayButtons::States::ALL_HIDDEN);
    driver->setUserTurn(false);
    driver->showInfoBar(true, false);
    return driver;
}

// Lays out two rows in the same place: the action buttons with the stake group, and the info bar.
// draw() shows one or the other.
void TeenpattiBettingBar::build() {
    engine::Node& root = node();
    // The background doesn't take touches itself, and neither do the boxes, ticks and spinners
    // below, so a touch on them reaches the button.
    shell::WidgetBuilder::image(root, "Background", {0, 0}, {1280, 90}, kBarColor).setRaycastTarget(false);

    engine::Node& container = root.addChild("gamePlayButtons");
    container_ = &container;
    // Positions are centres. Side Show runs from 50 - 95 = -45 to 145, which leaves 25 before the
    // stake group, whose left edge is 300 - 130 = 170. A wider button has to fit in that gap.
    struct Spec {
        Button which;
        float x;
        float width;
        const char* label;
        engine::Color color;
    };
    // Side Show keeps its left edge in the row and grows to the right, so that its caption stands
    // on one line beside the check box.
    const Spec specs[] = {{Button::Pack, -450, 150, "Pack", kPack},
                          {Button::Blind, -290, 150, "Blind", kBlind},
                          {Button::Show, -130, 150, "Show", kShow},
                          {Button::SideShow, 50, 190, "Side Show", kSideShow}};
    for (const Spec& s : specs) {
        engine::Button& button = shell::WidgetBuilder::button(container, Model::objectName(s.which), {s.x, 0},
                                                              {s.width, 64}, s.label, s.color);
        // The enum value is the slot index, and the loops in draw() and hideSpinners() cast the
        // index back, so the values of Button must run from 0 without gaps.
        ActionButton& slot = buttons_[static_cast<std::size_t>(s.which)];
        slot.button = &button;
        if (engine::Text* label = shell::WidgetBuilder::buttonLabel(button)) {
            label->node().setName("Text");
            label->setFontSize(28);
            slot.label = label;
        }
        // Centred 20 inside the button's left edge: -55 for a width of 150, -75 for 190.
        engine::Image& box = shell::WidgetBuilder::image(button.node(), "CheckBox", {20 - s.width / 2, 0},
                                                         {26, 26}, kBoxFrame);
        box.setRaycastTarget(false);
        slot.checkBox = &box.node();
        engine::Image& tick = shell::WidgetBuilder::image(box.node(), "Tick", {0, 0}, {16, 16}, kTick);
        tick.setRaycastTarget(false);
        slot.tick = &tick.node();
        engine::Image& spinner = shell::WidgetBuilder::image(button.node(), "LoadingAnimation",
                                                             {s.width / 2 - 17, 20}, {18, 18}, kSpinner);
        spinner.setRaycastTarget(false);
        slot.spinner = &spinner.node();
        spinner.node().setActive(false);
        // The click handler outlives the local table of specs, so it captures a copy of the
        // button's value and not the row.
        const Button which = s.which;
        button.clicked.connect([this, which] {
            shell::GamePlayUtils::playButtonClickSound();
            pressButton(which);
        });
    }

    // The steps are 64 wide at -95 and 95, so their inner edges lie at -63 and 63 and the 120 wide
    // stake fits between them.
    engine::Node& group = container.addChild("betChangeGroup");
    group.setLocalPosition({300, 0, 0});
    group.setSize({260, 64});
    group_ = &group;
    engine::Button& minus =
        shell::WidgetBuilder::button(group, "minusButton", {-95, 0}, {64, 64}, "-", kStep);
    engine::Button& plus = shell::WidgetBuilder::button(group, "plusButton", {95, 0}, {64, 64}, "+", kStep);
    minus.clicked.connect([this] {
        shell::GamePlayUtils::playButtonClickSound();
        pressStake(false);
    });
    plus.clicked.connect([this] {
        shell::GamePlayUtils::playButtonClickSound();
        pressStake(true);
    });
    minus_ = &minus;
    plus_ = &plus;
    stake_ = &shell::WidgetBuilder::text(group, "BetValue", {0, 0}, {120, 64}, 30, "0");

    engine::Node& info = root.addChild("InfoBar");
    info.setSize({1280, 90});
    infoBar_ = &info;
    // Each row carries the address of the member that is to hold its value text, so one loop can
    // fill four different fields.
    struct Field {
        const char* caption;
        const char* name;
        float x;
        engine::Ref<engine::Text>* into;
    };
    const Field fields[] = {{"Max Blinds", "MaxBlindValue", -450, &maxBlind_},
                            {"Chaal Limit", "MaxChaalValue", -150, &maxChaal_},
                            {"Boot", "BootAmountValue", 150, &boot_},
                            {"Pot Limit", "MaxPotValue", 450, &maxPot_}};
    for (const Field& f : fields) {
        shell::WidgetBuilder::text(info, std::string(f.name) + "Caption", {f.x, 16}, {280, 30}, 20,
                                   f.caption);
        *f.into = &shell::WidgetBuilder::text(info, f.name, {f.x, -16}, {280, 34}, 28, "");
    }
    maxBlind_->setText("4");
    // Above the bar, right of the user's seat and cards.
    engine::Text& next =
        shell::WidgetBuilder::text(info, "NextGameMsg", {360, 70}, {320, 34}, 22, "Next game starts shortly");
    // The message hangs under the info bar's node, so its place is relative to that bar: at 70 it
    // clears the top edge, which is at 45.
    nextGameMsg_ = &next.node();
}

// Draws even without an action, because a press may have changed only a tick in the model.
void TeenpattiBettingBar::carryOut(const std::optional<Model::Action>& action) {
    if (action && send)
        send(*action);
    draw();
}

// Handles a press both in and out of the player's turn. The turn and the old tick are read before
// press(), since that call may change them. Out of turn a changed tick is reported to the
// controller; in turn the wait for the server starts.
void TeenpattiBettingBar::pressButton(Button which) {
    const bool turn = model_.myTurn();
    const bool wasTicked = model_.ticked(which);
    const std::optional<Model::Action> action = model_.press(which);
    if (!turn && model_.ticked(which) != wasTicked && checkBoxChanged)
        checkBoxChanged(Model::buttonId(Model::objectName(which)), model_.ticked(which));
    if (turn) {
        // The spinner shows only when the server is slow to answer.
        ActionButton& slot = buttons_[static_cast<std::size_t>(which)];
        // Set before carryOut() draws: if the press makes the model hide this button, drawButton()
        // clears the flag again and no spinner follows.
        slot.waiting = true;
        // Clearing the flag doesn't stop the timer. Without this cancel, a press soon after an
        // answered one would find the first timer still running, and the spinner would appear too
        // early.
        engine().scheduler().cancel(*this, Model::objectName(which));
        engine().scheduler().invoke(*this, Model::objectName(which), kWaitForLoadAnim, [this, which] {
            if (buttons_[static_cast<std::size_t>(which)].waiting)
                showSpinner(which, true);
        });
    }
    // Listeners hear of the choice before the action is sent.
    if (action)
        actionChosen.emit(Model::buttonId(Model::objectName(which)));
    carryOut(action);
}

// Changes the stake in the model only; nothing goes to the server until an action button is
// pressed.
void TeenpattiBettingBar::pressStake(bool plus) {
    if (plus)
        model_.plus();
    else
        model_.minus();
    draw();
}

// One button serves for both "chal" and "blind", so the first name is mapped to the second. An
// unknown name leaves the spinners alone, but the turn ends in either case.
void TeenpattiBettingBar::serverResponse(const std::string& pressedButton) {
    const std::optional<Button> which = Model::buttonOf(pressedButton == "chal" ? "blind" : pressedButton);
    if (which)
        showSpinner(*which, false);
    model_.setUserTurn(false);
    draw();
}

void TeenpattiBettingBar::hideSpinners() {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        showSpinner(static_cast<Button>(i), false);
}

// Hiding also clears the waiting flag, so a timer still pending does nothing when it fires.
// Showing leaves the flag as it is.
void TeenpattiBettingBar::showSpinner(Button which, bool visible) {
    ActionButton& slot = buttons_[static_cast<std::size_t>(which)];
    if (!visible)
        slot.waiting = false;
    if (engine::Node* spinner = slot.spinner.get())
        spinner->setActive(visible);
}

// A pot limit of 0 or less means a table without limits, and then the chaal limit is ignored too:
// 5000 with a pot limit of 0 reads "No Limit". The boot is shortened only on such a table and from
// 10000 up; with a pot limit, 10000 is written in full.
void TeenpattiBettingBar::setLimits(int64_t chaalLimit, int64_t potLimit, int64_t ante) {
    const bool noLimit = potLimit <= 0;
    if (engine::Text* t = maxChaal_.get())
        t->setText(noLimit ? "No Limit" : number(chaalLimit));
    if (engine::Text* t = maxPot_.get())
        t->setText(noLimit ? "No Limit" : number(potLimit));
    if (engine::Text* t = boot_.get())
        t->setText(noLimit && ante >= 10000 ? shell::ConversionUtility::getNormalizedNumber(ante, 2, 4)
                                            : number(ante));
    if (engine::Text* t = maxBlind_.get())
        t->setText("4");
}

void TeenpattiBettingBar::showNextGameMessage(bool show) {
    if (engine::Node* message = nextGameMsg_.get())
        message->setActive(show);
}

// Brings all widgets in line with the model. It also passes on two things the model has waiting: a
// change of the force side show button and a tick due after a delay.
void TeenpattiBettingBar::draw() {
    if (const std::optional<bool> force = model_.takeForceButton(); force && forceSideShowButton)
        forceSideShowButton(*force);
    // The tick changes the model later, outside any other call, so the callback has to draw again
    // for it to be seen.
    if (model_.takeShowTickDue())
        engine().scheduler().invoke(*this, "TickShowAfterSideShow", kTickShowDelay, [this] {
            model_.tickShowAfterSideShow();
            draw();
        });
    const bool info = model_.infoBarShown();
    if (engine::Node* n = infoBar_.get())
        n->setActive(info);
    if (engine::Node* n = container_.get())
        n->setActive(!info);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        drawButton(static_cast<Button>(i));
    if (engine::Node* n = group_.get())
        n->setActive(model_.groupShown());
    if (engine::Button* b = plus_.get())
        b->setInteractable(model_.plusEnabled());
    if (engine::Button* b = minus_.get())
        b->setInteractable(model_.minusEnabled());
    // Runs after both buttons were enabled or disabled, because the label colour is read back from
    // that state.
    for (engine::Button* b : {plus_.get(), minus_.get()})
        if (b)
            if (engine::Text* label = shell::WidgetBuilder::buttonLabel(*b))
                label->setColor(b->interactable() ? kWhite : kGrey);
    if (engine::Text* t = stake_.get())
        t->setText(number(model_.shownStake()));
}

// Puts the model's look for one button onto its slot; a part that is missing is skipped.
void TeenpattiBettingBar::drawButton(Button which) {
    ActionButton& slot = buttons_[static_cast<std::size_t>(which)];
    engine::Button* button = slot.button.get();
    if (!button)
        return;
    const Model::Look look = model_.look(which);
    // A hidden button gives up its wait, so the spinner isn't left on when the button returns.
    if (!look.shown)
        showSpinner(which, false);
    button->node().setActive(look.shown);
    button->setInteractable(look.enabled);
    const bool boxes = model_.checkBoxesShown();
    if (engine::Node* box = slot.checkBox.get())
        box->setActive(boxes);
    if (engine::Node* tick = slot.tick.get())
        tick->setActive(model_.ticked(which));
    if (engine::Text* label = slot.label.get()) {
        label->setColor(look.enabled ? kWhite : kGrey);
        const bool side = which == Button::SideShow;
        // This caption changes with the model; the other buttons keep the one from build().
        if (which == Button::Blind)
            label->setText(model_.blindLabel());
        // Room for the check box beside the label while the boxes show.
        const float x = boxes ? (side ? 15.0f : 18.0f) : 0.0f;
        // Only x moves, so the label keeps the height and depth it was built with.
        const engine::Vec3 at = label->node().localPosition();
        label->node().setLocalPosition({x, at.y, at.z});
        // Side Show has the longest caption and drops from 28 to 25 to make room for the box; 28
        // is the size set in build().
        if (side)
            label->setFontSize(boxes ? 25 : 28);
    }
}

}  // namespace teenpatti
