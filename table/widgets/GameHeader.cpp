/*
 * Lays out the strip of buttons along the top of a table and connects each one to a handler. build
 * creates the widgets, hands them to the component as parts and binds the clicks; awake then
 * registers the header as the current instance, and start places it and fills in what depends on
 * the game. Most handlers pass the tap to the current GameParentController, play the click sound
 * and send a tracking event. The sale mark on the buy button is decided once, some time after
 * start.
 */
#include "table/widgets/GameHeader.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "table/flow/GameParentController.h"

namespace table {

namespace {

using shell::GameData;
using shell::WidgetBuilder;
constexpr engine::Color kStrip{0.06f, 0.08f, 0.12f, 0.92f};
constexpr engine::Color kBuy{0.93f, 0.72f, 0.16f, 1};
constexpr engine::Color kSale{0.90f, 0.18f, 0.20f, 1};
constexpr engine::Color kBuyCaption{0.20f, 0.12f, 0.02f, 1};
constexpr float kIconSize = 76;
constexpr float kIconMargin = 50;
// Distance between icon centres: 76 for the icon leaves 10 free between neighbours.
constexpr float kIconStep = 86;
constexpr float kGap = 14;
constexpr engine::Vec2 kBuySize{150, 64};
constexpr engine::Vec2 kFreeSize{130, 64};

// A round icon button; without its picture (a scene built without the bundles) it keeps its
// plain face and a caption.
engine::Button& iconButton(engine::Node& root, std::string name, engine::Vec2 at, std::string caption,
                           std::string_view icon) {
    engine::Button& button = WidgetBuilder::button(root, std::move(name), at, {kIconSize, kIconSize},
                                                   std::move(caption), WidgetBuilder::kSecondaryButtonColor);
    engine::Text* label = WidgetBuilder::buttonLabel(button);
    engine::Image* face = button.node().getComponent<engine::Image>();
    // The caption is cleared only after the picture was really shown, so a button never ends up
    // with neither.
    if (face && shell::Art::show(*face, icon) && label)
        label->setText("");
    return button;
}

void click() {
    shell::GamePlayUtils::playButtonClickSound();
}

// All five values are strings, so a swapped pair compiles; the order is the three levels, then the
// name, then the value.
void track(std::string st1, std::string st2, std::string st3, std::string name, std::string value) {
    shell::ControllerServices::instance().track(
        {std::move(st1), std::move(st2), std::move(st3), std::move(name), std::move(value)});
}

std::string place() {
    return shell::GamePlayUtils::instance().getTrackGameID();
}

// Used here just to choose the tracking names; the handlers do the same work for every game.
bool atPoker() {
    return GameData::instance().gameId == 3;
}

}  // namespace

// Positions are measured from the middle of the strip, so x runs from minus half the width to plus
// half. It adds components to root, so it should run once for a node.
GameHeader& GameHeader::build(engine::Node& root) {
    const float width = static_cast<float>(GameData::TOTAL_SCREEN_WIDTH);
    root.setSize({width, kHeight});
    root.addComponent<engine::Image>().setColor(kStrip);
    const float left = -width / 2;
    const float right = width / 2;
    Parts p;
    p.backMenuButton = &iconButton(root, "BackMenuButton", {left + kIconMargin, 0}, "Menu", "MenuIcon");
    p.infoButton = &iconButton(root, "InfoButton", {left + kIconMargin + kIconStep, 0}, "?", "InfoIcon");
    p.resultButton = &WidgetBuilder::button(root, "ResultButton", {left + 250, 0}, {110, 64}, "Scores",
                                            WidgetBuilder::kSecondaryButtonColor);
    // On one line inside the button.
    if (engine::Text* label = WidgetBuilder::buttonLabel(*p.resultButton.get()))
        label->setFontSize(26);
    p.settingsButton =
        &iconButton(root, "SettingsButton", {right - kIconMargin, 0}, "Settings", "SettingsIcon");
    // The buy button: a gold plate with the game's chip at its left and its caption beside it, so
    // the caption never lies over the chip's rim.
    const float buyX = right - kIconMargin - kIconSize / 2 - kGap - kBuySize.x / 2;
    engine::Button& buy = WidgetBuilder::button(root, "BuyButton", {buyX, 0}, kBuySize, "Buy", kBuy);
    p.buyButton = &buy;
    // The chip's centre is 32 in from the plate's left edge, at x -43, so it covers -68 to -18. It
    // starts in the plate's own colour and does not stand out until start() finds the picture.
    p.buyButtonImg =
        &WidgetBuilder::image(buy.node(), "ChipImage", {-kBuySize.x / 2 + 32, 0}, {50, 50}, kBuy);
    if (engine::Text* caption = WidgetBuilder::buttonLabel(buy)) {
        caption->node().setLocalPosition({24, 0, 0});
        caption->setColor(kBuyCaption);
    }
    // A child of the buy button, so it moves with it. It sticks out past the corner: its right
    // edge is at 82 while the plate ends at 75.
    engine::Image& sale = WidgetBuilder::image(buy.node(), "SaleMark", {60, 28}, {44, 24}, kSale);
    p.saleAnimObj = &sale.node();
    engine::Animator& anim = sale.node().addComponent<engine::Animator>();
    anim.addState({"Idle", 0, false, "", {}});
    anim.addState({"Sale", 0, false, "", {}});
    // The trigger name must match the one onAnimStart sets.
    anim.addTransition("isAnim", "Sale");
    p.saleAnim = &anim;
    // Laid out from the right edge inwards with 14 between neighbours: the buy button's centre is
    // 177 from the edge and this one's 331, whatever the screen width.
    const float freeX = buyX - kBuySize.x / 2 - kGap - kFreeSize.x / 2;
    p.freeChipsButton = &WidgetBuilder::button(root, "FreeChipsButton", {freeX, 0}, kFreeSize, "Free").node();
    // Stays hidden until showFreeChipsBtn is called.
    p.freeChipsButton->setActive(false);

    GameHeader& header = root.addComponent<GameHeader>(p);
    engine::Ref<GameHeader> self(&header);
    // The connection holds a Ref and asks it again at each click, so a click that finds no header
    // does nothing. A null button is skipped.
    const auto bind = [self](engine::Button* button, void (GameHeader::*handler)()) {
        if (button)
            button->clicked.connect([self, handler] {
                if (GameHeader* h = self.get())
                    (h->*handler)();
            });
    };
    bind(p.backMenuButton.get(), &GameHeader::onBackMenuBtnClick);
    bind(p.settingsButton.get(), &GameHeader::onSettingsBtnClick);
    bind(p.infoButton.get(), &GameHeader::onInfoBtnClick);
    bind(p.buyButton.get(), &GameHeader::onBuyBtnClick);
    bind(p.resultButton.get(), &GameHeader::onResultBtnClick);
    bind(p.freeChipsButton->getComponent<engine::Button>(), &GameHeader::onFreeChipsBtnClick);
    return header;
}

GameHeader& GameHeader::create(engine::Node& parent) {
    return build(parent.addChild(kNodeName));
}

void GameHeader::awake() {
    instance_ = this;
}

// Clears the instance only if it is still this header. When a new header awakes before the old one
// is destroyed, the new one stays registered.
void GameHeader::onDestroy() {
    if (instance_.get() == this)
        instance_.reset();
}

// Puts the strip's top edge at TOP_END by lowering its centre half its height, so the size set in
// build must be in place by now.
void GameHeader::start() {
    node().setLocalPosition({0, static_cast<float>(GameData::TOP_END) - node().rectSize().y / 2, 0});
    // If the layer, the image or a chip for this game is missing, the plain square stays.
    if (shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (engine::Image* picture = parts_.buyButtonImg.get())
            if (const engine::Sprite* chip = util->getChip(GameData::instance().gameId))
                shell::Art::show(*picture, chip);
    const GameParentController* table = GameParentController::Instance();
    // Without a table controller the button is hidden. This also overrides any
    // showResultWindowButton call made before start.
    showResultWindowButton(table && table->showsScoreBoardButton());
    if (engine::Node* sale = parts_.saleAnimObj.get())
        sale->setActive(false);
    engine().scheduler().invoke(*this, "onAnimStart", kSaleDelaySeconds, [this] { onAnimStart(); });
}

// Shows the sale mark if the scene and the server's feature message both allow it. The message is
// read after the delay, which gives it time to arrive; if it is absent by then, the mark stays
// hidden.
void GameHeader::onAnimStart() {
    // currentSceneIndex is a callable that may be unset; -1 then fails the scene test below.
    const int scene = shell::GamePlayUtils::instance().currentSceneIndex
                          ? shell::GamePlayUtils::instance().currentSceneIndex()
                          : -1;
    if (scene != 5 && scene != 7 && scene != 9)
        return;
    const auto features = GameData::instance().getSocketMessage<CommonMessage::ABFeatures>();
    if (!features || !features->saleAnimation)
        return;
    if (engine::Node* sale = parts_.saleAnimObj.get())
        sale->setActive(true);
    if (engine::Animator* anim = parts_.saleAnim.get())
        anim->setTrigger("isAnim");
}

// The controller may be absent: the menu is skipped and the game tag is empty, but the sound and
// the tracking event still go out. The info and buy handlers follow the same pattern.
void GameHeader::onBackMenuBtnClick() {
    GameParentController* table = GameParentController::Instance();
    if (table)
        table->showBackMenu("Tap");
    click();
    const int32_t gid = GameData::instance().gameId;
    track(table ? table->tableGameNumberTag() : "", "BackMenu", place(),
          GameParentController::gameWord(gid) + "_GameBtnBack", GameParentController::chipsText());
}

void GameHeader::onSettingsBtnClick() {
    if (GameParentController* table = GameParentController::Instance())
        table->showSettingsPopup();
    click();
    track("", "", place(), "SettingsClicked", "");
}

void GameHeader::onInfoBtnClick() {
    GameParentController* table = GameParentController::Instance();
    if (table)
        table->showInfoPopup(0);
    click();
    track(table ? table->tableGameNumberTag() : "", "", "",
          atPoker() ? "ClickedPokerInfo" : "ClickedGameInfo", "");
}

void GameHeader::onBuyBtnClick() {
    GameParentController* table = GameParentController::Instance();
    if (table)
        table->showStorePopup(false, false);
    click();
    track(table ? table->tableGameNumberTag() : "", "", "GamePlay",
          atPoker() ? "ChipsBuySelect" : "GameBtnStore", GameParentController::chipsText());
}

void GameHeader::onResultBtnClick() {
    // The game sends its score-board request and its own tracking.
    shell::ControllerServices::instance().busyCursor(true);
    // The busy cursor is switched on before this call, so whatever the request does to the cursor
    // comes after it.
    if (GameParentController* table = GameParentController::Instance())
        table->requestScoreBoard();
    click();
}

void GameHeader::onFreeChipsBtnClick() {
    click();
    if (GameParentController* table = GameParentController::Instance())
        table->showInviteFriendPopUp();
}

// Undoes the hiding done in build; calling it again changes nothing.
void GameHeader::showFreeChipsBtn() {
    if (engine::Node* button = parts_.freeChipsButton.get())
        button->setActive(true);
}

void GameHeader::showResultWindowButton(bool visible) {
    if (engine::Button* button = parts_.resultButton.get())
        button->node().setActive(visible);
}

}  // namespace table
