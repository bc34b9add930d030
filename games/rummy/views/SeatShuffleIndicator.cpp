/*
 * Spins a needle from one chair to another by playing a prepared list of frames.
 * setShuffleSeatData fills that list and has to come before startShufflingAnimation, which shows
 * the first frame, fades the needle in and schedules the moment when update may begin stepping.
 * After the last frame update runs the callback and schedules the fade-out. Control passes along
 * this chain through isAnimStarted_ and two named scheduler tasks, and stopAnimations breaks it by
 * clearing the flag and cancelling both.
 */
#include "games/rummy/views/SeatShuffleIndicator.h"

#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "games/rummy/model/SeatShuffleFrames.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kNeedle{1, 1, 1, 1};
constexpr engine::Color kFan{1, 1, 1, 0.18f};
constexpr float kNeedleLength = 110;
constexpr const char* kStartSpin = "RummyStartSpin";
constexpr const char* kEndSpin = "RummyEndSpin";
// The fan shows while the needle runs fast: from the 11th frame to the 11th from the end.
constexpr std::size_t kFanMargin = 11;
}  // namespace

SeatShuffleIndicator& SeatShuffleIndicator::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    root.setLocalPosition({0, 100, 0});
    SeatShuffleIndicator& indicator = root.addComponent<SeatShuffleIndicator>();
    engine::Image& fan =
        WidgetBuilder::image(root, "fanImage", {0, 0}, {2 * kNeedleLength, 2 * kNeedleLength}, kFan);
    fan.setRaycastTarget(false);
    fan.node().setActive(false);
    indicator.fan_ = &fan.node();
    // The needle turns about its base at the table's centre.
    engine::Node& needle = root.addChild("needleImg");
    // The bar is 110 long and centred at x = 55, so it reaches from 0 to 110 and one end stays on
    // the pivot while the node rotates.
    engine::Image& bar =
        WidgetBuilder::image(needle, "Bar", {kNeedleLength / 2, 0}, {kNeedleLength, 14}, kNeedle);
    bar.setRaycastTarget(false);
    WidgetBuilder::image(needle, "Hub", {0, 0}, {26, 26}, {0.85f, 0.7f, 0.2f, 1}).setRaycastTarget(false);
    indicator.needleAlpha_ = &needle.addComponent<engine::CanvasGroup>();
    needle.setActive(false);
    indicator.needle_ = &needle;
    return indicator;
}

void SeatShuffleIndicator::setShuffleSeatData(int initialPosition, int finalPosition) {
    animFrames_ = SeatShuffleFrames::build<float>(initialPosition, finalPosition);
}

// With no frames or no needle the callback runs before this method returns, so a caller must be
// ready for it at once.
void SeatShuffleIndicator::startShufflingAnimation(std::function<void()> callback) {
    shuffleCallback_ = std::move(callback);
    timeElapsed_ = 0;
    engine::Node* needle = needle_.get();
    if (animFrames_.empty() || !needle) {
        // The exchange empties the member before the call, so a callback that sets a new one does
        // not have it wiped afterwards.
        if (auto done = std::exchange(shuffleCallback_, nullptr))
            done();
        return;
    }
    engine::Scheduler& scheduler = engine().scheduler();
    // A fade-out still waiting from the previous spin would otherwise hide the needle during this
    // one.
    scheduler.cancel(*this, kEndSpin);
    auto& tweens = engine().tweens();
    tweens.killTarget(needle);
    needle->setActive(true);
    showFrame(0);
    if (engine::CanvasGroup* alpha = needleAlpha_.get()) {
        alpha->setAlpha(0);
        tweens.fade(static_cast<engine::AlphaTarget&>(*alpha), 1, FADE_IN).setTarget(needle);
    }
    scheduler.cancel(*this, kStartSpin);
    // The first step comes 0.5 + 0.5 = 1 s after the call; until then the needle rests on frame 0.
    scheduler.invoke(*this, kStartSpin, FADE_IN + START_DELAY, [this] {
        startFrame_ = 0;
        timeElapsed_ = 0;
        isAnimStarted_ = true;
        if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
            audio->playSound(shell::AudioPlayer::SEAT_SHUFFLE, 0);
    });
}

void SeatShuffleIndicator::stopAnimations() {
    isAnimStarted_ = false;
    shuffleCallback_ = nullptr;
    engine().scheduler().cancel(*this, kStartSpin);
    engine().scheduler().cancel(*this, kEndSpin);
    if (engine::Node* needle = needle_.get()) {
        engine().tweens().killTarget(needle);
        needle->setActive(false);
    }
    if (engine::Node* fan = fan_.get())
        fan->setActive(false);
}

void SeatShuffleIndicator::showFrame(std::size_t index) {
    if (index >= animFrames_.size())
        return;
    shownFrame_ = animFrames_[index];
    if (engine::Node* needle = needle_.get())
        needle->setLocalRotation(SeatShuffleFrames::angleOf(shownFrame_));
    if (engine::Node* fan = fan_.get()) {
        // With 40 frames the fan is on for indexes 11 to 29, since 29 + 11 = 40; with fewer than
        // 22 frames no index meets both conditions.
        const bool fast = index >= kFanMargin && index + kFanMargin <= animFrames_.size();
        fan->setActive(fast);
        // The fan cycles through 0, 22.5, 45 and 67.5 degrees.
        fan->setLocalRotation(22.5f * static_cast<float>(index % 4));
    }
}

void SeatShuffleIndicator::update(float dt) {
    if (!isAnimStarted_)
        return;
    timeElapsed_ += dt;
    // At most one frame a frame update.
    if (startFrame_ < animFrames_.size() && timeElapsed_ > TIME_PER_FRAME * static_cast<float>(startFrame_)) {
        showFrame(startFrame_);
        ++startFrame_;
    }
    if (startFrame_ < animFrames_.size())
        return;
    isAnimStarted_ = false;
    if (engine::Node* fan = fan_.get())
        fan->setActive(false);
    if (auto done = std::exchange(shuffleCallback_, nullptr))
        done();
    engine().scheduler().invoke(*this, kEndSpin, END_DELAY, [this] {
        engine::Node* needle = needle_.get();
        engine::CanvasGroup* alpha = needleAlpha_.get();
        if (!needle || !alpha)
            return;
        // The node may be destroyed before the fade ends, so the completion looks it up again
        // through the Ref.
        engine::Ref<engine::Node> ref(needle);
        auto& tweens = engine().tweens();
        // Tagging the fade with the needle lets killTarget in a later start or stop reach it.
        tweens.fade(static_cast<engine::AlphaTarget&>(*alpha), 0, FADE_OUT)
            .setTarget(needle)
            .onComplete([ref] {
                if (engine::Node* n = ref.get())
                    n->setActive(false);
            });
    });
}

}  // namespace rummy
