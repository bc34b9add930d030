/*
 * Builds the mega-bonus counter and drives it from challenge data. setData stores the challenge
 * and calls apply, which either shows the state at once or, after a delay, starts an animation
 * towards the new count. The choice rests on currentGCountTextVal_, the count the display has
 * settled on, with -1 for none; a change animation moves it forward only on completion. Tweens are
 * tagged with the view or belong to a text node, so killTweens can find them when resetView drops
 * everything and applies the stored challenge afresh.
 */
#include "table/widgets/MegaBonusView.h"

#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "messages/common/CommonMessage/MegaBonusClaimRequest.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/util/GamePlayUtils.h"

namespace table {

using shell::MegaBonusModel;
using shell::WidgetBuilder;

namespace {

constexpr engine::Color kBody{0.55f, 0.16f, 0.62f, 1};
// Alpha 0 here and in kRedOff: the glow images exist from the start but stay invisible until a
// tween raises their alpha.
constexpr engine::Color kGlowOff{1, 1, 1, 0};
constexpr engine::Color kRedOff{0.90f, 0.12f, 0.12f, 0};
constexpr engine::Color kGold{1, 0.84f, 0.20f, 1};

}  // namespace

MegaBonusView& MegaBonusView::build(engine::Node& root) {
    root.setSize(kSize);
    Parts p;
    // Sixteen units larger than the button in each direction, 166 by 126, so the red glow shows as
    // a rim around it.
    p.bgRedGlow = &WidgetBuilder::image(root, "BgRedGlow", {0, 0}, {kSize.x + 16, kSize.y + 16}, kRedOff);
    p.button = &WidgetBuilder::button(root, "Button", {0, 0}, kSize, "", kBody);
    engine::Node& face = p.button->node();
    p.bgGlow = &WidgetBuilder::image(face, "BgGlow", {0, 0}, kSize, kGlowOff);
    engine::Node& mask = face.addChild("MaskGlow");
    mask.setLocalPosition({0, kMaskRest, 0});
    mask.setSize({kSize.x, 30});
    p.maskGlow = &mask;
    p.btnRedGlow = &WidgetBuilder::image(face, "BtnRedGlow", {0, 0}, kSize, kRedOff);
    WidgetBuilder::text(face, "Title", {0, 38}, {kSize.x, 28}, 20, "MEGA BONUS");
    p.txtGameLeftCount = &WidgetBuilder::text(face, "TxtGameLeftCount", {-22, -8}, {70, 56}, 44);
    p.txtGameLeftCount->setColor(kGold);
    p.txtTargetGameCount = &WidgetBuilder::text(face, "TxtTargetGameCount", {32, -12}, {70, 34}, 24, "left");
    p.txtCollect = &WidgetBuilder::text(face, "TxtCollect", {0, -10}, {kSize.x, 48}, 32, "Collect");
    p.txtCollect->setColor(kGold);
    // Under the count, clear of the number and of Collect.
    engine::Image& giftBox = WidgetBuilder::image(face, "GiftBox", {0, -40}, {24, 24}, kGold);
    shell::Art::show(giftBox, "GiftIcon");
    // The gift lies over the button and must not catch the taps meant for it.
    giftBox.setRaycastTarget(false);
    engine::Node& gift = giftBox.node();
    p.giftBoxAnim = &gift.addComponent<engine::Animator>();
    p.giftBoxAnim->addState({"Idle", 1.0f, true, "", {}});
    // Still until the bonus can be collected; CollectIdle and the end of PlayCollectAnim switch it
    // on.
    p.giftBoxAnim->setEnabled(false);
    MegaBonusView& view = root.addComponent<MegaBonusView>(std::move(p));
    engine::Ref<MegaBonusView> self(&view);
    // p has been moved from by now, so the button is reached through the view's own parts. The
    // handler tests its Ref on each click instead of relying on the view still being there.
    view.parts_.button->clicked.connect([self] {
        if (MegaBonusView* v = self.get())
            v->onMegaBonusClick();
    });
    return view;
}

// The lookup goes by node name, so repeated calls for one layer give the same view. Neither this
// nor setData activates the node; the caller has to show it.
MegaBonusView& MegaBonusView::on(engine::Node& layer) {
    if (engine::Node* existing = layer.find(kNodeName))
        if (MegaBonusView* view = existing->getComponent<MegaBonusView>())
            return *view;
    engine::Node& root = layer.addChild(kNodeName);
    // Near the top left of the 1280 x 720 design by default; a table may place it elsewhere.
    root.setLocalPosition({-490, 195, 0});
    MegaBonusView& view = build(root);
    root.setActive(false);
    return view;
}

void MegaBonusView::setData(const CommonMessage::MegaBonusDetails& details) {
    challenge_ = shell::MegaBonusChallenge::fromStored(details);
    apply();
}

// Dereferences challenge_ unchecked, so it must be set first: setData fills it just before the
// call and resetView tests it.
void MegaBonusView::apply() {
    parts_.txtCollect->setText("Collect");
    gameLeft_ = MegaBonusModel::gamesLeft(*challenge_);
    // With games left, the click handler cannot take its claim branch, so the call below opens the
    // popup, with the usual click sound and tracking event. The early return leaves
    // currentGCountTextVal_ as it was.
    if (gameLeft_ > 0 && MegaBonusModel::expired(*challenge_, MegaBonusModel::now(engine().clock()))) {
        // The popup tells the player the challenge ran out, and ends it.
        onMegaBonusClick();
        node().setActive(false);
        return;
    }
    // A first or repeated count is shown without animation. For example, a first count of 3 with 2
    // games left shows "2" at once; a following count of 4 with 1 left goes to the else branch and
    // animates from "2" to "1".
    if (currentGCountTextVal_ < 0 || currentGCountTextVal_ == challenge_->currentGCount) {
        currentGCountTextVal_ = challenge_->currentGCount;
        if (gameLeft_ == 0) {
            CollectIdle();
        } else {
            parts_.txtGameLeftCount->setText(std::to_string(gameLeft_));
            showCount();
        }
    } else {
        engine::Ref<MegaBonusView> self(this);
        // Which animation to play is fixed now, but the number is read from gameLeft_ when that
        // animation completes. Tagging the delayed call with the view lets killTweens cancel it
        // during the wait.
        const bool collect = gameLeft_ == 0;
        engine()
            .tweens()
            .delayedCall(kChangeDelaySeconds,
                         [self, collect] {
                             if (MegaBonusView* v = self.get()) {
                                 if (collect)
                                     v->PlayCollectAnim();
                                 else
                                     v->PlayCountChangeAnim();
                             }
                         })
            .setTarget(this);
    }
    parts_.txtTargetGameCount->setText("left");
}

// Also called by apply on expiry. Before any data has come, a tap makes the click sound and
// nothing else.
void MegaBonusView::onMegaBonusClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (!challenge_)
        return;
    shell::ControllerServices& services = shell::ControllerServices::instance();
    // Worked out from the challenge, not from what is on screen, so a tap claims as soon as no
    // games are left, even while the collect animation is waiting or running.
    if (MegaBonusModel::gamesLeft(*challenge_) == 0) {
        CommonMessage::MegaBonusClaimRequest claim;
        if (services.sendMessage)
            services.sendMessage(claim);
        // Hidden at once, without waiting for an answer to the claim.
        node().setActive(false);
        track("GMBTappedCollectBonus", std::to_string(challenge_->bonusAmount));
        return;
    }
    if (services.views)
        services.views->showMegaBonusPopup("2", false, 0);
    track("GMBTappedBonusInfo",
          MegaBonusModel::progressText(*challenge_, MegaBonusModel::now(engine().clock())));
}

// The count with its label and the word Collect share the same place on the face, so this and
// showCollect each switch one off and the other on.
void MegaBonusView::showCount() {
    parts_.txtCollect->node().setActive(false);
    parts_.txtGameLeftCount->node().setActive(true);
    parts_.txtTargetGameCount->node().setActive(true);
}

void MegaBonusView::showCollect() {
    parts_.txtGameLeftCount->node().setActive(false);
    parts_.txtTargetGameCount->node().setActive(false);
    parts_.txtCollect->node().setActive(true);
}

// The resting state for a finished challenge, reached straight from apply or after
// PlayCollectAnim. Recording the count makes a repeat of it come back here instead of animating.
void MegaBonusView::CollectIdle() {
    if (challenge_)
        currentGCountTextVal_ = challenge_->currentGCount;
    showCollect();
    parts_.giftBoxAnim->setEnabled(true);
    engine::TweenManager& tweens = engine().tweens();
    // One pulse at a time, however often the same count comes.
    pulse_.kill();
    engine::SequenceHandle pulse = tweens.sequence();
    pulse_ = pulse;
    // Each loop takes one second, half up to full white and half back to alpha 0, and repeats
    // until killed.
    pulse.append(tweens.color(*parts_.bgGlow, {1, 1, 1, 1}, 0.5f))
        .append(tweens.fade(*parts_.bgGlow, 0, 0.5f))
        .setLoops(-1, engine::LoopType::Restart)
        .setTarget(this);
}

void MegaBonusView::sweep(engine::SequenceHandle& sequence) {
    engine::TweenManager& tweens = engine().tweens();
    // The last sweep left the mask at -80, so it goes back to 80 first. The steps below add up to
    // 1.3 s: two flashes of 0.15 s, then one second of travel.
    parts_.maskGlow->setLocalPosition({0, kMaskRest, 0});
    sequence.append(tweens.fade(*parts_.bgGlow, 1, 0.15f))
        .append(tweens.fade(*parts_.bgGlow, 0, 0.15f))
        .append(tweens.moveLocalY(*parts_.maskGlow, -kMaskRest, 1).setEase(engine::Ease::Linear));
}

void MegaBonusView::PlayCountChangeAnim() {
    showCount();
    engine::TweenManager& tweens = engine().tweens();
    engine::SequenceHandle change = tweens.sequence();
    sweep(change);
    // Starts 0.1 s before the 1.3 s sweep ends, and takes the old number down to nothing by 1.4 s.
    change.insert(1.2f, tweens.scale(parts_.txtGameLeftCount->node(), 0, 0.2f).setEase(engine::Ease::Linear))
        .append(tweens.fade(*parts_.bgGlow, 0, 0.25f));
    engine::Ref<MegaBonusView> self(this);
    change.onComplete([self] {
        MegaBonusView* v = self.get();
        if (!v || !v->challenge_)
            return;
        // The text changes while its scale is 0, so the swap is not seen. The number then jumps to
        // 1.7 and settles to 1; without that it would stay invisible.
        v->parts_.txtGameLeftCount->setText(std::to_string(v->gameLeft_));
        shell::GamePlayUtils::playSound(shell::AudioPlayer::MEGA_BONUS_GAME_NUM_UPDATE);
        v->currentGCountTextVal_ = v->challenge_->currentGCount;
        engine::Node& number = v->parts_.txtGameLeftCount->node();
        number.setLocalScale({1.7f, 1.7f, 1.7f});
        v->engine().tweens().scale(number, 1, 0.5f).setEase(engine::Ease::Linear);
    });
    change.setTarget(this);
}

void MegaBonusView::PlayCollectAnim() {
    engine::TweenManager& tweens = engine().tweens();
    engine::SequenceHandle collect = tweens.sequence();
    sweep(collect);
    // Number and label shrink together, since the word Collect replaces both.
    collect.insert(1.2f, tweens.scale(parts_.txtGameLeftCount->node(), 0, 0.2f).setEase(engine::Ease::Linear))
        .insert(1.2f, tweens.scale(parts_.txtTargetGameCount->node(), 0, 0.2f).setEase(engine::Ease::Linear))
        .append(tweens.fade(*parts_.bgGlow, 0, 0.25f));
    engine::Ref<MegaBonusView> self(this);
    collect.onComplete([self] {
        MegaBonusView* v = self.get();
        if (!v || !v->challenge_)
            return;
        shell::GamePlayUtils::playSound(shell::AudioPlayer::MEGA_BONUS_GAME_NUM_UPDATE);
        v->showCollect();
        engine::Node& word = v->parts_.txtCollect->node();
        word.setLocalScale({1.5f, 1.5f, 1.5f});
        // Set before the word has settled, so the same count arriving in the next half second goes
        // to CollectIdle and does not start this animation again.
        v->currentGCountTextVal_ = v->challenge_->currentGCount;
        v->parts_.giftBoxAnim->setEnabled(true);
        v->engine().tweens().scale(word, 1, 0.5f).setEase(engine::Ease::Linear).onComplete([self] {
            if (MegaBonusView* view = self.get())
                view->CollectIdle();
        });
    });
    collect.setTarget(this);
    // All games played: the one-hour-left reminder has nothing left to remind of.
    shell::ControllerServices& services = shell::ControllerServices::instance();
    services.track({"ClientNotifications", "C_ReminderOneHourLeftMB", engine().clock().localNoticeText(),
                    "NotificationCancelled", ""});
    if (services.views)
        services.views->cancelMegaBonusReminder(shell::GameConstants::MegaBonus_1Hour);
}

void MegaBonusView::PlayExpiryAnim() {
    engine::TweenManager& tweens = engine().tweens();
    engine::SequenceHandle blink = tweens.sequence();
    // An even number of yoyo passes ends where it began, with the glows faded out. The completion
    // handler therefore fades them in once more and leaves them lit.
    blink.insert(0.1f, tweens.fade(*parts_.bgRedGlow, 1, 0.25f))
        .join(tweens.fade(*parts_.btnRedGlow, 0.45f, 0.25f))
        .setLoops(6, engine::LoopType::Yoyo);
    engine::Ref<MegaBonusView> self(this);
    blink.onComplete([self] {
        MegaBonusView* v = self.get();
        if (!v)
            return;
        engine::TweenManager& t = v->engine().tweens();
        engine::SequenceHandle last = t.sequence();
        last.append(t.fade(*v->parts_.bgRedGlow, 1, 0.25f))
            .append(t.fade(*v->parts_.btnRedGlow, 0.45f, 0.25f));
        last.setTarget(v);
    });
    blink.setTarget(this);
}

// Sequences, the pulse and the delayed call carry the view as target. The closing scale tweens on
// the number and on Collect are not tagged with it, so they are killed through their nodes.
void MegaBonusView::killTweens() {
    engine::TweenManager& tweens = engine().tweens();
    tweens.killTarget(this);
    tweens.killTarget(&parts_.txtGameLeftCount->node());
    tweens.killTarget(&parts_.txtCollect->node());
}

// Tweens go first, or a running one would overwrite the values restored here. The scales need
// restoring because a change animation may have left them at 0, and the -1 makes apply show the
// present state directly.
void MegaBonusView::resetView() {
    killTweens();
    parts_.maskGlow->setLocalPosition({0, kMaskRest, 0});
    parts_.bgGlow->setColor(kGlowOff);
    parts_.txtGameLeftCount->node().setLocalScale({1, 1, 1});
    parts_.txtTargetGameCount->node().setLocalScale({1, 1, 1});
    currentGCountTextVal_ = -1;
    if (challenge_)
        apply();
}

// Dereferences challenge_, so call it only after the check in onMegaBonusClick.
void MegaBonusView::track(const std::string& name, const std::string& st3) const {
    shell::ControllerServices::instance().track(
        {"", MegaBonusModel::challengeText(*challenge_), st3, name, "2"});
}

}  // namespace table
