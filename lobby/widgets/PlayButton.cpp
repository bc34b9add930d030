/*
 * Builds one button of the play strip and keeps its look, stake choice and arrow glows in step
 * with the data it is given. The build step makes the node tree and hands the collected Parts to
 * the component; setButton then dresses it for a name, and setStakesList fills the stake bar
 * afterwards. The chosen ante lives in local storage under a key made from the button name, so
 * setButton has to run before the stake calls. Arrow taps store the new ante first and then read
 * it back to refresh the arrows. Socket messages held in GameData decide which bonus look applies.
 */
#include "lobby/widgets/PlayButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "lobby/LobbyParentController.h"
#include "lobby/model/StakeBarLayout.h"
#include "lobby/widgets/LobbySprites.h"
#include "lobby/widgets/MegaBonusTag.h"
#include "lobby/widgets/NLJackpotAnim.h"
#include "lobby/widgets/PlayButtonBottomTag.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/JackpotWinnerDetails.h"
#include "shell/assets/Art.h"
#include "shell/assets/GameLoader.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"

namespace lobby {

using shell::WidgetBuilder;

// Parts is filled while the tree grows, because the component receives it once, through its
// constructor. A widget created after addComponent<PlayButton> would not be reachable from the
// button's methods.
void PlayButton::build(engine::Node& root) {
    root.setSize({kWidth, kHeight});
    // The press area: clear, the background picture is the look.
    root.addComponent<engine::Image>().setColor({1, 1, 1, 0});
    Parts p;
    // Colour 0 holds only until setButton picks the colour and picture that go with the name.
    p.buttonBG = &WidgetBuilder::image(root, "ButtonBG", {0, 0}, {kWidth, kHeight}, LobbySprites::colorAt(0));
    p.button = &root.addComponent<engine::Button>();
    engine::Node& shine = root.addChild("Shine");
    shine.setSize({40, kHeight});
    auto& shineImage = shine.addComponent<engine::Image>();
    shineImage.setColor({1, 1, 1, 0.35f});
    // The shine is a plain translucent band 40 wide, and widens to 90 only when its picture could
    // be shown.
    if (shell::Art::show(shineImage, "ButtonShine"))
        shine.setSize({kShineWidth, kHeight});
    shine.setActive(false);
    p.shine = &shine;
    p.playNowText = &WidgetBuilder::text(root, "PlayNowText", {0, 60}, {kWidth - 20, 70}, 35);
    p.newTag = &WidgetBuilder::image(root, "NewTag", {-110, 160}, {70, 36}, {0.9f, 0.2f, 0.2f, 1});
    p.superBonusTag =
        &WidgetBuilder::image(root, "SuperBonusTag", {0, 150}, {200, 40}, {0.95f, 0.7f, 0.1f, 1});
    p.bonusText = &WidgetBuilder::text(p.superBonusTag->node(), "BonusText", {0, 0}, {190, 36}, 24);
    p.raiseArrow = &WidgetBuilder::image(root, "RaiseArrow", {120, 150}, {30, 40}, {0.2f, 0.9f, 0.3f, 1});
    p.downloadImg = &WidgetBuilder::image(root, "DownloadImg", {110, -150}, {40, 40}, {0.3f, 0.6f, 1, 1});
    engine::Node& jackpot = root.addChild("JackpotAnim");
    jackpot.setLocalPosition({0, 120, 0});
    WidgetBuilder::text(jackpot, "Text", {0, 0}, {kWidth - 40, 40}, 26, "JACKPOT");
    NLJackpotAnim::create(jackpot);
    p.jackpotAnim = &jackpot;

    engine::Node& stakeBar = root.addChild("StakeBar");
    stakeBar.setLocalPosition({0, -70, 0});
    stakeBar.setSize({kWidth - 20, 70});
    stakeBar.addComponent<engine::Image>().setColor({0, 0, 0, 0.45f});
    p.stakeBar = &stakeBar;
    p.stakeChipIcon =
        &WidgetBuilder::image(stakeBar, "StakeChipIcon", {-40, 0}, {40, 40}, {0.95f, 0.8f, 0.2f, 1});
    p.stakeValue = &WidgetBuilder::text(stakeBar, "StakeValue", {20, 0}, {140, 50}, 32);
    engine::Node& arrows = root.addChild("StakeBarBtns");
    arrows.setLocalPosition({0, -70, 0});
    p.stakeBarBtns = &arrows;
    p.leftArrow = &WidgetBuilder::button(arrows, "LeftArrow", {-125, 0}, {44, 60}, "<");
    p.rightArrow = &WidgetBuilder::button(arrows, "RightArrow", {125, 0}, {44, 60}, ">");
    // The glows are children of their arrows with alpha 0, so they stay unseen until startGlow
    // fades them in.
    p.leftArrowGlow = &WidgetBuilder::image(p.leftArrow->node(), "Glow", {0, 0}, {56, 72}, {1, 1, 1, 0});
    p.rightArrowGlow = &WidgetBuilder::image(p.rightArrow->node(), "Glow", {0, 0}, {56, 72}, {1, 1, 1, 0});

    engine::Node& bottom = root.addChild("BottomTag");
    bottom.setLocalPosition({0, -160, 0});
    p.bottomTag = &bottom;
    engine::Button& bottomButton = bottom.addComponent<engine::Button>();
    p.bottomTagScript = &bottom.addComponent<PlayButtonBottomTag>();
    engine::Node& playX = bottom.addChild("PlayXGames");
    p.gamesText = &WidgetBuilder::text(playX, "TxtGames", {0, 0}, {kWidth - 40, 40}, 24);
    p.playXGames = &playX;
    engine::Node& guaranteed = bottom.addChild("GuaranteedBonus");
    WidgetBuilder::text(guaranteed, "Text", {0, 0}, {kWidth - 40, 40}, 24, "Guaranteed Bonus");
    p.guaranteedBonus = &guaranteed;
    engine::Node& mega = root.addChild("MegaBonusTag");
    mega.setLocalPosition({0, -160, 0});
    p.megaBonusTagScript = &MegaBonusTag::build(mega, {kWidth - 40, 40});
    p.megaBonusTag = &mega;
    shell::Art::show(*p.leftArrowGlow.get(), "StakeArrowGlow");
    shell::Art::show(*p.rightArrowGlow.get(), "StakeArrowGlow");
    shell::Art::show(*p.newTag.get(), "NewTag");
    shell::Art::show(*p.raiseArrow.get(), "RaiseArrow");
    shell::Art::show(*p.downloadImg.get(), "DownloadIcon");
    // The "<" and ">" signs are the fallback look. A sign is blanked only after its arrow has an
    // image and the picture was shown on it, so an arrow without art keeps a readable label.
    for (auto [arrow, picture] :
         {std::pair{p.leftArrow.get(), "StakeArrowLeft"}, std::pair{p.rightArrow.get(), "StakeArrowRight"}})
        if (auto* face = arrow->node().getComponent<engine::Image>();
            face && shell::Art::show(*face, picture))
            if (engine::Text* sign = WidgetBuilder::buttonLabel(*arrow))
                sign->setText("");
    // These nodes start hidden and appear only when the button's data or a message calls for them,
    // so a fresh button shows just its background and label.
    for (engine::Node* n : {&jackpot, &stakeBar, &arrows, &bottom, &mega, &p.newTag->node(),
                            &p.superBonusTag->node(), &p.raiseArrow->node(), &p.downloadImg->node()})
        n->setActive(false);

    // The handlers below capture the component by reference, which holds because it sits on the
    // root of the same tree as the buttons that call it.
    auto& button = root.addComponent<PlayButton>(p);
    p.button->clicked.connect([&button] { button.onButtonClick(); });
    p.leftArrow->clicked.connect([&button] { button.leftArrowClicked(); });
    p.rightArrow->clicked.connect([&button] { button.rightArrowClicked(); });
    PlayButtonBottomTag& tag = *p.bottomTagScript;
    tag.playButton = &button;
    bottomButton.clicked.connect([&tag] { tag.OnBtnClicked(); });
    // The mega tag is captured through a Ref and looked up again at each click, so the click does
    // nothing once the Ref gives null.
    engine::Ref<MegaBonusTag> megaTag(p.megaBonusTagScript);
    tag.megaBonusClick = [megaTag] {
        if (MegaBonusTag* t = megaTag.get())
            t->onMegaBonusClick();
    };
}

std::string PlayButton::labelFor(const std::string& buttonName, int sceneIndex) {
    if (sceneIndex == 3 || sceneIndex == 4 || sceneIndex == 6 || sceneIndex == 8)
        return "";
    // The cut is at the first colon: "A:B" gives "B", "A:B:C" gives "B:C", "A:" gives an empty
    // label, and a name with no colon is shown whole.
    const auto colon = buttonName.find(':');
    return colon == std::string::npos ? buttonName : buttonName.substr(colon + 1);
}

// Read from the node rather than from kWidth, so a template of another size is still laid out by
// its real width.
float PlayButton::width() const {
    return node().rectSize().x;
}

void PlayButton::onEnable() {
    // The widget takes the button's name a moment after it shows, as automation finds it by that.
    engine().scheduler().invoke(*this, "nameAfterButton", kNameDelay, [this] {
        // The name is read when the delayed call fires, not when it is scheduled. PlayNowButtons
        // activates the node before it calls setButton, so at the time of onEnable the data may
        // still be that of the button's previous use.
        if (!buttonData_.buttonName.empty())
            node().setName(buttonData_.buttonName);
    });
}

// The glow tweens loop without end and pooled buttons are hidden rather than destroyed, so both
// are stopped here; otherwise they would keep running on a hidden button.
void PlayButton::onDisable() {
    killGlow(true);
    killGlow(false);
}

// Dresses the button for new data. The instance may come from the pool with another button's look,
// so most traits are set either way, on or off, instead of only being switched on.
void PlayButton::setButton(const PlayButtonData& data) {
    auto& game = shell::GameData::instance();
    buttonData_ = data;
    bool pictured = false;
    if (auto* bg = parts_.buttonBG.get()) {
        // A pooled button may have shown another name's picture: the colour look is the fallback.
        bg->setSprite(nullptr);
        bg->setColor(LobbySprites::colorAt(LobbySprites::spriteIndex(data.buttonName)));
        // Whether a picture was found decides the label below, so this has to come before the text
        // is set.
        pictured = shell::Art::show(*bg, LobbySprites::getSprite(data.buttonName));
    }
    if (auto* label = parts_.playNowText.get()) {
        // Our pictures carry their button's text: a label over one would show it twice.
        label->setText(pictured ? std::string() : labelFor(data.buttonName, engine().currentSceneIndex()));
        label->setFontSize(data.fontSize);
        label->setColor(data.fontColor);
    }
    // The super-bonus tag needs both the message's flag and a non-empty text in the data. The
    // mega-bonus and no-limit looks further down may hide it again, so this has to run before
    // them.
    const auto claimNoLimit = game.getSocketMessage<CommonMessage::ClaimNoLimitBonusResponse>();
    if (claimNoLimit && parts_.superBonusTag) {
        parts_.superBonusTag->node().setActive(claimNoLimit->nolimitBonusEnabled && data.hasSuperBonus());
        if (auto* t = parts_.bonusText.get())
            t->setText(data.superBonusText);
    }
    // The jackpot caption is cleared for every name first; only applyNoLimitLook, called later in
    // this method, turns it back on.
    if (parts_.jackpotAnim)
        parts_.jackpotAnim->setActive(false);
    if (parts_.newTag)
        parts_.newTag->node().setActive(data.isNew);
    // Until the lobby has consumed that response the stake bar stays hidden, even on a pooled
    // button that showed one before. setStakesList is what brings it back.
    auto* lobby = LobbyParentController::Instance();
    if (lobby && !lobby->IsNlBootResponseConsumed()) {
        parts_.stakeBar->setActive(false);
        parts_.stakeBarBtns->setActive(false);
    }
    // The chip depends on the current game. When there is no picture for it the sprite is cleared,
    // so a chip from an earlier game does not stay on a reused button.
    if (auto* util = shell::UtilLayer::Instance(); util && parts_.stakeChipIcon)
        if (!shell::Art::show(*parts_.stakeChipIcon, util->getChip(game.gameId)))
            parts_.stakeChipIcon->setSprite(nullptr);
    if (parts_.raiseArrow)
        parts_.raiseArrow->node().setActive(data.showRaiseArrow);

    const auto ab = game.getSocketMessage<CommonMessage::ABFeatures>();
    // The order of these cases is the priority. A mega-bonus button wins over everything else, and
    // the no-limit look needs the AB flag, the exact name "NO LIMIT" and the claim message
    // together. The remaining cases just hide the mega tag.
    if (data.showMegaBonusTag) {
        ShowMegaBonusTag(true);
        if (parts_.superBonusTag)
            parts_.superBonusTag->node().setActive(false);
        if (auto* tag = parts_.bottomTagScript.get())
            tag->tagType = PlayButtonBottomTag::BottomTagType::MegaBonus;
    } else if (!ab || !ab->nlButtonLook) {
        ShowMegaBonusTag(false);
    } else if (data.buttonName == "NO LIMIT" && claimNoLimit) {
        applyNoLimitLook();
    } else {
        ShowMegaBonusTag(false);
    }

    // These three names carry a category whose download status can be looked up; for any other
    // name the marker is hidden, as a pooled button may still show it.
    if (data.buttonName == "TEEN PATTI")
        setDownloadStatus(4);
    else if (data.buttonName == "RUMMY")
        setDownloadStatus(2);
    else if (data.buttonName == "POKER")
        setDownloadStatus(6);
    else if (parts_.downloadImg)
        parts_.downloadImg->node().setActive(false);
}

// Call this only when both the claim and the ABFeatures messages are present, as setButton checks:
// they are dereferenced here without a test.
void PlayButton::applyNoLimitLook() {
    auto& game = shell::GameData::instance();
    const auto claim = game.getSocketMessage<CommonMessage::ClaimNoLimitBonusResponse>();
    const auto ab = game.getSocketMessage<CommonMessage::ABFeatures>();
    parts_.jackpotAnim->setActive(true);
    parts_.bottomTag->setActive(true);
    // The tag type decides what a tap on the strip does, so it has to change together with the
    // look.
    if (auto* tag = parts_.bottomTagScript.get())
        tag->tagType = PlayButtonBottomTag::BottomTagType::NoLimit;
    if (parts_.superBonusTag)
        parts_.superBonusTag->node().setActive(false);
    std::string trackText;
    // With gcount 1 the strip reads "1 Game"; with gcount 3 and endGameCount 10 it reads "3 Games"
    // and "3/10" is tracked. At 0 or below the guaranteed text replaces the count. The two nodes
    // share one place, so each branch hides the other's.
    if (claim->gcount > 0) {
        parts_.playXGames->setActive(true);
        if (auto* t = parts_.gamesText.get())
            t->setText(std::to_string(claim->gcount) + (claim->gcount == 1 ? " Game" : " Games"));
        parts_.guaranteedBonus->setActive(false);
        trackText = std::to_string(claim->gcount) + "/" + std::to_string(ab->endGameCount);
    } else {
        parts_.playXGames->setActive(false);
        parts_.guaranteedBonus->setActive(true);
        trackText = "Guaranteed";
    }
    const auto jackpot = game.getSocketMessage<CommonMessage::JackpotWinnerDetails>();
    // The event goes out each time setButton chooses this look, so a rebuild of the strip sends it
    // again. Without a winner message the jackpot field is left empty.
    shell::ControllerServices::instance().track(
        {"", trackText, jackpot ? std::to_string(jackpot->jackpotAmtWon) : "", "NLNewLook", ""});
}

void PlayButton::setDownloadStatus(int category) {
    using Cat = shell::GameLoaderConstants::GameAssetCategory;
    const auto* loader = shell::GameLoader::Instance();
    // Only a status of 1 shows the marker. Any other status hides it, and so does a missing
    // loader.
    const bool attempted =
        loader && static_cast<int>(loader->getDownloadPrefsStatus(static_cast<Cat>(category))) == 1;
    if (parts_.downloadImg)
        parts_.downloadImg->node().setActive(attempted);
}

// Showing is left to the tag's own setMegaBonusData; this method never activates the node itself.
// A request to show without a tag script falls through to the second branch and hides the node.
void PlayButton::ShowMegaBonusTag(bool show) {
    if (MegaBonusTag* tag = parts_.megaBonusTagScript.get(); tag && show)
        tag->setMegaBonusData();
    else if (parts_.megaBonusTag)
        parts_.megaBonusTag->setActive(false);
}

int32_t PlayButton::lastAnte() const {
    return shell::LocalStorageUtility::getIntValue(anteKey());
}

int64_t PlayButton::chips() {
    const auto account = shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    // Before the account message arrives the balance counts as 0, and the check for the next stake
    // then works with that.
    return account ? account->chipsStck : 0;
}

// Needs the name from setButton, because the ante is stored under a key built from it.
void PlayButton::setStakesList(std::vector<StakeTemplate> stakes, int32_t defaultStake) {
    // The list is copied here because the next use moves it into the arrows.
    buttonData_.playStakes = stakes;
    buttonData_.selectedStake = defaultStake;
    arrows_ = StakeArrows(std::move(stakes), shell::LocalStorageUtility::getIntValue(kNumberOfPlayers));
    // With no stakes left for the stored player count the bar is hidden and the method returns
    // before storage is touched, so the ante saved earlier survives.
    const bool any = !arrows_.empty();
    parts_.stakeBar->setActive(any);
    parts_.stakeBarBtns->setActive(any);
    if (!any)
        return;
    // The order matters: updateMinBuyIn stores the ante, checkArrows reads it back to enable the
    // arrows, and startGlow refuses to run on an arrow that is not enabled.
    updateMinBuyIn(defaultStake);
    checkArrows();
    startGlow(true);
}

// Turns a chip stack into its ante, shows it and stores it. When the arrows know no ante for the
// stack, both the shown text and the stored value stay as they were.
void PlayButton::updateMinBuyIn(int32_t chipStack) {
    const auto ante = arrows_.anteFor(chipStack);
    if (!ante)
        return;
    engine::Text* value = parts_.stakeValue.get();
    if (value)
        value->setText(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(*ante)));
    if (value && parts_.stakeChipIcon) {
        // The text's width is estimated from its length, as the renderer sizes glyphs by font size.
        const float textWidth = 0.55f * static_cast<float>(value->fontSize() * value->text().size());
        // Icon and text are placed as a pair from their widths, so the layout is redone whenever
        // the number changes. Three characters at font size 32 count as 0.55 * 32 * 3 = 52.8 wide.
        // Only x changes; each node keeps its own y.
        const float iconWidth = parts_.stakeChipIcon->node().rectSize().x;
        const auto layout = StakeBarLayout::place(textWidth, iconWidth);
        engine::Node& icon = parts_.stakeChipIcon->node();
        icon.setLocalPosition({layout.iconX, icon.localPosition().y, 0});
        value->node().setLocalPosition({layout.textX, value->node().localPosition().y, 0});
        value->node().setSize({textWidth, value->node().sizeDelta().y});
    }
    // Stored even when the text widget is missing, since lastAnte, the arrow states and the
    // affordability check all read this value. For the name "RUMMY" the key is
    // "RUMMYlastPlayedAnte".
    shell::LocalStorageUtility::storeLocally(anteKey(), *ante);
}

// Works from the stored ante, so call it after updateMinBuyIn. It can stop the right glow but
// never starts one.
void PlayButton::checkArrows() {
    const int32_t last = lastAnte();
    if (auto* a = parts_.leftArrow.get())
        a->setInteractable(arrows_.leftEnabled(last));
    if (auto* a = parts_.rightArrow.get())
        a->setInteractable(arrows_.rightEnabled(last));
    if (!(arrows_.rightEnabled(last) && canPlayNextStakeTable()))
        killGlow(true);
}

bool PlayButton::canPlayNextStakeTable() const {
    // Both inputs are read afresh on each call, so the answer can change with the balance alone,
    // without any arrow being tapped.
    return arrows_.canPlayNextStakeTable(lastAnte(), chips());
}

bool PlayButton::startGlow(bool isRightGlow) {
    engine::TweenHandle& glow = isRightGlow ? rightGlow_ : leftGlow_;
    // A running glow is left alone, so repeated calls do not restart the pulse from zero.
    if (glow.isPlaying())
        return true;
    const engine::Button* arrow = (isRightGlow ? parts_.rightArrow : parts_.leftArrow).get();
    // No stake above the current one, or one the player cannot afford: nothing to glow towards.
    if (!canPlayNextStakeTable() || !arrow || !arrow->interactable()) {
        killGlow(isRightGlow);
        return false;
    }
    engine::Image* image = (isRightGlow ? parts_.rightArrowGlow : parts_.leftArrowGlow).get();
    if (!image)
        return false;
    // Starting from alpha 0 makes the yoyo swing between clear and full: half a second up and half
    // a second down, so one pulse takes a second. It loops without end and stops only through a
    // kill.
    image->setColor({1, 1, 1, 0});
    glow = engine().tweens().color(*image, {1, 1, 1, 1}, kGlowSeconds).setLoops(-1, engine::LoopType::Yoyo);
    return true;
}

void PlayButton::killGlow(bool isRightGlow) {
    engine::TweenHandle& glow = isRightGlow ? rightGlow_ : leftGlow_;
    // The tween goes first and the alpha is reset last, as a pulse stopped midway would leave the
    // arrow partly lit. Emptying the handle lets startGlow begin anew.
    glow.kill();
    glow = {};
    if (engine::Image* image = (isRightGlow ? parts_.rightArrowGlow : parts_.leftArrowGlow).get())
        image->setColor({1, 1, 1, 0});
}

void PlayButton::onButtonClick() {
    shell::GamePlayUtils::playButtonClickSound();
    // The lobby gets the full name, including any part before a colon that the label leaves out.
    // Taps on the no-limit strip arrive here too.
    if (auto* lobby = LobbyParentController::Instance())
        lobby->playNowButtonClicked(buttonData_.buttonName);
}

void PlayButton::rightArrowClicked() {
    arrowStep(true);
}

void PlayButton::leftArrowClicked() {
    arrowStep(false);
}

void PlayButton::arrowStep(bool up) {
    shell::GamePlayUtils::playButtonClickSound();
    // Read before updateMinBuyIn overwrites the stored ante, because the event at the end reports
    // the stake that was left.
    const int32_t previous = lastAnte();
    const auto next = up ? arrows_.nextUp(previous) : arrows_.nextDown(previous);
    // At the end of the list there is no neighbour: the click is heard, but nothing is stored or
    // tracked.
    if (!next)
        return;
    updateMinBuyIn(next->ante);
    checkArrows();
    shell::ControllerServices::instance().track(
        {"MultHS", "", "", up ? "TableIncrease" : "TableDecrease", std::to_string(previous)});
}

}  // namespace lobby
