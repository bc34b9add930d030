/*
 * Runs tweens from two lists: new ones collect in pending_, and update() moves them to active_ and
 * steps them there. The makers wrap a driver in a PropertyTween, or build a SequenceTween, and
 * hand it to add(). The kill functions differ in their predicate and share killWhere(), which
 * marks tweens killed. Entries leave active_ at the end of update(), so callbacks may make or kill
 * tweens while a loop is walking that list.
 */
#include "engine/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PropertyTween.h"
#include "engine/SequenceTween.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::add(std::shared_ptr<TweenItem> tween) {
    tween->createdAt = engine_.timeSinceStart();
    // Made before the move below, which leaves tween empty.
    TweenHandle handle(tween);
    pending_.push_back(std::move(tween));
    return handle;
}

TweenHandle TweenManager::nodeTween(Node& node, std::unique_ptr<TweenDriver> driver, float seconds) {
    // killTarget() builds its key with the same tweenTargetKey, which is how it finds these
    // tweens.
    return targetTween(tweenTargetKey(&node), std::move(driver), seconds);
}

TweenHandle TweenManager::targetTween(const void* key, std::unique_ptr<TweenDriver> driver, float seconds) {
    // The driver watches the target's life; the tween only needs its name.
    auto t = std::make_shared<PropertyTween>(std::move(driver), seconds);
    t->setTarget(key, Lifeline());
    return add(std::move(t));
}

void TweenManager::update(float dt) {
    // Written this way round so that NaN as well as a negative dt becomes 0; std::clamp below
    // needs an upper bound of at least 0.
    if (!(dt > 0))
        dt = 0;
    const double now = engine_.timeSinceStart();
    // Appending keeps creation order, so of two tweens on one property the newer writes later and
    // wins. A nested tween is left to its sequence.
    for (auto& t : pending_)
        if (!t->killed() && !t->nested())
            active_.push_back(std::move(t));
    pending_.clear();

    // Tweens made by callbacks below wait in pending_ for the next update.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenItem& t = *active_[i];
        if (t.killed() || t.nested())
            continue;
        // Tested before the pause, so a paused tween whose target is gone is dropped too.
        if (!t.targetAlive()) {
            t.drop();
            continue;
        }
        // A completed tween with auto-kill off stays in the list, still counted and still open to
        // the kill functions.
        if (t.paused() || t.completed())
            continue;
        double step = dt;
        if (!t.joined) {
            t.joined = true;
            // The first step covers just the time since creation, never more than this frame. With
            // dt 0.016, a tween made 0.005 s ago moves 0.005; one made paused 2 s ago and now
            // resumed moves 0.016.
            step = std::clamp(now - t.createdAt, 0.0, static_cast<double>(dt));
        }
        t.goTo(t.position() + step, true);
        if (t.completed() && t.autoKill())
            t.kill(false);
    }
    // Erased after the loop, as removing entries inside it would shift the indices.
    std::erase_if(active_, [](const auto& t) { return t->killed() || t->nested(); });
}

template <class Pred>
int TweenManager::killWhere(Pred pred, bool complete) {
    int count = 0;
    // Counts nested calls, as a kill callback may kill too. Only the outermost call erases from
    // pending_; an inner one would shift entries under the outer loop, which goes by index up to a
    // fixed n.
    ++killing_;
    // Kill callbacks may make tweens; those are not looked at.
    for (auto* list : {&active_, &pending_}) {
        const std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            const TweenItem* look = (*list)[i].get();
            if (!look || look->killed() || look->nested() || !pred(*look))
                continue;
            // Held, as a callback may change the list.
            std::shared_ptr<TweenItem> t = (*list)[i];
            t->kill(complete);
            ++count;
        }
    }
    // The tweens killed since the last update go now, so each kill looks only at live ones however
    // many a frame killed before (the update drops those of the running list).
    if (--killing_ == 0 && count > 0)
        std::erase_if(pending_, [](const auto& t) { return t->killed() || t->nested(); });
    return count;
}

int TweenManager::kill(const TweenId& id, bool complete) {
    // An empty id equals the id of every tween that was given none, so without this test it would
    // stop them all.
    if (id.empty())
        return 0;
    return killWhere([&](const TweenItem& t) { return t.id() == id; }, complete);
}

int TweenManager::killTargetKey(const void* key, bool complete) {
    // Tweens without a target, such as those from value(), hold a null key and would all match.
    if (!key)
        return 0;
    return killWhere([&](const TweenItem& t) { return t.targetKey() == key; }, complete);
}

int TweenManager::killAll(bool complete) {
    return killWhere([](const TweenItem&) { return true; }, complete);
}

int TweenManager::killGroup(std::string_view group, bool complete) {
    // Unlike an empty id, an empty group is a real choice: it matches the tweens left in the
    // default group.
    return killWhere([&](const TweenItem& t) { return t.group() == group; }, complete);
}

std::size_t TweenManager::activeCount() const {
    // Killed tweens can linger in active_ until the next update ends, so they are filtered out
    // here. Paused ones count.
    auto live = [](const auto& t) { return !t->killed() && !t->nested(); };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
}

// --- makers ---

TweenHandle TweenManager::moveOn(Node& node, Vec3 to, unsigned axes, bool world, float seconds) {
    // moveLocalX(node, 5, 1) arrives as {5, 0, 0} with kAxisX: the mask tells the zeros that were
    // not asked for from real goals.
    return nodeTween(node, makeMoveDriver(node, to, axes, world), seconds);
}
TweenHandle TweenManager::jumpLocal(Node& node, Vec3 to, float height, int jumps, float seconds) {
    return nodeTween(node, makeJumpDriver(node, to, height, jumps, false), seconds);
}
TweenHandle TweenManager::jump(Node& node, Vec3 to, float height, int jumps, float seconds) {
    return nodeTween(node, makeJumpDriver(node, to, height, jumps, true), seconds);
}
TweenHandle TweenManager::pathLocal(Node& node, std::vector<Vec3> points, float seconds, int resolution) {
    return nodeTween(node, makePathDriver(node, std::move(points), false, resolution), seconds);
}
TweenHandle TweenManager::path(Node& node, std::vector<Vec3> points, float seconds, int resolution) {
    return nodeTween(node, makePathDriver(node, std::move(points), true, resolution), seconds);
}
TweenHandle TweenManager::scaleOn(Node& node, Vec3 to, unsigned axes, float seconds) {
    return nodeTween(node, makeScaleDriver(node, to, axes), seconds);
}
TweenHandle TweenManager::rotateLocal(Node& node, float degrees, float seconds, RotateMode mode) {
    return nodeTween(node, makeRotateDriver(node, degrees, mode, false), seconds);
}
TweenHandle TweenManager::rotate(Node& node, float degrees, float seconds, RotateMode mode) {
    return nodeTween(node, makeRotateDriver(node, degrees, mode, true), seconds);
}
TweenHandle TweenManager::shake(Node& node, float seconds, Vec3 strength, int vibrato, float randomness,
                                bool fadeOut) {
    return nodeTween(node, makeShakeDriver(node, seconds, strength, vibrato, randomness, fadeOut, rng_),
                     seconds)
        .setEase(Ease::Linear);
}

TweenHandle TweenManager::color(ColorTarget& target, Color to, float seconds) {
    return targetTween(tweenTargetKey(&target), makeColorDriver(target, to), seconds);
}
TweenHandle TweenManager::fade(ColorTarget& target, float alpha, float seconds) {
    return targetTween(tweenTargetKey(&target), makeColorAlphaDriver(target, alpha), seconds);
}
TweenHandle TweenManager::fade(AlphaTarget& target, float alpha, float seconds) {
    return targetTween(tweenTargetKey(&target), makeAlphaDriver(target, alpha), seconds);
}
TweenHandle TweenManager::value(std::function<float()> get, std::function<void(float)> set, float to,
                                float seconds) {
    // No target is set here, so killTarget() does not find this tween; its handle, id or group
    // does.
    return add(std::make_shared<PropertyTween>(makeValueDriver(std::move(get), std::move(set), to), seconds));
}

SequenceHandle TweenManager::sequence() {
    auto s = std::make_shared<SequenceTween>();
    // Taken while s still points at the sequence. The manager keeps the owning pointer, and the
    // caller gets a weak one.
    std::weak_ptr<TweenItem> weak = s;
    add(std::move(s));
    return SequenceHandle(std::move(weak));
}

TweenHandle TweenManager::delayedCall(float seconds, std::function<void()> fn) {
    // A sequence with a single callback placed at `seconds`, so it goes through add() and update()
    // like any other tween.
    return sequence().insertCallback(seconds, std::move(fn));
}

}  // namespace engine
