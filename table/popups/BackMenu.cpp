/*
 * Builds the in-table menu in code and drives its look from a BackMenuLayout. Opening the menu
 * computes the layout afresh from the switch-game feature and the current game id, and layOut
 * writes it into the widgets. A tap closes the menu before the table controller is asked to leave,
 * switch or open another popup, and is then reported to tracking. isSceneChanging is raised on the
 * ways out of the table and lowered again here only when another game's lobby fails to load.
 */
#include "table/popups/BackMenu.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/flow/GameParentController.h"
#include "table/widgets/ShapeArt.h"
#include "table/widgets/SwitchTableText.h"

namespace table {

namespace {

using shell::GameData;
using shell::WidgetBuilder;

// The menu's buttons share one face per mode (light in normal mode, dark in switch mode), with
// the exit caption's colour on every caption.
constexpr engine::Color kFace[2] = {{0.95f, 0.95f, 0.95f, 1}, {0.20f, 0.24f, 0.32f, 1}};
// Button and caption looks of the switch-table button: normal enabled, disabled, switch mode
// enabled, disabled.
constexpr std::array<engine::Color, 4> kSwitchButton{kFace[0], engine::Color{0.70f, 0.71f, 0.73f, 1},
                                                     kFace[1], engine::Color{0.30f, 0.32f, 0.36f, 1}};
// Entry by entry the partner of kSwitchButton: SwitchTableText receives both arrays, so a change
// of order in one must be made in the other.
constexpr std::array<engine::Color, 4> kSwitchCaption{
    engine::Color{0.384f, 0.019f, 0.007f, 1}, engine::Color{0.45f, 0.45f, 0.47f, 1},
    engine::Color{0.89f, 0.686f, 0.027f, 1}, engine::Color{0.6f, 0.6f, 0.6f, 1}};
// The exit icon inside its button's left end, the caption beside it.
constexpr float kIconSide = 28;
constexpr float kIconInset = 4;
// The game icons (teen patti, rummy, poker) and the third button's icon in each mode.
constexpr engine::Color kGameIcon[3] = {
    {0.80f, 0.20f, 0.25f, 1}, {0.20f, 0.60f, 0.85f, 1}, {0.15f, 0.65f, 0.35f, 1}};
constexpr engine::Color kThirdIcon[2] = {{0.384f, 0.019f, 0.007f, 1}, {0.93f, 0.72f, 0.16f, 1}};
// The tags: a game not played yet, a played game.
constexpr engine::Color kTag[2] = {{0.93f, 0.72f, 0.16f, 1}, {0.45f, 0.47f, 0.52f, 1}};
constexpr const char* kTagText[2] = {"NEW", "PLAY AGAIN"};

// With no ABFeatures message stored, switch mode counts as off.
bool switchModeOn() {
    const auto features = GameData::instance().getSocketMessage<CommonMessage::ABFeatures>();
    return features && features->switchGameEnabled;
}

void track(std::string st1, std::string st2, std::string st3, std::string name, std::string value) {
    shell::ControllerServices::instance().track(
        {std::move(st1), std::move(st2), std::move(st3), std::move(name), std::move(value)});
}

// The place and size given here are provisional; layOut sets both from the layout.
engine::Button& menuButton(engine::Node& root, const std::string& name, const std::string& label,
                           engine::Color colour) {
    return WidgetBuilder::button(root, name, {0, 0}, {204, 73}, label, colour);
}

}  // namespace

// Creates the widgets, gives a new BackMenu component references to them, connects the taps and
// lays everything out once in normal mode, so the widgets have places before the first opening.
// startPopupOpen later replaces that layout with the one for the real mode and game.
BackMenu& BackMenu::build(engine::Node& root) {
    Parts p;
    engine::Button& exit = menuButton(root, "ExitToLobby", "Exit to Lobby", kFace[0]);
    p.exitButton = &exit;
    p.ExitToLobby_Labl = WidgetBuilder::buttonLabel(exit);
    p.thirdIcon = &WidgetBuilder::image(exit.node(), "Icon", {0, 0}, {kIconSide, kIconSide}, kThirdIcon[0]);
    p.thirdIcon->setSprite(ShapeArt::exitArrow());
    engine::Button& switchTable =
        menuButton(root, "SwitchTable", GameParentController::kSwitchTable, kSwitchButton[0]);
    p.switchTableButton = &switchTable;
    p.SwitchTable_Labl = WidgetBuilder::buttonLabel(switchTable);
    if (engine::Text* caption = p.SwitchTable_Labl.get())
        caption->setColor(kSwitchCaption[0]);
    p.switchTableText = &switchTable.node().addComponent<SwitchTableText>(
        p.SwitchTable_Labl, switchTable.node().getComponent<engine::Image>(), kSwitchButton, kSwitchCaption);
    const char* captions[2] = {"Store", "Settings"};
    for (std::size_t i = 0; i < 2; ++i) {
        ModeButton& m = p.modeButtons[i];
        engine::Button& b = menuButton(root, "ModeButton" + std::to_string(i), "", kFace[0]);
        m.button = &b;
        m.caption = WidgetBuilder::buttonLabel(b);
        if (m.caption)
            m.caption->setText(captions[i]);
        m.icon = &WidgetBuilder::image(b.node(), "GameIcon", {-90, 0}, {70, 70}, kGameIcon[0]);
        // The game's name beside its icon (switch mode).
        m.gameName = &WidgetBuilder::text(m.icon->node(), "GameName", {140, 10}, {190, 40}, 26);
        m.tag = &WidgetBuilder::image(b.node(), "PlayTag", {0, 0}, {150, 34}, kTag[0]);
        m.tagText = &WidgetBuilder::text(m.tag->node(), "TagText", {0, 0}, {150, 34}, 20, kTagText[0]);
    }
    // The parts are copied rather than moved, since the bindings below still read p.
    BackMenu& menu = root.addComponent<BackMenu>(p);
    menu.setPopupPlace(shell::PopupPrefab::PopupPlace::LEFT);
    menu.isShowHeader(false);
    menu.isShowClose(false);
    menu.resizePopup(300, 650);

    // Handlers hold a Ref instead of a plain pointer: when the menu is gone, get() gives null and
    // the tap does nothing.
    engine::Ref<BackMenu> self(&menu);
    const auto bind = [self](engine::Button* button, auto handler) {
        if (button)
            button->clicked.connect([self, handler] {
                if (BackMenu* m = self.get())
                    (m->*handler)();
            });
    };
    bind(p.exitButton.get(), &BackMenu::onExitToLobby);
    bind(p.switchTableButton.get(), &BackMenu::switchTable);
    bind(p.modeButtons[0].button.get(), &BackMenu::onStoreClick);
    bind(p.modeButtons[1].button.get(), &BackMenu::onSettingsClick);
    menu.layout_ = BackMenuLayout::of(false, 0);
    menu.layOut();
    return menu;
}

// Reuses the menu found under the layer. A node with the right name but no BackMenu component does
// not count, and a new node is then added. The new root is made inactive before the widgets are
// built, so the menu starts hidden.
BackMenu& BackMenu::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (BackMenu* menu = existing->getComponent<BackMenu>())
            return *menu;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

// The feature message and the game id can change between openings, so the layout is computed each
// time rather than kept from build.
void BackMenu::startPopupOpen() {
    BasePopup::startPopupOpen();
    layout_ = BackMenuLayout::of(switchModeOn(), GameData::instance().gameId);
    layOut();
}

// Can be run again at will: it writes absolute values and starts the column from the top each
// time. A missing widget is skipped and the others are still laid out.
void BackMenu::layOut() {
    const BackMenuLayout& l = layout_;
    resizePopup(l.popup.width, l.popup.height);
    const engine::Color captionColour{l.exitCaptionColour[0], l.exitCaptionColour[1], l.exitCaptionColour[2],
                                      1};
    for (engine::Text* caption : {parts_.ExitToLobby_Labl.get(), parts_.SwitchTable_Labl.get(),
                                  parts_.modeButtons[0].caption.get(), parts_.modeButtons[1].caption.get()})
        if (caption)
            caption->setFontSize(l.captionFontSize);
    // The switch-table caption is left out here, as is its button's face below: SwitchTableText
    // was given their colours and its SetEnabled call further down picks the look.
    for (engine::Text* caption : {parts_.ExitToLobby_Labl.get(), parts_.modeButtons[0].caption.get(),
                                  parts_.modeButtons[1].caption.get()})
        if (caption)
            caption->setColor(captionColour);
    for (engine::Button* b :
         {parts_.exitButton.get(), parts_.modeButtons[0].button.get(), parts_.modeButtons[1].button.get()})
        if (engine::Image* face = b ? b->node().getComponent<engine::Image>() : nullptr)
            face->setColor(kFace[l.switchMode ? 1 : 0]);
    if (engine::Image* icon = parts_.thirdIcon.get())
        icon->setColor(kThirdIcon[l.thirdIcon == 4 ? 1 : 0]);
    // The switch-table button's look follows the mode once the account's switches are in.
    if (GameData::instance().getSocketMessage<CommonMessage::ABFeatures>())
        if (SwitchTableText* look = parts_.switchTableText.get())
            if (engine::Button* b = parts_.switchTableButton.get())
                look->SetEnabled(b->interactable());

    // Top to bottom: the two mode buttons, exit, switch table.
    engine::Button* order[4] = {parts_.modeButtons[0].button.get(), parts_.modeButtons[1].button.get(),
                                parts_.exitButton.get(), parts_.switchTableButton.get()};
    // Maps a place in the column to its entry in l.buttons; at present both have the same order.
    const std::size_t sizeOf[4] = {0, 1, 2, 3};
    const float spacing = l.layoutChanged ? l.layoutSpacing : 40;
    // y is the top edge of the next button, measured from the popup's centre. With a height of 650
    // and no layout change it starts at 325 - 40 = 285; a button 73 high is centred at 248.5, and
    // the next one starts at 285 - 73 - 40 = 172.
    float y = l.popup.height / 2 - 40 + (l.layoutChanged ? l.layoutTop : 0);
    for (std::size_t i = 0; i < 4; ++i) {
        const BackMenuLayout::Size size = l.buttons[sizeOf[i]];
        if (engine::Button* b = order[i]) {
            b->node().setSize({size.width, size.height});
            b->node().setLocalPosition({0, y - size.height / 2, 0});
        }
        // Taken for a missing button too, so the ones below keep their places.
        y -= size.height + spacing;
    }
    // The exit icon inside its button's left end, and the caption in the rest of the button.
    if (engine::Button* exit = parts_.exitButton.get()) {
        // Needs the exit button's final width, so it must come after the loop above. For a width
        // of 204, left is -102 + 4 = -98 and the icon's centre lies at -84.
        const float left = -exit->node().sizeDelta().x / 2 + kIconInset;
        if (engine::Image* icon = parts_.thirdIcon.get())
            icon->node().setLocalPosition({left + kIconSide / 2, 0, 0});
        if (engine::Text* caption = parts_.ExitToLobby_Labl.get()) {
            // The caption gives up 4 + 28 = 32 of width and moves right by half of that, 16, which
            // leaves the icon's end of the button free.
            const float room = kIconInset + kIconSide;
            caption->node().setSize({-room, 0});
            caption->node().setLocalPosition({room / 2, 0, 0});
        }
    }

    // Read once per layout; each flag picks both the colour and the text of its button's tag, so
    // the two agree.
    const bool played[2] = {shell::LocalStorageUtility::getBooleanValue(l.playedKey[0]),
                            shell::LocalStorageUtility::getBooleanValue(l.playedKey[1])};
    for (std::size_t i = 0; i < 2; ++i) {
        ModeButton& m = parts_.modeButtons[i];
        if (engine::Text* caption = m.caption.get())
            caption->node().setActive(l.captionsShown);
        // Only the icon's node is switched on or off: the game name is its child and needs no
        // switch of its own. The gameIcon values index kGameIcon here and gameName below, so they
        // must stay within 0 to 2.
        if (engine::Image* icon = m.icon.get()) {
            icon->node().setActive(l.switchMode);
            icon->setColor(kGameIcon[l.gameIcon[i]]);
        }
        if (engine::Image* tag = m.tag.get()) {
            tag->node().setActive(l.tagsShown);
            tag->node().setLocalPosition({l.tagPlace[i].x, l.tagPlace[i].y - 40, 0});
            tag->setColor(kTag[played[i] ? 1 : 0]);
        }
        if (engine::Text* text = m.tagText.get())
            text->setText(kTagText[played[i] ? 1 : 0]);
        if (engine::Text* name = m.gameName.get())
            name->setText(GameParentController::gameName[static_cast<std::size_t>(l.gameIcon[i])]);
    }
}

void BackMenu::hideAtOnce() {
    if (!isShown())
        return;
    HidePopupWithoutAnim();
}

void BackMenu::hidePopup() {
    closeMenu();
}

// The click sounds even when the menu is already hidden; only the hiding is skipped then.
void BackMenu::closeMenu() {
    shell::GamePlayUtils::playButtonClickSound();
    hideAtOnce();
}

void BackMenu::setSwitchTableLabel(const std::string& text) {
    if (engine::Text* label = parts_.SwitchTable_Labl.get())
        label->setText(text);
}

// Sets the button's state and its look together. The interactable flag is what lasts: layOut reads
// it back to choose the look again.
void BackMenu::enableSwitchTableBut(bool isEnabled) {
    if (engine::Button* button = parts_.switchTableButton.get())
        button->setInteractable(isEnabled);
    if (SwitchTableText* look = parts_.switchTableText.get())
        look->SetEnabled(isEnabled);
}

void BackMenu::onExitToLobby() {
    enableSwitchTableBut(true);
    isSceneChanging = true;
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->stopSound(0);
    closeMenu();
    GameParentController* table = GameParentController::Instance();
    if (table)
        table->onExitToLobbyClicked();
    // Reported even when there is no table, with an empty first tag.
    track(table ? table->tableGameNumberTag() : "", "BackMenu", "", "MenuBtnLobby", "");
}

// Without a table, or when the tournament alert takes over, the method returns before
// isSceneChanging is set, so the menu remains usable.
void BackMenu::switchTable() {
    closeMenu();
    GameParentController* table = GameParentController::Instance();
    if (!table)
        return;
    // A deals-rummy tournament under way asks first (the rummy table shows its alert).
    if (table->holdSwitchTableForTournament())
        return;
    table->forgetTournamentPlayers();
    table->switchGameTable();
    isSceneChanging = true;
    // Poker reports under its own event name with the chips text as value; the other games send an
    // empty value.
    const bool poker = GameData::instance().gameId == 3;
    track(table->tableGameNumberTag(), "BackMenu", "", poker ? "Poker_MenuBtnSwitch" : "MenuBtnSwitch",
          poker ? GameParentController::chipsText() : "");
    table->getSwitchPopup();
}

// index must be 0 or 1, as it picks an entry of gameIcon. Without a connection the menu still
// closes, but nothing is asked of the table and nothing is tracked.
void BackMenu::modeButtonTapped(int index) {
    closeMenu();
    if (!shell::GamePlayUtils::instance().isNetConnected())
        return;
    enableSwitchTableBut(true);
    GameParentController* table = GameParentController::Instance();
    if (!table)
        return;
    // Tests the mode the buttons were last laid out in, not the current feature message, so a tap
    // does what the button showed.
    if (layout_.switchMode) {
        // g counts from 0 while the request takes g + 1: poker is 2 here and goes out as 3, the
        // number switchTable compares gameId with.
        const int g = layout_.gameIcon[static_cast<std::size_t>(index)];
        isSceneChanging = true;
        // The other game's lobby opens at once; the server's answer to the leave is not awaited.
        table->sendSwitchHandlerReq(0, g + 1, 0);
        table->clearPredefinedChatData();
        // The callback may run after the menu is gone, so it holds a Ref and checks it.
        engine::Ref<BackMenu> self(this);
        table->playNowButtonClicked(GameParentController::gameName[static_cast<std::size_t>(g)], [self] {
            // The lobby did not load: the player is still here and may use the menu again.
            if (BackMenu* menu = self.get())
                menu->isSceneChanging = false;
        });
        track("BacktoLobbyMenu", "", shell::GamePlayUtils::instance().getTrackGameID(), "SwitchedGameLobby",
              GameParentController::chipsText());
        return;
    }
    if (index == 0)
        table->showStorePopup(false, false);
    else
        table->showSettingsPopup();
    // The settings button reports under the store's name too: the collector counts on it.
    track(table->tableGameIdTag(), "", "GamePlay", "MenuBtnStore", "");
}

}  // namespace table
