/*
 * Builds a fixed pool of bars once and reshapes it for each new grouping, so no nodes are created
 * during play. The plain groupCreation is the layout step: it hides the bars, derives each bar's
 * edges from a running count of cards, and lowers its add-here button. The animated overload runs
 * that step between a slide down and a slide up, with slides_ holding the current sequence so the
 * next call can cancel it. Since a layout lowers the buttons, animateAddHereButton has to come
 * after it. Presses leave through onAddHere with the pool index, which is also the group's.
 */
#include "games/rummy/views/RummyGroupHolder.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyTableViews.h"
#include "games/rummy/model/RummyHandCardsModel.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace rummy {

namespace {

// Yellow breaks out to the final return, so a value outside the enum also gets a colour.
engine::Color colourOf(RummyGroupHolder::Colour colour) {
    switch (colour) {
        case RummyGroupHolder::Colour::Green:
            return {0.22f, 0.68f, 0.3f, 1};
        case RummyGroupHolder::Colour::Red:
            return {0.82f, 0.2f, 0.2f, 1};
        case RummyGroupHolder::Colour::Yellow:
            break;
    }
    return {0.93f, 0.76f, 0.16f, 1};
}

}  // namespace

RummyGroupHolder& RummyGroupHolder::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    root.setLocalPosition({0, static_cast<float>(shell::GameData::BOTTOM_END), 0});
    RummyGroupHolder& holder = root.addComponent<RummyGroupHolder>();
    engine::Ref<RummyGroupHolder> self(&holder);
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        Parts& parts = holder.bars_[i];
        engine::Image& bar = shell::WidgetBuilder::image(root, "RummyGroupHolder" + std::to_string(i), {0, 0},
                                                         {0, BAR_HEIGHT}, colourOf(Colour::Green));
        // The bar lies over the cards; touches go through it to them.
        bar.setRaycastTarget(false);
        engine::Button& addHere =
            shell::WidgetBuilder::button(bar.node(), "AddHere", {0, 0}, {110, BAR_HEIGHT}, "Add here",
                                         shell::WidgetBuilder::kSecondaryButtonColor);
        // One line that fits the bar's height; a button's usual size wraps it and spills below.
        if (engine::Text* label = shell::WidgetBuilder::buttonLabel(addHere))
            label->setFontSize(15);
        const auto index = static_cast<int32_t>(i);
        // onAddHere is looked up at the press, so it may be assigned after create returns; until
        // then a press only plays its sound.
        addHere.clicked.connect([self, index] {
            shell::GamePlayUtils::playButtonClickSound();
            if (RummyGroupHolder* h = self.get(); h && h->onAddHere)
                h->onAddHere(index);
        });
        parts.bar = &bar.node();
        parts.image = &bar;
        parts.addHere = &addHere.node();
        holder.putDownAddHere(parts);
    }
    holder.clearEverything();
    return holder;
}

// Only deactivates the bars: their last edges and colours stay stored until the next layout, and
// activeHolders skips them meanwhile.
void RummyGroupHolder::clearEverything() {
    for (Parts& parts : bars_)
        if (engine::Node* bar = parts.bar.get())
            bar->setActive(false);
}

// The boundary after k cards lies at c - w/2 + k * gap. Sizes {3, 4, 2} with valid {true, false,
// false} put the inner boundaries at k = 3 and k = 7 and colour the bars green, yellow, red. A
// group without an entry in valid counts as no meld.
void RummyGroupHolder::groupCreation(const std::vector<int32_t>& groupSizes, const std::vector<bool>& valid) {
    clearEverything();
    const float gap = RummyHandCardsModel::Instance().getCardGap();
    const float w = RummyGameData::Instance().cardWidth();
    const float c = RummyGameData::CARD_START_X + 0.04f * w - 3;
    const std::size_t n = groupSizes.size();
    int32_t before = 0;
    for (std::size_t g = 0; g < n && g < POOL_SIZE; ++g) {
        const int32_t size = groupSizes[g];
        Bar placed;
        // The first bar reaches the screen's left edge, the last its right; inner bars meet
        // between the last card of one group and the first of the next.
        placed.left = g == 0 ? static_cast<float>(shell::GameData::LEFT_END)
                             : c + gap * static_cast<float>(before) - 0.5f * w;
        placed.right = g + 1 == n ? static_cast<float>(shell::GameData::RIGHT_END)
                                  : c - 0.5f * w + gap * static_cast<float>(before + size);
        placed.colour = g < valid.size() && valid[g] ? Colour::Green
                        : g % 2 == 0                 ? Colour::Red
                                                     : Colour::Yellow;
        before += size;

        Parts& parts = bars_[g];
        // Stores the edges before the spacing is trimmed, so neighbours in activeHolders share a
        // boundary while the drawn bars stop 4 units short of it on either side.
        parts.placed = placed;
        if (engine::Node* bar = parts.bar.get()) {
            // A strip of cloth where two bars meet, so that groups of one colour read apart.
            const float left = placed.left + (g == 0 ? 0 : BAR_SPACING / 2);
            const float right = placed.right - (g + 1 == n ? 0 : BAR_SPACING / 2);
            bar->setLocalPosition({(left + right) / 2, BAR_HEIGHT / 2, 0});
            bar->setSize({right - left, BAR_HEIGHT});
            // The add-here button over the bar's middle, but wholly inside the window.
            if (engine::Node* button = parts.addHere.get()) {
                const float centre = (left + right) / 2, half = button->sizeDelta().x / 2;
                // x is relative to the bar's middle, so 0 means centred. If the left end were
                // -640, a button 110 wide on a bar centred at -600 would get a lower bound of -640
                // + 55 + 600 = 15 and move 15 to the right.
                const float x =
                    std::clamp(0.0f, static_cast<float>(shell::GameData::LEFT_END) + half - centre,
                               static_cast<float>(shell::GameData::RIGHT_END) - half - centre);
                button->setLocalPosition({x, button->localPosition().y, 0});
            }
            bar->setActive(true);
        }
        if (engine::Image* image = parts.image.get())
            image->setColor(colourOf(placed.colour));
        putDownAddHere(parts);
    }
}

void RummyGroupHolder::groupCreation(const std::vector<int32_t>& groupSizes, const std::vector<bool>& valid,
                                     bool animate, std::function<void()> done) {
    // Cancelled first, so that an earlier call's callback can't lay out its old groups over these.
    slides_.kill();
    if (!animate || !attachedNode()) {
        groupCreation(groupSizes, valid);
        if (done)
            done();
        return;
    }
    // Down behind the screen's edge together, placed anew, then up one after another.
    constexpr float kRest = BAR_HEIGHT / 2;
    // Works out at -0.51 bar heights for the bar's middle, which leaves its top edge just under
    // the screen's bottom edge.
    constexpr float kDown = kRest - 1.01f * BAR_HEIGHT;
    engine::TweenManager& tw = engine().tweens();
    engine::SequenceHandle seq = tw.sequence();
    // Inserting each move at time 0 runs them together, so the way down takes DOWN_SECONDS however
    // many bars there are.
    for (const Parts& parts : bars_)
        if (engine::Node* bar = parts.bar.get())
            seq.insert(0, tw.moveLocalY(*bar, kDown, DOWN_SECONDS).setSnapping(true));
    engine::Ref<RummyGroupHolder> self(this);
    // Sizes, flags and done are captured by copy because the caller's vectors may be gone when the
    // bars are down. Until this runs, activeHolders still reports the previous layout.
    seq.appendCallback([self, groupSizes, valid, done] {
        RummyGroupHolder* holder = self.get();
        if (!holder)
            return;
        holder->groupCreation(groupSizes, valid);
        engine::TweenManager& tweens = holder->engine().tweens();
        engine::SequenceHandle up = tweens.sequence();
        for (const Parts& parts : holder->bars_)
            if (engine::Node* bar = parts.bar.get(); bar && bar->activeSelf()) {
                const engine::Vec3 p = bar->localPosition();
                // The layout has just put the bar at its resting height, so it must go back down
                // before it can rise.
                bar->setLocalPosition({p.x, kDown, p.z});
                // Appended moves run in turn: three bars take 0.6 seconds to rise. With no groups
                // the sequence holds only the callback, and done still runs.
                up.append(tweens.moveLocalY(*bar, kRest, UP_SECONDS).setSnapping(true));
            }
        up.appendCallback([done] {
            if (done)
                done();
        });
        up.setTarget(holder).setGroup(kRummyTweenGroup);
        // Replaces the finished way down, so a new call can cancel the rise too.
        holder->slides_ = up;
    });
    seq.setTarget(this).setGroup(kRummyTweenGroup);
    slides_ = seq;
}

void RummyGroupHolder::putDownAddHere(Parts& parts) {
    engine::Node* button = parts.addHere.get();
    if (!button)
        return;
    // A rise still running would go on moving the button and activate it again on completion. The
    // tweens are reached through the engine only while the component is attached.
    if (attachedNode())
        engine().tweens().killTarget(button);
    const engine::Vec3 p = button->localPosition();
    button->setLocalPosition({p.x, ADD_HERE_DOWN, p.z});
    button->setActive(false);
}

// Starts from the button's present height, so a change of direction midway doesn't jump. An index
// past the pool is ignored.
void RummyGroupHolder::animateAddHereButton(std::size_t index, bool show, float seconds) {
    engine::Node* button = index < POOL_SIZE ? bars_[index].addHere.get() : nullptr;
    if (!button)
        return;
    // A button already down stays down.
    if (!show && !button->activeSelf()) {
        putDownAddHere(bars_[index]);
        return;
    }
    engine::TweenManager& tweens = engine().tweens();
    // Without this, a sink begun earlier could complete during a new rise and deactivate the
    // button.
    tweens.killTarget(button);
    button->setActive(true);
    engine::Ref<engine::Node> ref(button);
    tweens.moveLocalY(*button, show ? 0 : ADD_HERE_DOWN, seconds)
        .setGroup(kRummyTweenGroup)
        .onComplete([ref, show] {
            // A sinking button stays active until it is down, so that the slide can be seen.
            if (engine::Node* b = ref.get())
                b->setActive(show);
        });
}

std::vector<RummyGroupHolder::Bar> RummyGroupHolder::activeHolders() const {
    std::vector<Bar> out;
    for (const Parts& parts : bars_)
        if (const engine::Node* bar = parts.bar.get(); bar && bar->activeSelf())
            out.push_back(parts.placed);
    return out;
}

// Asks the hierarchy, so a raised button on a hidden bar doesn't count, while one still sinking on
// a shown bar does.
bool RummyGroupHolder::addHereShown(std::size_t index) const {
    const engine::Node* button = index < POOL_SIZE ? bars_[index].addHere.get() : nullptr;
    return button && button->activeInHierarchy();
}

}  // namespace rummy
