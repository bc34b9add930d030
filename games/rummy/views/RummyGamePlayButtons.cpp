/*
 * Builds and drives the player's action buttons at the right edge of the rummy table: drop, group,
 * discard, finish and declare. create() lays them out and parks them off screen; later the table's
 * calls about turn, selection and declaring move them in and out through slide(). A press leaves
 * through callbacks that are tested first, since they may be unset, and finishing asks for
 * confirmation before its callback runs. At most one loader waits at a time: addLoader arms it and
 * hideAllButtons, which selection and declare changes pass through, takes it away.
 * checkBoxVisible_ and declareShown_ carry the last shown state into later presses and updates.
 */
#include "games/rummy/views/RummyGamePlayButtons.h"

#include "engine/AmountMath.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Declare.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "shell/assets/Art.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"
#include "transport/ClientServices.h"

namespace rummy {

namespace {

constexpr const char* kShowLoader = "RummyButtonsShowLoader";
constexpr engine::Vec2 kButtonSize{150, 52};
// Centred on kDropY, a height of 110 spans -139 - 55 = -194 to -139 + 55 = -84. That leaves 10
// above the cards' -204 and 8 below Group's -76, so a change to any of these heights has to be
// checked against the others.
constexpr engine::Vec2 kDropSize{170, 110};
// The hand's cards reach up to y -204 and Group's lower edge is at -76.
constexpr float kDropY = -139;
constexpr engine::Color kChipColor{0.16f, 0.43f, 0.78f, 1};
constexpr engine::Color kGreenChipColor{0.16f, 0.63f, 0.27f, 1};
constexpr engine::Color kLoaderColor{0.95f, 0.8f, 0.2f, 1};

// Where a shown button's right edge stands: 8 units inside the right end.
float inX() {
    return static_cast<float>(shell::GameData::RIGHT_END) - 8;
}
// Where a parked button's left edge stands: 8 units beyond the right end, so that none of it
// shows.
float outX() {
    return static_cast<float>(shell::GameData::RIGHT_END) + 8;
}

// The loader starts hidden inside its button, so it slides along with it; addLoader decides when
// it appears.
engine::Node& loaderOn(engine::Node& button) {
    engine::Node& loader =
        shell::WidgetBuilder::image(button, "Loader", {0, 0}, {32, 32}, kLoaderColor).node();
    loader.setActive(false);
    return loader;
}

// Accepts null, so callers can pass a Ref's get() without checking whether the node still exists.
void show(engine::Node* node, bool on) {
    if (node)
        node->setActive(on);
}

// Names the table and the game type in tracking events: table 12 with gameId 3 gives "12_3".
std::string tableAndGame() {
    const shell::GameData& store = shell::GameData::instance();
    return std::to_string(store.currTableID()) + "_" + std::to_string(store.gameId);
}

// The table and the stored game number, as the finish hint's events name them.
std::string tableAndNumber() {
    // Until a TableInfo message is stored the number part is empty, so table 12 gives "12_".
    const shell::GameData& store = shell::GameData::instance();
    const auto info = store.getSocketMessage<RummyMessage::TableInfo>();
    return std::to_string(store.currTableID()) + "_" + (info ? std::to_string(info->gameNo) : std::string());
}

std::string elapsedTurn() {
    return std::to_string(RummyGameUtils::Instance().getElapsedTurnTime());
}

}  // namespace

RummyGamePlayButtons& RummyGamePlayButtons::create(engine::Node& parent) {
    using shell::WidgetBuilder;
    engine::Node& root = parent.addChild(kName);
    RummyGamePlayButtons& buttons = root.addComponent<RummyGamePlayButtons>();
    engine::Ref<RummyGamePlayButtons> self(&buttons);
    // For buttons whose press has logic of its own here. The Ref lets a press that comes after the
    // component is gone do nothing.
    auto press = [self](engine::Button& button, void (RummyGamePlayButtons::*action)()) {
        button.clicked.connect([self, action] {
            if (RummyGamePlayButtons* b = self.get()) {
                shell::GamePlayUtils::playButtonClickSound();
                (b->*action)();
            }
        });
    };
    // For buttons that only pass the press on. The callback is looked up through its member
    // pointer at each press, so the table can set or replace it after create() has returned.
    auto forward = [self](engine::Button& button, std::function<void()> RummyGamePlayButtons::*callback,
                          engine::Node* loader) {
        button.clicked.connect([self, callback, loader = engine::Ref<engine::Node>(loader)] {
            RummyGamePlayButtons* b = self.get();
            if (!b)
                return;
            shell::GamePlayUtils::playButtonClickSound();
            if (loader.get())
                b->addLoader(loader.get());
            if (b->*callback)
                (b->*callback)();
        });
    };

    // The drop panel: the button, its points and price, the check box and the disabled mark. It
    // stands in the button column above the hand's top edge and below Group.
    engine::Image& dropPanel =
        WidgetBuilder::image(root, "DropView", {0, kDropY}, kDropSize, WidgetBuilder::kPanelColor);
    engine::Node& drop = dropPanel.node();
    engine::Button& dropButton = WidgetBuilder::button(drop, "DropButton", {0, 22}, {150, 48}, "Drop");
    press(dropButton, &RummyGamePlayButtons::onDropClick);
    buttons.dropLoader_ = &loaderOn(dropButton.node());
    engine::Node& points = drop.addChild("DropPointView");
    buttons.pointsText_ = &WidgetBuilder::text(points, "txtDropPoint", {-38, -30}, {84, 30}, 18);
    // The price stands after its chip: the game's chip, green in deals rummy.
    engine::Image& chip = WidgetBuilder::image(points, "chip", {18, -30}, {22, 22}, kChipColor);
    // Without a UtilLayer the chip keeps its plain kChipColor square.
    if (shell::UtilLayer* util = shell::UtilLayer::Instance())
        shell::Art::show(chip, util->getChip(shell::GameData::instance().gameId));
    buttons.chip_ = &chip.node();
    engine::Image& greenChip =
        WidgetBuilder::image(points, "greenChip", {18, -30}, {22, 22}, kGreenChipColor);
    shell::Art::show(greenChip, "ChipIconGreen");
    greenChip.node().setActive(false);
    buttons.greenChip_ = &greenChip.node();
    engine::Text& price = WidgetBuilder::text(points, "txtDropPrice", {56, -30}, {50, 30}, 18);
    // Left-aligned, the price starts at 56 - 25 = 31 whatever its length, just right of the chip,
    // which ends at 18 + 11 = 29.
    price.setAlignment(engine::Text::Align::MiddleLeft);
    buttons.priceText_ = &price;
    buttons.pointView_ = &points;
    engine::Image& box =
        WidgetBuilder::image(drop, "DropCheckBox", {-58, 22}, {30, 30}, engine::Color::white());
    shell::Art::show(box, "CheckBox");
    // The box lies over the left end of the Drop button and takes presses itself, so it needs its
    // own button; both lead to onDropClick.
    box.node().addComponent<engine::Button>();
    press(*box.node().getComponent<engine::Button>(), &RummyGamePlayButtons::onDropClick);
    engine::Image& tick = WidgetBuilder::image(box.node(), "imgDropCheckBoxEnabled", {0, 0}, {30, 30},
                                               {0.16f, 0.55f, 0.32f, 1});
    shell::Art::show(tick, "CheckBoxTick");
    buttons.tick_ = &tick.node();
    buttons.tick_->setActive(false);
    buttons.checkBox_ = &box.node();
    buttons.disabledImage_ =
        &WidgetBuilder::image(drop, "dropDisableImage", {0, 0}, kDropSize, {0.2f, 0.2f, 0.2f, 0.7f}).node();
    buttons.disabledImage_->setActive(false);
    buttons.dropView_ = &drop;

    engine::Button& group = WidgetBuilder::button(root, "GroupButton", {0, -50}, kButtonSize, "Group");
    forward(group, &RummyGamePlayButtons::onGroup, nullptr);
    buttons.group_ = &group.node();
    engine::Button& discard = WidgetBuilder::button(root, "DiscardButton", {0, -50}, kButtonSize, "Discard");
    buttons.discardLoader_ = &loaderOn(discard.node());
    press(discard, &RummyGamePlayButtons::onDiscardClick);
    buttons.discard_ = &discard.node();
    engine::Button& finish = WidgetBuilder::button(root, "FinishButton", {0, 15}, kButtonSize, "Finish");
    buttons.finishLoader_ = &loaderOn(finish.node());
    press(finish, &RummyGamePlayButtons::onFinishClick);
    buttons.finish_ = &finish.node();
    // The hint is 200 wide, so its right edge is at inX() - 160, a gap of 10 from the left edge of
    // the Finish button at inX() - 150.
    engine::Image& tip = WidgetBuilder::image(root, "FinishToolTip", {inX() - kButtonSize.x - 110, 15},
                                              {200, 44}, {1, 0.95f, 0.75f, 1});
    WidgetBuilder::text(tip.node(), "Text", {0, 0}, {190, 40}, 15).setText("Finish now to win!");
    tip.node().setActive(false);
    buttons.finishToolTip_ = &tip.node();
    engine::Button& declare = WidgetBuilder::button(root, "DeclareButton", {0, -50}, kButtonSize, "Declare");
    buttons.declareLoader_ = &loaderOn(declare.node());
    press(declare, &RummyGamePlayButtons::onDeclareClick);
    buttons.declare_ = &declare.node();

    // Every button starts out of the screen, placed there at once.
    buttons.isAnimate_ = false;
    for (engine::Node* button : {buttons.dropView_.get(), buttons.group_.get(), buttons.discard_.get(),
                                 buttons.finish_.get(), buttons.declare_.get()})
        buttons.slide(button, false);
    buttons.isAnimate_ = true;
    return buttons;
}

// Moves a button to its shown or parked place, changing only x. The target is the node's centre,
// hence the half width: a 150 wide button stands at RIGHT_END - 83 when shown and RIGHT_END + 83
// when parked. Without animation, or while this component has no node, it jumps there.
void RummyGamePlayButtons::slide(engine::Node* button, bool in) {
    if (!button)
        return;
    const float half = button->rectSize().x / 2;
    const float x = in ? inX() - half : outX() + half;
    engine::TweenManager* tweens = attachedNode() ? &engine().tweens() : nullptr;
    // A new slide replaces the running one, so that the last call decides where it ends.
    if (tweens)
        tweens->killTarget(button);
    // A button that is already out stays out of play without sliding.
    if (!isAnimate_ || !tweens || (!in && !button->activeSelf())) {
        const engine::Vec3 p = button->localPosition();
        button->setLocalPosition({x, p.y, p.z});
        button->setActive(in);
        return;
    }
    // A leaving button stays active until the tween ends, otherwise it would vanish instead of
    // sliding out.
    button->setActive(true);
    engine::Ref<engine::Node> ref(button);
    tweens->moveLocalX(*button, x, SLIDE_SECONDS).setGroup(kRummyTweenGroup).onComplete([ref, in] {
        if (engine::Node* b = ref.get())
            b->setActive(in);
    });
}

// Chooses between three looks of the drop panel: away, a plain Drop button on the player's turn,
// or the button with a check box while others play. checkBoxVisible_ is kept in step because
// onDropClick reads it to tell an immediate drop from a choice for later.
void RummyGamePlayButtons::updateDropButtonStates(bool forceUpdate) {
    const RummyGameData& data = RummyGameData::Instance();
    const TableState state = tableState ? tableState() : TableState{};
    // Once a card is picked, or when the player is not in the round, there is nothing to drop
    // from.
    if (data.cardPicked || !state.playing) {
        checkBoxVisible_ = false;
        slide(dropView_.get(), false);
        return;
    }
    // The panel is left as it stands here; showDeclareButton has already sent it away when
    // declareShown_ is set.
    if (data.everyOneDeclaring || declareShown_)
        return;
    refreshDropPrice(forceUpdate);
    if (state.myTurn) {
        slide(dropView_.get(), true);
        show(checkBox_.get(), false);
        checkBoxVisible_ = false;
    } else if (data.AnyOneDeclaring || state.anyoneDeclaring) {
        checkBoxVisible_ = false;
        slide(dropView_.get(), false);
    } else {
        slide(dropView_.get(), true);
        show(checkBox_.get(), true);
        checkBoxVisible_ = true;
    }
}

// The price is the drop's points times the player's stake: at a stake of 5 it is 20 * 5 = 100
// before the player's first turn is marked as played and 40 * 5 = 200 after.
void RummyGamePlayButtons::refreshDropPrice(bool forceUpdate) {
    const int64_t points = shell::LocalStorageUtility::getBooleanValue("hasPlayedMyTurn") ? 40 : 20;
    const int64_t stake = tableState ? tableState().myStake : 0;
    const int64_t price = engine::AmountMath::mul(points, stake);
    // Texts and chips are rewritten only for a new price; forceUpdate gets past this when they
    // must be redrawn at the same price.
    if (price == dropPoints_ && !forceUpdate)
        return;
    dropPoints_ = price;
    const bool deals = RummyGameData::isDealsRummy();
    show(greenChip_.get(), deals);
    show(chip_.get(), !deals);
    if (engine::Text* text = priceText_.get())
        text->setText(std::to_string(price));
    if (engine::Text* text = pointsText_.get())
        text->setText(std::to_string(points) + " Points");
    if (dropDisabled_)
        show(dropView_.get(), false);
}

// Swaps the points and price for the grey cover. The flag also makes onDropClick announce that
// dropping is disabled instead of dropping.
void RummyGamePlayButtons::setDropDisabled(bool disabled) {
    // Only a deals table can disable the drop.
    if (!RummyGameData::isDealsRummy())
        return;
    dropDisabled_ = disabled;
    show(disabledImage_.get(), disabled);
    show(pointView_.get(), !disabled);
}

void RummyGamePlayButtons::hideDropButton() {
    checkBoxVisible_ = false;
    slide(dropView_.get(), false);
}

// Everything goes out first, then what fits the selection comes back: one card with a pick made
// and no Declare offers Finish and Discard, two or more offer Group, and any other case offers
// none. A button that stays does not leave the screen, because its second slide replaces the first
// before it has run.
void RummyGamePlayButtons::selectedCards(int32_t count) {
    hideAllButtons();
    if (count == 1 && RummyGameData::Instance().cardPicked && !declareShown_) {
        slide(finish_.get(), true);
        slide(discard_.get(), true);
    } else if (count > 1) {
        slide(group_.get(), true);
    }
}

// The others are sent out first because Declare stands at the same height as Group and Discard.
// Hiding it leaves isDeclaring as it was; hideEverything is what resets that flag.
void RummyGamePlayButtons::showDeclareButton(bool visible) {
    hideAllButtons();
    declareShown_ = visible;
    if (visible) {
        slide(dropView_.get(), false);
        slide(declare_.get(), true);
        RummyGameData::Instance().isDeclaring = true;
    } else {
        slide(declare_.get(), false);
    }
}

// Covers only the buttons that depend on the selection, plus the waiting loaders here and on the
// deck. Drop and Declare have their own rules and are left alone.
void RummyGamePlayButtons::hideAllButtons() {
    removeBusyLoader();
    if (removeDeckLoader)
        removeDeckLoader();
    slide(group_.get(), false);
    slide(finish_.get(), false);
    slide(discard_.get(), false);
}

void RummyGamePlayButtons::hideEverything() {
    declareShown_ = false;
    slide(declare_.get(), false);
    RummyGameData::Instance().isDeclaring = false;
    slide(dropView_.get(), false);
    hideAllButtons();
}

void RummyGamePlayButtons::unCheckCheckBox() {
    checkBoxSelected_ = false;
    if (!dropDisabled_)
        show(tick_.get(), false);
}

// The drop update comes back early while Declare is up, and showDeclareButton then parks the drop
// panel itself. That call also parks Group, Finish and Discard, which return with the next
// selectedCards.
void RummyGamePlayButtons::onResume() {
    // Back from the background every button jumps to its place.
    isAnimate_ = false;
    updateDropButtonStates(true);
    showDeclareButton(declareShown_);
    isAnimate_ = true;
}

void RummyGamePlayButtons::onDropClick() {
    if (checkBoxVisible_) {
        // Not the player's turn: the press chooses, or stops choosing, to drop when it comes. A
        // table that disabled the drop says so and keeps the choice, which would drop anyway.
        if (dropDisabled_) {
            if (announce)
                announce("Drop has been disabled for this game", 4);
        } else {
            checkBoxSelected_ = !checkBoxSelected_;
            show(tick_.get(), checkBoxSelected_);
        }
        // Sent after the switch, so the event names the new state of the choice.
        trackButton(tableAndGame(), std::to_string(RummyGameUtils::Instance().roundCount), "",
                    checkBoxSelected_ ? "FinishDropTick" : "FinishDropUntick", "");
        return;
    }
    if (dropDisabled_) {
        if (announce)
            announce("Drop has been disabled for this game", 4);
        return;
    }
    // The loader is armed before the callback: if the callback leads to hideAllButtons, the loader
    // is already there to be removed. The other way round it would be armed afterwards and stay.
    addLoader(dropLoader_.get());
    if (onDrop)
        onDrop();
}

void RummyGamePlayButtons::onDiscardClick() {
    // Closes the hint and remembers whether it was up, so that the event below is sent only for a
    // discard made in spite of it.
    const bool hinted = takeFinishToolTip();
    addLoader(discardLoader_.get());
    if (onDiscard)
        onDiscard();
    if (hinted)
        trackButton(tableAndNumber(), "", "Discard", "FinishNUJAction", "");
}

// Only opens the question; the loader and onFinish wait for "Yes". The click is tracked even when
// the popup cannot be opened, and the hint then stays up.
void RummyGamePlayButtons::onFinishClick() {
    trackButton(tableAndGame(), "Click", "", "BtnFinish", elapsedTurn());
    shell::GameLoader* loader = shell::GameLoader::Instance();
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    if (!loader || !layer || !loader->checkIfObjPresent(shell::ConfirmationPopup::CLASSNAME))
        return;
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPrefab<shell::ConfirmationPopup>(
        layer->layer2(), true);
    if (!popup)
        return;
    // Kept so that removeFinishPopup can close the question from outside while it is open.
    finishPopup_ = popup;
    popup->setPadding(0, 0, 0, 100);
    popup->setHeaderText("Finish?");
    engine::Ref<RummyGamePlayButtons> self(this);
    // The three answers hold a Ref instead of this, since the popup lives on its own layer and may
    // be answered after the buttons are gone.
    popup->initNormalPopup(
        "Are you sure you want to finish?",
        [self] {
            if (RummyGamePlayButtons* b = self.get()) {
                b->addLoader(b->finishLoader_.get());
                if (b->onFinish)
                    b->onFinish();
                b->trackButton(tableAndGame(), "", "", "ClickFinYes", elapsedTurn());
            }
        },
        [self] {
            if (RummyGamePlayButtons* b = self.get())
                b->trackButton(tableAndGame(), "", "", "ClickFinNo", elapsedTurn());
        },
        [self] {
            if (RummyGamePlayButtons* b = self.get())
                b->trackButton(tableAndGame(), "", "", "BtnCancel", "");
        },
        "Yes", "No");
    if (takeFinishToolTip())
        trackButton(tableAndNumber(), "", "Finish", "FinishNUJAction", "");
}

void RummyGamePlayButtons::showFinishToolTip() {
    show(finishToolTip_.get(), true);
    trackButton(tableAndNumber(), "", "", "", "");
}

void RummyGamePlayButtons::closeFinishToolTip() {
    takeFinishToolTip();
}

// Hides the hint and tells whether it was showing, so a second call returns false and one hint
// counts for one action at most.
bool RummyGamePlayButtons::takeFinishToolTip() {
    const bool shown = isFinishToolTipShown();
    show(finishToolTip_.get(), false);
    return shown;
}

bool RummyGamePlayButtons::isFinishToolTipShown() const {
    const engine::Node* tip = finishToolTip_.get();
    return tip && tip->activeSelf();
}

void RummyGamePlayButtons::trackButton(const std::string& st1, const std::string& st2, const std::string& st3,
                                       const std::string& name, const std::string& value) {
    if (track)
        track({st1, st2, st3, name, value});
}

void RummyGamePlayButtons::removeFinishPopup() {
    if (shell::ConfirmationPopup* popup = finishPopup_.get())
        popup->hidePopup();
}

// Sends the hand's current groups as the declaration, or empty groups when handGroups is not set.
// The button is not hidden here; that takes a later showDeclareButton(false) or hideEverything.
void RummyGamePlayButtons::onDeclareClick() {
    addLoader(declareLoader_.get());
    RummyMessage::Declare declare;
    declare.groupCards = GroupCards::toWire(handGroups ? handGroups() : CardGroups{});
    if (send)
        send(declare);
    trackButton(tableAndGame(), std::to_string(RummyGameUtils::Instance().roundCount), "", "BtnDeclare",
                std::to_string(RummyGameUtils::Instance().getElapsedFinishTime()));
    if (hideHintBubble)
        hideHintBubble();
}

// Replaces any loader still waiting, so that one press at a time is shown as busy.
void RummyGamePlayButtons::addLoader(engine::Node* loader) {
    removeBusyLoader();
    busyLoader_ = loader;
    engine::Ref<engine::Node> waiting(loader);
    engine::Ref<RummyGamePlayButtons> self(this);
    // The loader shows only when the server's answer takes longer than a second.
    engine().scheduler().invoke(*this, kShowLoader, LOADER_DELAY, [self, waiting] {
        RummyGamePlayButtons* b = self.get();
        // Shows the loader only if it is still the one being waited for.
        if (b && b->busyLoader_.get() == waiting.get())
            show(waiting.get(), true);
    });
}

void RummyGamePlayButtons::removeBusyLoader() {
    // The scheduler is reached through engine(), which is used only while the component is
    // attached to a node. Hiding the loader below works either way.
    if (attachedNode())
        engine().scheduler().cancel(*this, kShowLoader);
    show(busyLoader_.get(), false);
    busyLoader_ = nullptr;
}

}  // namespace rummy
