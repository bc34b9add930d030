/*
 * Draws the action bar and turns server messages and presses into actions, while model_ decides
 * what shows and what is sent. A turn message sets the slider's range and goes to
 * model_.handleTurn, whose outcome leads to showFace, hideButtons or no change. A press enters at
 * onUserAction: off turn it ticks a box, on turn bet and raise open the slider, and the rest go to
 * the inherited choose. sendAction listens to actionChosen, asks the model what to send and passes
 * it to send_. The per-button arrays share one index, and build must fill them before the other
 * methods run.
 */
#include "games/poker/views/PokerBottomBar.h"

#include <algorithm>
#include <vector>

#include "engine/AmountMath.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace poker {

namespace PM = PokerMessage;
using Bar = PokerActionBar;

namespace {

// Indexed by button, in the same order as kSlotOf here and kObjectNames and kIds in
// PokerActionBar. Changing the order in one of them alone would give a button another one's
// caption, place or action.
constexpr std::array<const char*, Bar::kButtons> kCaptions{"Fold",   "Call",       "Check",    "Bet",
                                                           "All In", "Raise",      "Check",    "Fold",
                                                           "Call",   "Check/Fold", "Call Any", "Bet"};
constexpr engine::Vec2 kButtonSize{136, 54};
constexpr engine::Color kBoxColor{0.20f, 0.26f, 0.36f, 1};
constexpr int kTurnFont = 28;
// Small enough for "\u2713 Check/Fold" to keep clear of its button's ends.
constexpr int kBoxFont = 18;
constexpr int kValueFont = 19;
constexpr int kCaptionOverValueFont = 22;
// A caption with an amount under it sits this far up, the amount this far down.
constexpr float kCaptionRaise = 10;
constexpr float kValueDrop = 13;
// The three places along the bar: fold (or its boxes) first, then check or call, then the bet,
// raise or all-in. The buttons stand in the container at these x; the container is placed so the
// middle one is over the player's chair.
constexpr std::array<float, 3> kSlotX{206, 352, 498};
constexpr float kButtonsX = -352;
// Buttons that are alternatives to each other share a place. Call, Check and their two boxes
// (indexes 1, 2, 8 and 6) all take slot 1 at x 352, which the container's -352 brings to 0.
constexpr std::array<std::size_t, Bar::kButtons> kSlotOf{0, 1, 1, 2, 2, 2, 1, 0, 1, 0, 2, 2};

// The information bar's four values under their captions, clear of the player's chips above.
struct InfoField {
    const char* caption;
    const char* name;
    float x;
};
// updateInfoBar fills these by position, so the order here must stay that of its values array.
constexpr std::array<InfoField, 4> kInfoFields{{{"Small Blind", "SmallBlindValue", -450},
                                                {"Big Blind", "BigBlindValue", -200},
                                                {"Min Buy-in", "MinBuyInValue", 200},
                                                {"Max Buy-in", "MaxBuyInValue", 450}}};

std::string amount(int64_t value, int64_t limit) {
    return PokerGameData::getFormattedAmountString(value, limit);
}

// Relies on the boxes being neighbours in the enum; kCaptions has them at indexes 6 to 10. The
// slider's bet at index 11 lies after them and so counts as a turn button.
bool isBox(std::size_t button) {
    return button >= Bar::CheckBox && button <= Bar::CallAnyBox;
}

Bar::Turn turnOf(const PM::GamePlayTurn& gt) {
    Bar::Turn t;
    t.fold = gt.fold;
    t.check = gt.check;
    t.call = gt.call;
    t.raise = gt.raise;
    t.allIn = gt.allIn;
    t.bet = gt.bet;
    t.callValue = gt.callValue;
    t.allInValue = gt.allInValue;
    // The amounts are optional in the message. Without them the list stays empty, and the slider
    // then keeps the range it had.
    if (gt.betAmounts)
        t.betAmounts = *gt.betAmounts;
    t.time = gt.time;
    return t;
}

void log(const std::string& line) {
    shell::ControllerServices::instance().log(line);
}

}  // namespace

PokerBottomBar& PokerBottomBar::create(engine::Node& parent, Send send) {
    engine::Node& node = parent.addChild("PokerBottomBar");
    // Low enough for the player's chips, right above it, to stay clear of the buttons.
    node.setLocalPosition({0, -330, 0});
    PokerBottomBar& bar = node.addComponent<PokerBottomBar>();
    bar.send_ = std::move(send);
    bar.build();
    return bar;
}

// Runs once, from create. The click handlers capture a bare this, so they rely on the bar living
// as long as the buttons, which hang under its own node.
void PokerBottomBar::build() {
    buttonsNode_ = &node().addChild("GamePlayButtons");
    buttonsNode_->setLocalPosition({kButtonsX, 0, 0});
    for (std::size_t i = 0; i < Bar::kButtons; ++i) {
        engine::Button& b = shell::WidgetBuilder::button(
            *buttonsNode_, std::string(Bar::kObjectNames[i]), {kSlotX[kSlotOf[i]], 0}, kButtonSize,
            kCaptions[i], isBox(i) ? kBoxColor : shell::WidgetBuilder::kButtonColor);
        if (engine::Text* caption = shell::WidgetBuilder::buttonLabel(b))
            caption->setFontSize(isBox(i) ? kBoxFont : kTurnFont);
        // The amount of a call, an all-in, a call box or the slider's bet, under the caption.
        if (i == Bar::Call || i == Bar::AllIn || i == Bar::CallBox || i == Bar::BetActive) {
            engine::Text& value = shell::WidgetBuilder::text(b.node(), "Value", {0, -kValueDrop},
                                                             {kButtonSize.x, 24}, kValueFont);
            // Hidden until value() gets a text to show. Buttons outside these four keep a null
            // entry in values_, which value() skips.
            value.node().setActive(false);
            values_[i] = &value;
        }
        // The handler keeps its own copy of the name, and a click then takes the same path as any
        // other caller of onUserAction.
        const std::string name(Bar::kObjectNames[i]);
        b.clicked.connect([this, name] { onUserAction(name); });
        // The press waits for the server: a spinner at the button's right end after a while.
        engine::Text& spinner = shell::WidgetBuilder::text(b.node(), "Spinner", {kButtonSize.x / 2 - 14, 0},
                                                           {24, 24}, 20, "\u25cc");
        spinner.node().setActive(false);
        spinners_[i] = &spinner.node();
        buttons_[i] = &b;
        captions_[i] = kCaptions[i];
    }
    // The slider: the chosen amount between the range's ends, moved a position at a time.
    sliderNode_ = &node().addChild("RaiseSlider");
    // Right of the player's cards (a raised card included), clear of the name and chips under the
    // picture.
    sliderNode_->setLocalPosition({345, 70, 0});
    betAmountText_ = &shell::WidgetBuilder::text(*sliderNode_, "BetAmount", {0, 0}, {160, 30}, 22);
    // The scale under it: the least, a third of the way, two thirds, the most.
    constexpr std::array<const char*, 4> kScale{"MinBet", "StepOne", "StepTwo", "MaxBet"};
    for (std::size_t i = 0; i < kScale.size(); ++i)
        scaleTexts_[i] = &shell::WidgetBuilder::text(*sliderNode_, kScale[i],
                                                     {-99 + 66 * static_cast<float>(i), -28}, {64, 22}, 16);
    shell::WidgetBuilder::button(*sliderNode_, "SliderDown", {-130, 0}, {50, 40}, "-")
        .clicked.connect([this] { moveSlider(-1); });
    shell::WidgetBuilder::button(*sliderNode_, "SliderUp", {130, 0}, {50, 40}, "+").clicked.connect([this] {
        moveSlider(1);
    });
    // In place of the buttons while the player does not act: the table's blinds and buy-ins.
    infoBarNode_ = &node().addChild("InfoBar");
    infoBarNode_->setSize({1280, 60});
    for (std::size_t i = 0; i < kInfoFields.size(); ++i) {
        const InfoField& f = kInfoFields[i];
        shell::WidgetBuilder::text(*infoBarNode_, std::string(f.name) + "Caption", {f.x, 12}, {220, 24}, 18,
                                   f.caption)
            .setColor({0.80f, 0.84f, 0.90f, 1});
        infoValues_[i] = &shell::WidgetBuilder::text(*infoBarNode_, f.name, {f.x, -13}, {220, 30}, 24);
    }
    // Actions reach the server from here: whatever the base class announces as chosen is handed to
    // sendAction.
    actionChosen.connect([this](const std::string& id) { sendAction(id); });
    // Must follow the loop above, since hideButtons uses each entry of buttons_ without a null
    // check. The bar then starts with the information strip showing and the buttons' container
    // switched off.
    hideButtons();
    showInfoBar(true, true);
}

void PokerBottomBar::updateInfoBar(const PM::TableInfo& info) {
    const int64_t limit = PokerGameData::kTableAmountLimit;
    // The small blind is read from jackpotValue and the big blind is twice that, so 50 gives 50
    // and 100. The order is that of kInfoFields.
    const std::array<int64_t, 4> values{info.jackpotValue, engine::AmountMath::mul(info.jackpotValue, 2),
                                        info.minBuyin, info.maxBuyin};
    for (std::size_t i = 0; i < values.size(); ++i)
        infoValues_[i]->setText(amount(values[i], limit));
}

// The strip and the buttons' container are switched as opposites, so the two are not shown
// together. With visible true and withContent false the strip stands there without its texts.
void PokerBottomBar::showInfoBar(bool visible, bool withContent) {
    if (!infoBarNode_)
        return;
    infoBarNode_->setActive(visible);
    for (std::size_t i = 0; i < infoBarNode_->childCount(); ++i)
        infoBarNode_->child(i)->setActive(withContent);
    // This switches the container only. Each button keeps its own active flag, so buttons left
    // active reappear when the container comes back.
    buttonsNode_->setActive(!visible);
}

bool PokerBottomBar::infoBarShown() const {
    return infoBarNode_ && infoBarNode_->activeSelf();
}

// Gives null for an index out of range and for a button that build has not made yet.
engine::Node* PokerBottomBar::buttonNode(Bar::Button button) const {
    const auto i = static_cast<std::size_t>(button);
    return i < buttons_.size() && buttons_[i] ? &buttons_[i]->node() : nullptr;
}

// The caption is stored without its tick and the tick is added only to the drawn text. That lets
// setBoxTick redraw from captions_ as often as needed without ticks piling up.
void PokerBottomBar::label(std::size_t button, const std::string& caption) {
    captions_[button] = caption;
    if (engine::Text* text = shell::WidgetBuilder::buttonLabel(*buttons_[button]))
        text->setText((isBox(button) && ticked_[button] ? "\u2713 " : "") + caption);
}

// An empty text hides the amount and puts the caption back in the middle at y 0; any other text
// lifts the caption by 10. Boxes keep their small font either way.
void PokerBottomBar::value(std::size_t button, const std::string& shown) {
    engine::Text* text = values_[button];
    if (!text)
        return;
    text->setText(shown);
    text->node().setActive(!shown.empty());
    // With an amount under it the caption is smaller, so both fit inside the button.
    if (engine::Text* caption = shell::WidgetBuilder::buttonLabel(*buttons_[button])) {
        caption->node().setLocalPosition({0, shown.empty() ? 0 : kCaptionRaise, 0});
        if (!isBox(button))
            caption->setFontSize(shown.empty() ? kTurnFont : kCaptionOverValueFont);
    }
}

void PokerBottomBar::setBoxTick(std::size_t button, bool ticked) {
    ticked_[button] = ticked;
    label(button, captions_[button]);
}

// Clears the whole face, including a spinner that is still waiting to appear and the open slider.
// The model is not told; disablePlayButtons does that as well.
void PokerBottomBar::hideButtons() {
    for (engine::Button* b : buttons_)
        b->node().setActive(false);
    showWaitAnimation(false);
    showSlider(false);
}

void PokerBottomBar::showWaitAnimation(bool visible, std::size_t button) {
    // The pending timer is dropped first, whether showing or hiding. Otherwise a spinner scheduled
    // for an earlier press could turn up on a later face.
    engine().scheduler().cancel(*this, kWaitSpinner);
    // Exactly the one asked for stays on. The default index, kButtons, lies one past the last
    // entry, so it matches nothing and switches them all off.
    for (std::size_t i = 0; i < spinners_.size(); ++i)
        if (spinners_[i])
            spinners_[i]->setActive(visible && i == button);
}

bool PokerBottomBar::spinnerShown(std::size_t button) const {
    return button < spinners_.size() && spinners_[button] && spinners_[button]->activeInHierarchy();
}

void PokerBottomBar::showSlider(bool visible) {
    if (sliderNode_)
        sliderNode_->setActive(visible);
    // The slider's bet button sends the slider's amount, so it goes away together with the slider.
    if (!visible)
        buttons_[Bar::BetActive]->node().setActive(false);
}

void PokerBottomBar::disablePlayButtons() {
    hideButtons();
    model_.hidden();
}

// Rebuilds the face from the model's state: everything is hidden first, then only the layout's
// buttons come back with fresh captions and amounts. Buttons of the previous face therefore cannot
// linger beside the new ones.
void PokerBottomBar::showFace() {
    hideButtons();
    showInfoBar(false, false);
    const Bar::Layout layout = Bar::layoutOf(model_.state());
    const auto& turn = model_.lastTurn();
    std::vector<std::string> ids;
    for (const Bar::Button button : layout.buttons) {
        const auto b = static_cast<std::size_t>(button);
        engine::Node& n = buttons_[b]->node();
        // The all-in button stands where the layout puts it, beside fold alone or last of three.
        if (b == Bar::AllIn && layout.allInX)
            n.setLocalPosition({*layout.allInX, n.localPosition().y, 0});
        n.setActive(true);
        // Undoes the lock that sendAction puts on the buttons after a press.
        buttons_[b]->setInteractable(true);
        ids.emplace_back(Bar::kIds[b]);
        std::string shown;
        if (turn && b == Bar::Call && layout.callLabel)
            shown = amount(turn->callValue, 99999);
        if (turn && b == Bar::AllIn && layout.allInLabel)
            shown = amount(turn->allInValue, 99999);
        if (turn && b == Bar::CallBox && layout.checkCallLabel)
            shown = amount(turn->callValue, 99999);
        // The plain caption is set before the amount, and value() then adjusts its size and
        // height. For a box, label() also adds the tick if ticked_ still holds one.
        label(b, kCaptions[b]);
        value(b, shown);
    }
    // The model can ask for a box to be ticked on a new face. This comes after the loop, because
    // setBoxTick redraws the caption that the loop stored.
    if (model_.tickFoldBox())
        setBoxTick(Bar::FoldBox, true);
    if (model_.tickCallAny())
        setBoxTick(Bar::CallAnyBox, true);
    // Only on the player's turn do the ids become actions of the base class; the boxes between
    // turns are handled by onUserAction itself.
    if (model_.myTurn())
        startTurn(ids);
}

// A time above 0 marks a real turn. The slider, its position and the ticks are reset before the
// model sees the turn, so that showFace already draws from the new values.
void PokerBottomBar::handleGamePlayTurn(const PM::GamePlayTurn& gt) {
    const Bar::Turn turn = turnOf(gt);
    if (turn.time > 0) {
        slider_.updateBetValues(turn.betAmounts);
        sliderPosition_ = 0;
        ticked_.fill(false);
        // The buttons come back in place of the table's limits, also those an unchanged face
        // leaves as they were.
        showInfoBar(false, false);
    } else {
        // Boxes or nothing follow, so the base class must stop offering the last turn's actions.
        endTurn();
    }
    switch (model_.handleTurn(turn)) {
        case Bar::TurnOutcome::Shown:
            showFace();
            break;
        case Bar::TurnOutcome::UnknownFlags:
            // A combination of flags the model does not know leaves no buttons at all, and the
            // full message goes to the log.
            hideButtons();
            log("Error ! Unknown state encountered" + CommonLibrary::JavaWrapper::write(gt));
            break;
        case Bar::TurnOutcome::Hidden:
            hideButtons();
            break;
        // The same face again is normally left alone, which keeps an open slider or a press in
        // progress. If it is the player's turn but the base class has no actions on offer, the
        // face is drawn anew, because showFace is what calls startTurn.
        case Bar::TurnOutcome::Unchanged:
            if (model_.myTurn() && available().empty())
                showFace();
            break;
        case Bar::TurnOutcome::PreSelectionTaken:
        case Bar::TurnOutcome::Nothing:
            break;
    }
}

// The model decides from whose turn it is and the current bet whether the pre-selection still
// holds. No action from it means that nothing on the bar changes here.
bool PokerBottomBar::startPlayerTurn(const PM::GamePlayNotif& gpn, int64_t myPlayerId) {
    const auto action = model_.startPlayerTurn(gpn.playingUser == myPlayerId, gpn.betAmount);
    if (!action)
        return false;
    // The pre-selection is used up, so ticks and boxes go before the action is sent.
    ticked_.fill(false);
    hideButtons();
    if (send_)
        send_(action->actionType, action->amount);
    return true;
}

// Only the flags are cleared here. A caption on screen keeps its tick until label() runs for that
// button again, as showFace does for the buttons it shows.
void PokerBottomBar::clearPreSelections() {
    model_.clearPreSelections();
    ticked_.fill(false);
}

void PokerBottomBar::updateServerResponse() {
    leaveTurn();
    disablePlayButtons();
}

// Ends the turn in the base class and in the model together, since onUserAction goes by the model
// and the offered actions come from the base. The other buttons stay visible; updateServerResponse
// hides them in its next step.
void PokerBottomBar::leaveTurn() {
    endTurn();
    model_.setMyTurn(false);
    showSlider(false);
}

void PokerBottomBar::resetValues() {
    model_.resetValues();
    ticked_.fill(false);
    showSlider(false);
}

// The object name is turned into an id, and the id's place in kIds is the button's index. A name
// whose id is not listed is ignored.
void PokerBottomBar::onUserAction(std::string_view objectName) {
    const std::string id(Bar::buttonId(objectName));
    const auto button = std::find(Bar::kIds.begin(), Bar::kIds.end(), id);
    if (button == Bar::kIds.end())
        return;
    const auto index = static_cast<std::size_t>(button - Bar::kIds.begin());
    if (!model_.myTurn()) {
        // A box ticked or unticked; ticking one unticks the others.
        if (!isBox(index))
            return;
        // Pressing a ticked box unticks it. With Check ticked, a press on Call Any unticks Check
        // and ticks Call Any, and a second press on Call Any leaves none ticked.
        const bool select = !ticked_[index];
        shell::GamePlayUtils::playButtonClickSound();
        for (std::size_t i = Bar::CheckBox; i <= Bar::CallAnyBox; ++i)
            if (i != index && ticked_[i])
                setBoxTick(i, false);
        setBoxTick(index, select);
        // Read before setPreselection changes it, because an untick is tracked under the id that
        // was selected until now.
        const std::string previous = model_.preselected();
        model_.setPreselection(id, select);
        const auto setup = shell::GameData::instance().getSocketMessage<PokerMessage::GameSetup>();
        track(setup ? setup->gameId : 0, select ? id : previous,
              select ? "PreSelectsButton" : "UnselectsButton");
        return;
    }
    // Neither bet nor raise sends anything yet. The press opens the slider, and the amount goes
    // out when the slider's own bet button is pressed.
    if (id == "bet" || id == "raise") {
        shell::GamePlayUtils::playButtonClickSound();
        track(shell::GameData::instance().gameId,
              std::to_string(model_.lastTurn() ? model_.lastTurn()->callValue : 0), "PokerRaiseTap");
        model_.press(id, 0, false);
        // The slider opens in place of bet and raise; bet-active sends its amount.
        std::vector<std::string> offered;
        // Fold, call and whatever else was offered stay available beside the slider. An offer of
        // fold, call and raise becomes fold, call and betActive.
        for (const std::string& a : available())
            if (a != "bet" && a != "raise")
                offered.push_back(a);
        offered.emplace_back("betActive");
        buttons_[Bar::Bet]->node().setActive(false);
        buttons_[Bar::Raise]->node().setActive(false);
        engine::Node& active = buttons_[Bar::BetActive]->node();
        // Takes the exact place of the button that was pressed, so the bet stays under the
        // player's finger.
        active.setLocalPosition(buttons_[index]->node().localPosition());
        active.setActive(true);
        // An earlier press that waited for the server left every button locked.
        buttons_[Bar::BetActive]->setInteractable(true);
        sliderPosition_ = 0;
        slider_.moveTo(0);
        sliderNode_->setActive(true);
        // A move by 0 leaves the position alone but writes the chosen amount, the scale and the
        // button's amount for the current range.
        moveSlider(0);
        // Replaces the offered actions, so that betActive counts as a choice and bet and raise no
        // longer do.
        startTurn(offered);
        return;
    }
    choose(id);
}

void PokerBottomBar::track(int64_t game, const std::string& st3, const char* name) const {
    const shell::GameData& data = shell::GameData::instance();
    // Stays empty when no account message has arrived, which keeps an unknown balance apart from
    // one of 0.
    std::string chips;
    if (const auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>())
        chips = std::to_string(account->chipsStck);
    shell::ControllerServices::instance().track(
        {std::to_string(data.currTableID()) + "_" + std::to_string(game), "", st3, name, chips});
}

void PokerBottomBar::moveSlider(int64_t by) {
    const int64_t top = slider_.highestPosition();
    // The upper check compares with top - by instead of adding first, so a large step cannot
    // overflow. With top 20, position 19 and a step of 3, 19 is above 17 and the result is 20;
    // going down, position 0 and -1 give 0.
    sliderPosition_ = by > 0 ? (sliderPosition_ > top - by ? top : sliderPosition_ + by)
                             : std::max<int64_t>(0, sliderPosition_ + by);
    const int64_t chosen = slider_.moveTo(sliderPosition_);
    betAmountText_->setText(amount(chosen, 9999));
    // The same order as the labels made in build: least, a third, two thirds, most. They are
    // rewritten on each move, so a new range needs no update of its own.
    const std::array<int64_t, 4> scale{slider_.minimum(), slider_.stepOne(), slider_.stepTwo(),
                                       slider_.maximum()};
    for (std::size_t i = 0; i < scale.size(); ++i)
        scaleTexts_[i]->setText(amount(scale[i], 999));
    value(Bar::BetActive, amount(chosen, 99999));
    shell::GamePlayUtils::playSound(shell::AudioPlayer::SliderSound);
}

void PokerBottomBar::sendAction(const std::string& id) {
    // Read before showSlider(false) below, because the model needs to know whether the amount came
    // from an open slider.
    const bool sliderShown = sliderNode_ && sliderNode_->activeSelf();
    const auto press = model_.press(id, slider_.currentBetAmount(), sliderShown);
    if (press.callWithoutAmount && model_.lastTurn())
        log("####Bet Amount is Null in Call. Needs to be fixed##");
    // Locked until the server answers, the bar looks as it did when pressed.
    if (Bar::locksBar(id))
        for (engine::Button* b : buttons_) {
            b->setInteractable(false);
            b->setDisabledTint(engine::Color::white());
        }
    showSlider(false);
    if (press.send && send_) {
        const auto at = std::find(Bar::kIds.begin(), Bar::kIds.end(), id);
        // An id that is not in kIds gives an index past its last entry.
        const auto button = static_cast<std::size_t>(at - Bar::kIds.begin());
        // The timer may fire after the bar is gone, so it holds a Ref and checks it instead of
        // using this.
        engine::Ref<PokerBottomBar> self(this);
        // Scheduled before the send, so if the send itself leads back to hideButtons, the timer
        // already exists and gets cancelled.
        engine().scheduler().invoke(*this, kWaitSpinner, kWaitSeconds, [self, button] {
            if (PokerBottomBar* t = self.get())
                t->showWaitAnimation(true, button);
        });
        send_(press.send->actionType, press.send->amount);
    }
}

}  // namespace poker
