/*
 * Builds the bonus popup, fills it for one kind of bonus and runs its sparkles and sounds. build
 * creates the nodes and hands them to the window component; setData then chooses title, texts and
 * which amounts are visible. startPopupOpen arms a flag that lets onOpenComplete start the effects
 * once, and startEffects relies on the visibility setData left behind. A newly added popup, the OK
 * button and closing all stop the effects. The end of closing plays a last sound and, after a
 * daily bonus, asks the lobby for the rating popup.
 */
#include "store/promotions/BonusWindow.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "lobby/LobbyParentController.h"
#include "login/flow/NumberData.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "table/widgets/ShapeArt.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kHammerColor{0.55f, 0.62f, 0.80f, 1};
constexpr engine::Color kTitleColor{0.80f, 0.20f, 0.22f, 1};
constexpr engine::Color kNoLimitTitleColor{0.45f, 0.22f, 0.70f, 1};
constexpr engine::Color kWelcomeTitleColor{0.95f, 0.55f, 0.15f, 1};
// Every setData call puts Text2 back here, since an earlier Facebook bonus may have left it 15
// units higher.
constexpr engine::Vec3 kText2At{0, 75, 0};
constexpr engine::Vec3 kText2RaisedAt{0, 90, 0};

// Returns the image's node, which carries the caption as its child, so one setActive shows or
// hides both.
engine::Node& title(engine::Node& root, const char* name, engine::Color color, const char* caption) {
    engine::Image& image = WidgetBuilder::image(root, name, {0, 190}, {420, 70}, color);
    WidgetBuilder::text(image.node(), "Caption", {0, 0}, {420, 70}, 36, caption);
    return image.node();
}

void play(const char* clip) {
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(clip, 0);
}

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get())
        t->setText(value);
}

void setShown(engine::Node* node, bool shown) {
    if (node)
        node->setActive(shown);
}

}  // namespace

void BonusWindow::build(engine::Node& root) {
    Parts parts;
    parts.normalBonusTitle = &title(root, "NormalBonusTitle", kTitleColor, "BONUS");
    parts.nlBonusTitle = &title(root, "NLBonusTitle", kNoLimitTitleColor, "NO LIMIT BONUS");
    parts.welcomeBonusTitle = &title(root, "WelcomeBonusTitle", kWelcomeTitleColor, "DAILY BONUS");
    parts.text1 = &WidgetBuilder::text(root, "Text1", {0, 120}, {700, 50}, 40);
    parts.text2 = &WidgetBuilder::text(root, "Text2", {0, 75}, {700, 40}, 30);
    parts.text3 = &WidgetBuilder::text(root, "Text3", {0, -100}, {700, 40}, 26);
    parts.chip = &WidgetBuilder::image(root, "Chip", {-230, -10}, {70, 70}, kChipColor);
    parts.chipsText = &WidgetBuilder::text(root, "ChipsText", {-100, -10}, {200, 60}, 40);
    parts.plus = &WidgetBuilder::text(root, "Plus", {20, -10}, {40, 60}, 40, "+").node();
    engine::Image& hammer = WidgetBuilder::image(root, "Hammer", {80, -10}, {60, 60}, kHammerColor);
    shell::Art::show(hammer, "HammerIcon");
    parts.hammer = &hammer;
    parts.hammerText = &WidgetBuilder::text(root, "HammerText", {180, -10}, {140, 60}, 40);
    engine::Node& sparkles = root.addChild("Sparkles");
    // The index is the game id: startEffects picks particleSystem[gameId], so the order of these
    // nodes matters.
    for (std::size_t i = 0; i < kSparkles; ++i) {
        engine::Node& sparkle = sparkles.addChild("Sparkle" + std::to_string(i));
        auto& effect = sparkle.addComponent<engine::ParticleEffect>();
        effect.setSprite(table::ShapeArt::spark());
        // Activating the node must not start the effect by itself, because startEffects positions
        // it, activates it and then plays it.
        effect.setPlayOnEnable(false);
        sparkle.setActive(false);
        parts.particleSystem[i] = &effect;
    }
    engine::Node& hammerSparkle = sparkles.addChild("HammerSparkle");
    auto& hammerEffect = hammerSparkle.addComponent<engine::ParticleEffect>();
    hammerEffect.setSprite(table::ShapeArt::spark());
    hammerEffect.setPlayOnEnable(false);
    hammerSparkle.setActive(false);
    parts.hammerParticle = &hammerEffect;
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -170}, {240, 80}, "OK");
    // Added only after every part exists, since the parts are moved into the component here and
    // the local copy must not be used afterwards.
    auto& window = root.addComponent<BonusWindow>(std::move(parts));
    window.isShowHeader(false);
    window.resizePopup(820, 480);
    // The handler holds a plain reference, so it relies on the window component living as long as
    // the button can be clicked; both sit under the same root.
    ok.clicked.connect([&window] { window.onOkClicked(); });
}

void BonusWindow::awake() {
    BasePopup::awake();
    instance_ = this;
}

void BonusWindow::setData(int32_t bonusType, const std::string& infoMessageH1,
                          const std::string& infoMessageH2, const std::string& infoMessageH3,
                          int64_t bonusChips, int64_t hammerChips) {
    // All titles are hidden first, so a window that is filled again shows one at most. A type the
    // switch does not know leaves none.
    for (const auto& t : {parts_.normalBonusTitle, parts_.nlBonusTitle, parts_.welcomeBonusTitle})
        setShown(t.get(), false);
    bonusType_ = bonusType;
    bonusChips_ = bonusChips;
    if (engine::Text* t = parts_.text2.get())
        t->node().setLocalPosition(kText2At);

    // The caller's first two lines survive only for SPECIAL_BONUS and unknown types; the other
    // cases replace them. The third line is always the caller's.
    std::string h1 = infoMessageH1, h2 = infoMessageH2;
    const char* congrats = "CONGRATS !";
    const char* gotIt = "You've got";
    switch (bonusType) {
        case NL_BONUS_TITLE_NAME:
            setShown(parts_.nlBonusTitle.get(), true);
            h1 = congrats, h2 = gotIt;
            break;
        case SPECIAL_BONUS:
            setShown(parts_.normalBonusTitle.get(), true);
            break;
        // These two look the same; NUMBER_BONUS differs in the events sent on OK and on closing.
        case WELCOME_BONUS:
        case NUMBER_BONUS:
            setShown(parts_.normalBonusTitle.get(), true);
            h1 = congrats, h2 = gotIt;
            break;
        case FACEBOOK_BONUS:
            setShown(parts_.normalBonusTitle.get(), true);
            h1 = congrats, h2 = "You've got a reward for signing in with facebook";
            if (engine::Text* t = parts_.text2.get())
                t->node().setLocalPosition(kText2RaisedAt);
            break;
        // The title node named for the welcome bonus carries the caption "DAILY BONUS", so it
        // belongs to this case, while WELCOME_BONUS uses the plain title.
        case DAILY_BONUS:
            setShown(parts_.welcomeBonusTitle.get(), true);
            h1 = congrats, h2 = gotIt;
            break;
        default:
            break;
    }
    setText(parts_.text1, h1);
    setText(parts_.text2, h2);
    setText(parts_.text3, infoMessageH3);
    // The amount goes through a double, which holds whole numbers exactly up to 2^53.
    setText(parts_.chipsText, shell::ConversionUtility::getLocalizedNumber(static_cast<double>(bonusChips)));
    setText(parts_.hammerText,
            shell::ConversionUtility::getLocalizedNumber(static_cast<double>(hammerChips)));
    const int32_t gameId = shell::GameData::instance().gameId;
    // Without a layer or a chip sprite for this game, the chip image keeps what it showed before.
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(gameId))
            if (engine::Image* i = parts_.chip.get())
                shell::Art::show(*i, chip);

    const bool chipsShown = bonusChips > 0;
    // currentSceneIndex is a callback that may be unset; -1 then stands for no known scene.
    const int scene = shell::GamePlayUtils::instance().currentSceneIndex
                          ? shell::GamePlayUtils::instance().currentSceneIndex()
                          : -1;
    // Hammers need a positive amount and either that one game or the main lobby. With 500 chips
    // and 3 hammers in another game outside the lobby, only the chips appear, and the plus sign
    // stays hidden too.
    const bool hammersShown = hammerChips > 0 && (gameId == shell::GameConstants::QXT_GAME_ID ||
                                                  scene == shell::GameConstants::MAIN_LOBBY_SCENE);
    if (engine::Image* i = parts_.chip.get())
        i->node().setActive(chipsShown);
    if (engine::Text* t = parts_.chipsText.get())
        t->node().setActive(chipsShown);
    if (engine::Image* i = parts_.hammer.get())
        i->node().setActive(hammersShown);
    if (engine::Text* t = parts_.hammerText.get())
        t->node().setActive(hammersShown);
    setShown(parts_.plus.get(), chipsShown && hammersShown);
}

// True while at least one effect plays. Each reference is tested first, so parts that are gone
// count as silent.
bool BonusWindow::sparkling() const {
    for (const auto& effect : parts_.particleSystem)
        if (effect && effect->isPlaying())
            return true;
    return parts_.hammerParticle && parts_.hammerParticle->isPlaying();
}

void BonusWindow::startEffects() {
    // When another popup lies on top, neither the sparkles nor the sound start.
    if (shell::GamePlayUtils::instance().isAnyoneTop(*this))
        return;
    const int32_t gameId = shell::GameData::instance().gameId;
    engine::Image* chip = parts_.chip.get();
    // The game id is the server's: a game without a sparkle of its own gets none.
    if (chip && chip->node().activeSelf() && gameId >= 0 && static_cast<std::size_t>(gameId) < kSparkles)
        if (engine::ParticleEffect* effect = parts_.particleSystem[static_cast<std::size_t>(gameId)].get()) {
            // The sparkle is placed from the chip's current position, 20 units to its right: a
            // chip at x -230 puts it at -210. Both positions are local, so this fits only while
            // the Sparkles node shares the root's origin.
            const engine::Vec3 at = chip->node().localPosition();
            effect->node().setLocalPosition({at.x + 20, at.y, at.z});
            effect->node().setActive(true);
            effect->play();
        }
    engine::Image* hammer = parts_.hammer.get();
    if (hammer && hammer->node().activeSelf())
        if (engine::ParticleEffect* effect = parts_.hammerParticle.get()) {
            // Same offset as for the chip: a hammer at x 80 puts its sparkle at 100. No game id is
            // involved, as there is a single hammer effect.
            const engine::Vec3 at = hammer->node().localPosition();
            effect->node().setLocalPosition({at.x + 20, at.y, at.z});
            effect->node().setActive(true);
            effect->play();
        }
    // Plays even when no sparkle was started, for instance for a game id outside the range.
    play(shell::AudioPlayer::CHIPCOLLECTIONLONG);
}

// May be called repeatedly, and closing does so: effects already stopped are just stopped and
// hidden again.
void BonusWindow::stopEffects() {
    for (const auto& ref : parts_.particleSystem)
        if (engine::ParticleEffect* effect = ref.get()) {
            effect->stop();
            effect->node().setActive(false);
        }
    if (engine::ParticleEffect* effect = parts_.hammerParticle.get()) {
        effect->stop();
        effect->node().setActive(false);
    }
}

void BonusWindow::startPopupOpen() {
    // Clears effects left over from an earlier showing before the popup becomes visible again.
    stopEffects();
    // Set before the base step: an opening without animation completes inside it.
    isStartCalled_ = true;
    BasePopup::startPopupOpen();
}

void BonusWindow::onOpenComplete() {
    BasePopup::onOpenComplete();
    // The effects run once per startPopupOpen; a further completion without a new start ends here.
    if (!isStartCalled_)
        return;
    stopEffects();
    startEffects();
    isStartCalled_ = false;
}

void BonusWindow::newPopupAdded(shell::StackedPopup& popup) {
    BasePopup::newPopupAdded(popup);
    // The effects are not resumed when the added popup goes away, because isStartCalled_ is
    // already false once they have started.
    stopEffects();
}

void BonusWindow::onOkClicked() {
    hidePopup();
    shell::GamePlayUtils::playButtonClickSound();
    stopEffects();
    // Sent only for the button; popupClosed sends its own event, so the two can be counted apart.
    if (bonusType_ == NUMBER_BONUS)
        trackNumberBonus("BonusCtaTapped");
}

void BonusWindow::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    stopEffects();
    if (bonusType_ == NUMBER_BONUS)
        trackNumberBonus("BonusPopupClosed");
}

void BonusWindow::onCloseComplete() {
    // The base step may destroy this window. The type is copied beforehand and the reference tells
    // afterwards whether the members can still be touched.
    const int32_t type = bonusType_;
    engine::Ref<BonusWindow> self(this);
    BasePopup::onCloseComplete();
    // The stop comes before the closing sound, since it uses the same 0 that play passes to
    // playSound and could otherwise cut the new sound off.
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->stopSound(0);
    play(shell::AudioPlayer::CHIPS_COLLECTION);
    if (self)
        stopEffects();
    // Uses the copied type, because bonusType_ may no longer exist at this point.
    if (type == DAILY_BONUS)
        if (lobby::LobbyParentController* lobby = lobby::LobbyParentController::Instance())
            lobby->requestForRateUsPopup(true, 0);
}

// The chips are those of the last setData call, while location and verification type are read from
// NumberData when the event is sent. The values are positional, with the event name fourth.
void BonusWindow::trackNumberBonus(const std::string& name) const {
    shell::ControllerServices::instance().track(
        {std::to_string(login::NumberData::popupLocation), std::to_string(bonusChips_),
         std::to_string(static_cast<int32_t>(login::NumberData::mobileVerificationType)), name, ""});
}

}  // namespace store
