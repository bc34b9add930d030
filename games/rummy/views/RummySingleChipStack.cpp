/*
 * Draws one stack of chips and flies it across the table as a single node. createChips switches
 * the node on, sets place, images, amount and caption, then lets the upper chips hop; moveChipsTo
 * drives position, fade and arrival from one clock and hides the stack when the clock ends. The
 * amount is kept apart from the label, so callers read the final value while the label still
 * counts. The flight's handle is kept too, so that a new flight or a clearing can stop the old one
 * before it lands.
 */
#include "games/rummy/views/RummySingleChipStack.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/AmountMath.h"
#include "engine/CanvasGroup.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/ConversionUtility.h"
#include "shell/widgets/LabelTick.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kChip{0.85f, 0.18f, 0.2f, 1};
constexpr engine::Color kDealsChip{0.2f, 0.45f, 0.85f, 1};
constexpr float kChipStep = 5;
constexpr float kSinkBy = 30;

void play(const char* clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}
}  // namespace

RummySingleChipStack& RummySingleChipStack::create(engine::Node& parent, std::string name, bool withCaption) {
    engine::Node& root = parent.addChild(std::move(name));
    root.setSize({60, 60});
    RummySingleChipStack& stack = root.addComponent<RummySingleChipStack>();
    // Set before setCaptionAlpha below, which reads it: a stack without a caption keeps alpha 0
    // whatever is asked.
    stack.withCaption_ = withCaption;
    stack.stackGroup_ = &root.addComponent<engine::CanvasGroup>();
    for (std::size_t i = 0; i < CHIP_IMAGES; ++i) {
        const float y = kChipStep * static_cast<float>(i);
        engine::Image& chip = WidgetBuilder::image(root, "Chip" + std::to_string(i), {0, y}, {44, 14}, kChip);
        chip.setRaycastTarget(false);
        stack.baseYPos_[i] = y;
        stack.chips_[i] = &chip.node();
    }
    engine::Text& amount = WidgetBuilder::text(root, "txtChipCount", {0, -22}, {120, 24}, 18, "0");
    shell::LabelTick& tick = amount.node().addComponent<shell::LabelTick>();
    tick.setText(&amount);
    tick.setSpeed(LABEL_SPEED);
    stack.label_ = &tick;
    engine::Node& holder = root.addChild("chipCalculationHolder");
    holder.setLocalPosition({0, 46, 0});
    stack.captionGroup_ = &holder.addComponent<engine::CanvasGroup>();
    stack.caption_ = &WidgetBuilder::text(holder, "txtChipCalculation", {0, 0}, {160, 24}, 16);
    stack.setCaptionAlpha(0);
    stack.numberOfChips_ = static_cast<int>(CHIP_IMAGES);
    stack.hide();
    return stack;
}

bool RummySingleChipStack::isShown() const {
    return attachedNode() && node().activeSelf();
}

bool RummySingleChipStack::captionShown() const {
    const engine::CanvasGroup* group = captionGroup_.get();
    // A caption past the middle of its fade counts as gone, so a flight started then adds no wait
    // for it.
    return group && group->alpha() > 0.5f;
}

engine::Vec2 RummySingleChipStack::position() const {
    return node().localPosition().xy();
}

void RummySingleChipStack::setCaptionAlpha(float alpha) {
    if (engine::CanvasGroup* group = captionGroup_.get())
        group->setAlpha(withCaption_ ? alpha : 0);
}

// Also zeroes the amount, so the next use of the stack adds to nothing left over. A running flight
// goes on; to clear a stack, call killMoveAnimation first.
void RummySingleChipStack::hide() {
    node().setActive(false);
    currentChipCount_ = 0;
    if (shell::LabelTick* label = label_.get())
        label->setInitialValue(0, true);
}

void RummySingleChipStack::setNumberOfChips(int n) {
    numberOfChips_ = std::clamp(n, 0, static_cast<int>(CHIP_IMAGES));
    for (std::size_t i = 0; i < CHIP_IMAGES; ++i)
        if (engine::Node* chip = chips_[i].get()) {
            chip->setActive(static_cast<int>(i) < numberOfChips_);
            chip->setLocalPosition({0, baseYPos_[i], 0});
        }
}

void RummySingleChipStack::createChips(int numberOfChips, int64_t chipCount, int64_t score, float x, float y,
                                       bool forceTick) {
    // Chosen at each showing and not in create, so the colour follows the game type as it stands
    // now.
    const engine::Color colour = RummyGameData::isDealsRummy() ? kDealsChip : kChip;
    for (auto& ref : chips_)
        if (engine::Node* chip = ref.get())
            if (auto* image = chip->getComponent<engine::Image>())
                image->setColor(colour);
    // Read before the node is switched on; afterwards isShown would be true and a first amount
    // would count up too.
    const bool tick = forceTick || isShown();
    node().setActive(true);
    node().setLocalPosition({x, y, 0});
    // A shrinking flight leaves the group at alpha 0, so a reused stack would be invisible without
    // this.
    if (engine::CanvasGroup* group = stackGroup_.get())
        group->setAlpha(1);
    setNumberOfChips(numberOfChips);
    setChipCount(chipCount, tick);
    setChipCalculation(chipCount, score);
    animateChips();
}

void RummySingleChipStack::setChipCount(int64_t chipCount, bool tick) {
    // Holds the new amount at once, while the label may still be counting towards it.
    currentChipCount_ = chipCount;
    if (shell::LabelTick* label = label_.get())
        label->setTick(chipCount, tick, false);
}

void RummySingleChipStack::appendChipCount(int64_t chipCount) {
    setChipCount(engine::AmountMath::add(currentChipCount_, chipCount), false);
}

void RummySingleChipStack::setChipCalculation(int64_t chipCount, int64_t score) {
    // Without points there is nothing to divide by and the caption stays as it was; the pot passes
    // 0. For example, 1200 chips for 60 points give 20 as the value of a point.
    if (score <= 0)
        return;
    if (engine::Text* t = caption_.get())
        t->setText(std::to_string(score) + " x " +
                   shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chipCount / score)));
    setCaptionAlpha(1);
}

void RummySingleChipStack::animateChips() {
    if (numberOfChips_ < 2)
        return;
    auto& tweens = engine().tweens();
    // Starts at 1 because the bottom chip stays put. Chip 1 rests at 5, peaks at 5 + 7 + 2 = 14
    // and lands after 0.55 s; chip 2 rests at 10, peaks at 21 and lands after 0.6 s.
    for (int i = 1; i < numberOfChips_; ++i) {
        engine::Node* chip = chips_[static_cast<std::size_t>(i)].get();
        if (!chip)
            continue;
        const float rest = baseYPos_[static_cast<std::size_t>(i)];
        // Ends a hop still running, which would otherwise pull at the same height; setTarget below
        // ties the new hop to the chip so that this can find it.
        tweens.killTarget(chip);
        auto seq = tweens.sequence();
        seq.append(tweens.moveLocalY(*chip, rest + 7 + 2 * static_cast<float>(i), 0.25f)
                       .setEase(engine::Ease::OutQuad)
                       .setSnapping(true));
        seq.append(tweens.moveLocalY(*chip, rest, i == 1 ? 0.3f : 0.25f + 0.05f * static_cast<float>(i))
                       .setEase(engine::Ease::InQuad)
                       .setSnapping(true));
        seq.setTarget(chip);
    }
}

void RummySingleChipStack::killMoveAnimation() {
    moveSequence_.kill();
}

void RummySingleChipStack::moveChipsTo(float startDelay, float x, float y, std::function<void()> callback,
                                       bool shrinkChips) {
    auto& tweens = engine().tweens();
    if (captionShown()) {
        if (engine::CanvasGroup* group = captionGroup_.get())
            tweens.fade(static_cast<engine::AlphaTarget&>(*group), 0, 0.25f).setTarget(group);
        // Holds the stack for at least 0.25 on the clock, so the caption begins to fade before the
        // take-off.
        startDelay = std::max(startDelay, 0.25f);
    }
    // Two flights would both set the position, and the old one would hide the stack at its end.
    killMoveAnimation();
    if (shrinkChips)
        play(shell::AudioPlayer::CLOSED_DECK_ANIM);
    struct Flight {
        engine::Vec2 from, to;
        float delay = 0;
        bool shrink = false, started = false, arrived = false;
        std::function<void()> callback;
    };
    // Shared, because the step function is copied into the tween and its copies must see the same
    // started and arrived flags.
    auto flight = std::make_shared<Flight>();
    flight->from = position();
    flight->to = {x, y};
    flight->delay = startDelay;
    flight->shrink = shrinkChips;
    flight->callback = std::move(callback);
    const float total = startDelay + FLIGHT_SECONDS + (shrinkChips ? FLIGHT_SECONDS : 0);
    engine::Ref<RummySingleChipStack> self(this);
    auto at = [self, flight](float t) {
        RummySingleChipStack* stack = self.get();
        if (!stack)
            return;
        Flight& f = *flight;
        if (t >= f.delay && !f.started) {
            f.started = true;
            play(shell::AudioPlayer::CLOSED_DECK_ANIM);
        }
        const float u = std::clamp((t - f.delay) / FLIGHT_SECONDS, 0.0f, 1.0f);
        engine::Vec2 p{std::round(engine::lerp(f.from.x, f.to.x, u)),
                       std::round(engine::lerp(f.from.y, f.to.y, u))};
        if (f.shrink && u >= 1) {
            // Covers the second after the arrival. FLIGHT_SECONDS is 1, so s runs from 0 to 1 and
            // serves as the faded share too; another length would need a division here.
            const float s = std::clamp(t - f.delay - FLIGHT_SECONDS, 0.0f, FLIGHT_SECONDS);
            p.y = std::round(f.to.y - kSinkBy * s);
            if (engine::CanvasGroup* group = stack->stackGroup_.get())
                group->setAlpha(1 - s);
        }
        stack->node().setLocalPosition({p.x, p.y, 0});
        if (u >= 1 && !f.arrived) {
            f.arrived = true;
            if (f.shrink)
                if (shell::LabelTick* label = stack->label_.get())
                    label->setTick(0, true, false);
            // Taken out of the flight before it runs, so it cannot run a second time. It comes
            // last, after the stack's own changes at the arrival.
            if (auto done = std::exchange(f.callback, nullptr))
                done();
        }
    };
    auto clock = std::make_shared<float>(0);
    // The clock runs from 0 to total in total seconds, but eased, so the delay is eased as well.
    // With a delay of 1.5 and no shrinking, total is 2.5 and the clock reads 1.5 after about 0.92
    // s.
    moveSequence_ = tweens
                        .value([clock] { return *clock; },
                               [clock, at](float t) {
                                   *clock = t;
                                   at(t);
                               },
                               total, total)
                        .setEase(engine::Ease::OutQuad)
                        .setTarget(&node())
                        .onComplete([self] {
                            if (RummySingleChipStack* stack = self.get())
                                stack->hide();
                        });
}

}  // namespace rummy
