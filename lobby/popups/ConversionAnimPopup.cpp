/*
 * Plays the coin-to-chip notice as a chain of timers and tweens. setData fills in the figures and,
 * a second later, has the profile bar animate its tokens; tokensArrived then starts the equal
 * sign, the chip figure and the flight back to the bar, each step starting the next. playingIn_
 * holds the scene from setData until the notice closes or is killed, and decides whether the lobby
 * is marked as done. A normal close can mark it; killConversionAnimation clears the scene first so
 * that the notice can play again.
 */
#include "lobby/popups/ConversionAnimPopup.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "lobby/LobbyParentController.h"
#include "lobby/model/ConversionMath.h"
#include "lobby/popups/ConversionPopup.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/assets/Art.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"
#include "shell/widgets/ChipsFlying.h"

namespace lobby {

namespace {
namespace CM = CommonMessage;
using shell::WidgetBuilder;
constexpr engine::Color kCoinColor{0.95f, 0.75f, 0.20f, 1};
constexpr engine::Color kChipColor{0.85f, 0.20f, 0.25f, 1};
constexpr int32_t kHeaderFontSize = 36;

void play(const char* sound) {
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(sound, 0);
}
// Gives -1 without a base controller, so callers need no null check of their own.
int currentScene() {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base ? base->currSceneIndex() : -1;
}
}  // namespace

// Creates the widgets first and collects them in Parts, because the component takes them all at
// construction. The two figure groups start hidden and are revealed by later steps of the
// sequence.
void ConversionAnimPopup::build(engine::Node& root) {
    Parts p;
    // The ratio stands a little below the header, as the other popups' first lines do.
    WidgetBuilder::text(root, "RatioTitle", {0, 100}, {700, 40}, 30, "Exchange rate");
    p.coinAMnt = &WidgetBuilder::text(root, "CoinAmount", {-120, 45}, {200, 50}, 40);
    WidgetBuilder::text(root, "RatioSign", {0, 45}, {40, 50}, 40, ":");
    p.convertedChipAMnt = &WidgetBuilder::text(root, "ConvertedChipAmount", {120, 45}, {200, 50}, 40);
    engine::Node& coins = root.addChild("GoldChipCount");
    // The position comes from the profile bar's own constant, so changing it there moves this
    // group as well.
    coins.setLocalPosition({LobbyPlayerProfile::kTokenTarget.x, LobbyPlayerProfile::kTokenTarget.y, 0});
    coins.setSize({260, 60});
    shell::Art::show(WidgetBuilder::image(coins, "CoinImage", {-100, 0}, {50, 50}, kCoinColor), "CoinIcon");
    p.tokensAmountFlying = &WidgetBuilder::text(coins, "TokensAmountFlying", {30, 0}, {200, 50}, 34);
    coins.setActive(false);
    p.goldChipCountObj = &coins;
    p.equalTxt = &WidgetBuilder::text(root, "EqualTxt", {0, -80}, {60, 60}, 44);
    engine::Node& chips = root.addChild("ChipCount");
    chips.setLocalPosition({250, -80, 0});
    chips.setSize({260, 60});
    p.chipImg = &WidgetBuilder::image(chips, "ChipImage", {-100, 0}, {50, 50}, kChipColor);
    // Built fully transparent; its node is the starting point of the chip flight.
    p.imgChip = &WidgetBuilder::image(chips, "ImgChip", {-100, 0}, {40, 40}, {1, 1, 1, 0});
    p.totalConvertedChipAMnt =
        &WidgetBuilder::text(chips, "TotalConvertedChipAmount", {30, 0}, {200, 50}, 34);
    chips.setActive(false);
    p.chipCountObj = &chips;
    p.flyer = &shell::ChipsFlying::create(root, "ChipsFlying");
    auto& popup = root.addComponent<ConversionAnimPopup>(p);
    popup.resizePopup(900, 460);
    // The longest title, "Coin to Teen Patti Chip Conversion", fits beside the close button.
    popup.setHeaderFontSize(kHeaderFontSize);
    // A general title that stands until setData finds game 1, 2 or 3.
    popup.setHeaderText("Coin to Chip Conversion");
}

void ConversionAnimPopup::awake() {
    instance_ = this;
    BasePopup::awake();
}

void ConversionAnimPopup::onDestroy() {
    // A newer popup may already have taken the slot in awake; clearing it regardless would lose
    // that one.
    if (instance_.get() == this)
        instance_ = nullptr;
    BasePopup::onDestroy();
}

// Starts a run. Each message or widget that is absent is skipped and leaves its text as it was,
// but the timer at the end is set in any case, so the sequence does not depend on the figures
// being there.
void ConversionAnimPopup::setData() {
    auto& game = shell::GameData::instance();
    // Remembered now because the scene may have changed by the time the popup closes;
    // onCloseComplete compares the two.
    playingIn_ = currentScene();
    chipsCounted_ = false;
    switch (game.gameId) {
        case 1:
            setHeaderText("Coin to Teen Patti Chip Conversion");
            break;
        case 2:
            setHeaderText("Coin to Rummy Chip Conversion");
            break;
        case 3:
            setHeaderText("Coin to Poker Chip Conversion");
            break;
        // Another game id keeps the title already shown.
        default:
            break;
    }
    if (const auto features = game.getSocketMessage<CM::ABFeatures>()) {
        const ConversionMath::Ratio r = ConversionMath::ratio(features->exchangeRate);
        if (engine::Text* t = parts_.coinAMnt.get())
            t->setText(std::to_string(r.coins));
        if (engine::Text* t = parts_.convertedChipAMnt.get())
            t->setText(std::to_string(r.chips));
    }
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(game.gameId)) {
            if (engine::Image* i = parts_.chipImg.get())
                shell::Art::show(*i, chip);
            if (engine::Image* i = parts_.imgChip.get())
                shell::Art::show(*i, chip);
        }
    if (const auto account = game.getSocketMessage<CM::AccountDetailResponse>())
        if (engine::Text* t = parts_.totalConvertedChipAMnt.get())
            t->setText(ConversionPopup::groupedUpTo(account->chipsStck, 999999999));
    engine().scheduler().invoke(*this, "delayTokenDisplay", 1.0f, [this] { delayTokenDisplay(); });
}

// First timed step. The event is tracked even when there is no profile bar to animate.
void ConversionAnimPopup::delayTokenDisplay() {
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->animateToken();
    // st1 and st2 are the shared record's earlier values; this event sets only the place and name.
    shell::ControllerServices::instance().track(
        {"", "", shell::GamePlayUtils::instance().getTrackGameID(), "ConversionNUJ", ""});
}

// No timer in this class leads here: after delayTokenDisplay the sequence waits for this call, and
// the equal sign, chip figure and flight all follow from it.
void ConversionAnimPopup::tokensArrived(int64_t coins) {
    if (engine::Node* gold = parts_.goldChipCountObj.get())
        gold->setActive(true);
    if (engine::Text* t = parts_.tokensAmountFlying.get())
        t->setText(ConversionPopup::groupedUpTo(coins, 999999999));
    scaleEqualTxt();
}

void ConversionAnimPopup::scaleEqualTxt() {
    engine::Text* equal = parts_.equalTxt.get();
    if (!node().activeInHierarchy() || !equal)
        return;
    equal->setText("=");
    engine::Node& n = equal->node();
    const engine::Vec3 s = n.localScale();
    n.setLocalScale({s.x + 0.3f, s.y + 0.3f, s.z});
    auto& tweens = engine().tweens();
    // The next step hangs on this tween's completion, so the chip figure cannot appear before the
    // equal sign has settled. The handle is kept so that a close can stop it halfway.
    equalTi_ = tweens.scale(n, {1.3f, 1.3f, 1}, 0.5f).setGroup(kTweenGroup).onComplete([this] {
        play(shell::AudioPlayer::APPEARANCE_SOUND);
        engine::Node* chips = parts_.chipCountObj.get();
        // Without the chip group the chain stops here, and onCloseComplete makes up for the missed
        // count.
        if (!chips)
            return;
        chips->setActive(true);
        const engine::Vec3 c = chips->localScale();
        // Starts oversized and shrinks into place: a scale of 1 becomes 2.4 and the tween brings
        // it back to 1.
        chips->setLocalScale({c.x + 1.4f, c.y + 1.4f, c.z});
        chipCountObjTi_ =
            engine().tweens().scale(*chips, {1, 1, 1}, 0.5f).setGroup(kTweenGroup).onComplete([this] {
                engine().scheduler().invoke(*this, "chipFlyingAnimation", 1.0f,
                                            [this] { chipFlyingAnimation(); });
            });
    });
}

// The flight needs the flyer, the start image and the bar's chip icon, but the two timers are set
// without them, so the bar still gets its count when no chips can fly.
void ConversionAnimPopup::chipFlyingAnimation() {
    LobbyPlayerProfile* bar = LobbyPlayerProfile::instance();
    engine::Image* from = parts_.imgChip.get();
    engine::Node* to = bar ? bar->getChipIcon() : nullptr;
    if (shell::ChipsFlying* flyer = parts_.flyer.get(); flyer && from && to)
        flyer->animate(from->node(), *to, 1.0f);
    auto& scheduler = engine().scheduler();
    // Both delays run from this moment, so the sound comes 0.1 s before the bar starts counting.
    scheduler.invoke(*this, "delayChipColideSound", 0.6f, [this] { delayChipColideSound(); });
    scheduler.invoke(*this, "enableProfileChipCount", 0.7f, [this] { enableProfileChipCount(); });
}

void ConversionAnimPopup::delayChipColideSound() {
    play(shell::AudioPlayer::CHIPS_COLLECTION);
}

void ConversionAnimPopup::enableProfileChipCount() {
    // Set even when there is no bar, so that closing does not ask for the count a second time.
    chipsCounted_ = true;
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->animateChip();
}

void ConversionAnimPopup::finish() {
    // A scene without a key stores nothing.
    if (const char* key = LobbyParentController::conversionKey(playingIn_))
        shell::LocalStorageUtility::storeLocally(key, true);
    playingIn_ = -1;
}

void ConversionAnimPopup::onCloseComplete() {
    BasePopup::onCloseComplete();
    // Closed, the notice takes no later step: a late one would lift the bar off its lobby again.
    engine().scheduler().cancelAll(*this);
    // Tweens are not scheduler steps, so they are stopped through their own handles.
    equalTi_.kill();
    chipCountObjTi_.kill();
    // Back to the state build left: both groups hidden and no equal sign, ready for the next
    // setData.
    if (engine::Node* n = parts_.chipCountObj.get())
        n->setActive(false);
    if (engine::Node* n = parts_.goldChipCountObj.get())
        n->setActive(false);
    if (engine::Text* t = parts_.equalTxt.get())
        t->setText("");
    // Only the lobby it is closing in: a close that ends on the main lobby marks nothing.
    if (playingIn_ == currentScene()) {
        // Closed before its chips flew in, the bar still shows neither coins nor chips.
        if (!chipsCounted_)
            enableProfileChipCount();
        finish();
    }
    // Cleared on both paths, so a close on another scene also ends the run.
    playingIn_ = -1;
}

// Stops the notice midway, unlike a normal close, which counts the chips and marks the lobby. The
// scene is cleared before hidePopup so that a close completing from it no longer matches the lobby
// it played in.
void ConversionAnimPopup::killConversionAnimation() {
    chipCountObjTi_.kill();
    equalTi_.kill();
    // A repeated scaleEqualTxt overwrites the handles, so the group also catches tweens that no
    // handle points to any more.
    engine().tweens().killGroup(kTweenGroup);
    // Every pending step of the notice, the chip flight among them.
    engine().scheduler().cancelAll(*this);
    // Not seen to its end: the lobby shows it again on the next visit.
    playingIn_ = -1;
    hidePopup();
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->resetChipsPosition(false);
    // With the node inactive, a late tokensArrived gets no further than the check in
    // scaleEqualTxt, and no new tween starts.
    node().setActive(false);
}

}  // namespace lobby
