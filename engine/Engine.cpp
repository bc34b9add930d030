/*
 * Owns the root nodes and drives the frame. Unless the app is paused, step() runs posted work, a
 * due scene load, starts, updates, the scheduler, tweens, late updates, deferred destroys and the
 * renderer, in that order. live_ holds components by raw pointer without owning them, so a
 * component must leave it before its memory is freed. Removal only empties a slot, which lets
 * hooks destroy things while the loops walk the list.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine {

void SceneLoad::onCompleted(std::function<void()> fn) {
    if (done_)
        fn();
    else
        callbacks_.push_back(std::move(fn));
}

Engine::Engine(Clock& clock)
    : clock_(clock),
      scheduler_(std::make_unique<Scheduler>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      mainThread_(std::this_thread::get_id()) {}

Engine::~Engine() {
    tearingDown_ = true;
    // Asks for the last root afresh on each pass, because destroy hooks may add or remove roots.
    // The tweens and the scheduler go afterwards, so they still exist while those hooks run.
    while (!roots_.empty())
        destroyNow(*roots_.back());
    tweens_.reset();
    scheduler_.reset();
}

Node& Engine::createRoot(std::string name) {
    auto n = std::unique_ptr<Node>(new Node(*this, std::move(name), nullptr));
    // A root has no parent to take its active state from.
    n->activeInHierarchy_ = true;
    Node& ref = *n;
    roots_.push_back(std::move(n));
    return ref;
}

std::vector<Node*> Engine::roots() const {
    std::vector<Node*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

std::vector<Node*> Engine::drawOrder() const {
    std::vector<Node*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->keep_)
            out.push_back(r.get());
    for (auto& r : roots_)
        if (r->keep_)
            out.push_back(r.get());
    return out;
}

// For "A/B/C" the head is "A" and the root gets "B/C". The first root with that name that is not
// being destroyed decides the result, even when a later one shares the name.
Node* Engine::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name_ == head && !r->destroying_)
            return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    return nullptr;
}

Node* Engine::findWithTag(std::string_view tag) const {
    for (auto& r : roots_)
        if (Node* n = r->findWithTag(tag))
            return n;
    return nullptr;
}

std::unique_ptr<Node> Engine::takeRoot(Node& n) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &n; });
    if (it == roots_.end())
        throw std::logic_error("Engine::takeRoot: not a root");
    std::unique_ptr<Node> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// An index past the end appends.
void Engine::addRoot(std::unique_ptr<Node> n, std::size_t index) {
    n->parent_ = nullptr;
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(n));
}

void Engine::registerScene(int index, SceneBuilder builder) {
    if (!scenes_.emplace(index, std::move(builder)).second)
        throw std::logic_error("Engine::registerScene: scene " + std::to_string(index) + " registered twice");
}

void Engine::loadScene(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end())
        throw std::out_of_range("Engine::loadScene: no scene " + std::to_string(index));
    // Collected first because destroying a root changes roots_. The Refs turn null when a hook of
    // one root has already destroyed another.
    std::vector<Ref<Node>> doomed;
    for (auto& r : roots_)
        if (!r->keep_)
            doomed.emplace_back(r.get());
    for (auto& d : doomed)
        if (Node* n = d.get())
            destroyNow(*n);
    // Set before the builder runs, so the builder already sees the new index.
    currentScene_ = index;
    it->second(*this);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
    if (!scenes_.count(index))
        throw std::out_of_range("Engine::loadSceneAsync: no scene " + std::to_string(index));
    auto op = std::make_shared<SceneLoad>();
    op->index_ = index;
    loads_.push_back({op, sceneLoadFrames_});
    return op;
}

void Engine::completeSceneLoads() {
    if (loads_.empty())
        return;
    // Loads finish one at a time, in the order they were asked for.
    PendingLoad& front = loads_.front();
    // Only the front load counts down. With three frames per load, two loads requested together
    // finish on the third and sixth unpaused steps.
    if (--front.framesLeft > 0)
        return;
    // Keeps the operation alive past the erase, which invalidates front. The entry goes before the
    // scene is built, as the builder may queue further loads.
    auto op = front.op;
    loads_.erase(loads_.begin());
    loadScene(op->index_);
    // Set before the callbacks run, so one registered from inside a callback runs at once instead
    // of landing in a list that has been moved away.
    op->done_ = true;
    auto callbacks = std::move(op->callbacks_);
    for (auto& cb : callbacks)
        cb();
}

void Engine::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::setAppPaused(bool paused) {
    appPaused_ = paused;
    // Walks by index because a hook may add components and make live_ reallocate.
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && !c->destroying_)
            c->onAppPause(paused);
}

void Engine::unregisterComponent(Component* c) {
    auto it = std::find(live_.begin(), live_.end(), c);
    if (it != live_.end()) {
        *it = nullptr;
        ++deadSlots_;
    }
}

void Engine::step(float dt) {
    if (dt < 0)
        dt = 0;
    clock_.onFrame(dt);
    ++frames_;

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        // Swapping under the lock and running outside it lets a posted function call post()
        // without deadlocking; what it posts runs next frame.
        posted.swap(posted_);
    }
    for (auto& fn : posted)
        fn();

    if (appPaused_) {
        // A phone in the background runs none of the game's frame and its game time stands
        // still: countdowns, delayed calls and tweens move on by the time away only through the
        // resume hooks, never also frame by frame. Work handed over from other threads still runs.
        deltaTime_ = 0;
        for (std::size_t i = 0; i < live_.size(); ++i) {
            Component* c = live_[i];
            if (c && c->started_ && c->runsWhilePaused() && c->isActiveAndEnabled())
                c->update(dt);
        }
        runDeferredDestroys();
        if (renderer_)
            renderer_(*this);
        return;
    }
    deltaTime_ = dt;
    time_ += dt;

    completeSceneLoads();

    // Taken after the scene load, so components of a new scene start this frame, while ones added
    // from here on wait for the next.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    // A separate pass, so the new components have started before the first update of the frame.
    for (std::size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled())
            c->update(dt);
    }
    scheduler_->update(dt);
    tweens_->update(dt);
    // Comes after the tweens, so a late update has the last word on positions they changed.
    for (std::size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled())
            c->lateUpdate(dt);
    }
    // Runs before the renderer, so nodes destroyed this frame are not drawn.
    runDeferredDestroys();
    if (renderer_)
        renderer_(*this);
    scheduler_->endOfFrame();
}

void Engine::runDeferredDestroys() {
    // Destroy hooks may schedule more destroys; loop until quiet.
    while (!pendingComponents_.empty() || !pendingNodes_.empty()) {
        // Requests made by hooks go into the emptied list and are handled on the next pass. A
        // component requested twice is null the second time.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) {
                // Fetched before the hooks run; erasing the component from its owner's list is
                // what frees it.
                Node& owner = c->node();
                teardownComponent(*c);
                auto& list = owner.components_;
                list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                           list.end());
            }
        auto nodes = std::move(pendingNodes_);
        pendingNodes_.clear();
        for (auto& r : nodes)
            if (Node* n = r.get())
                destroyNow(*n);
    }
    // Compacts only when over 64 slots and more than half the list are empty: 65 empty of 129
    // qualifies, 65 of 130 does not. Erasing shifts indices, so step() calls this only after its
    // loops.
    if (deadSlots_ > 64 && deadSlots_ * 2 > live_.size()) {
        live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
        deadSlots_ = 0;
    }
}

// onDisable runs only if the component was enabled, and onDestroy only if it had awoken. The
// enabled flag is cleared before its hook, so a nested call cannot disable it twice.
void Engine::teardownComponent(Component& c) {
    c.destroying_ = true;
    unregisterComponent(&c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        ++c.disableCount_;
        c.onDisable();
    }
    if (c.awoken_)
        c.onDestroy();
}

// Runs a node's own component hooks before those of its children. Both lists are copied as Refs
// because a hook may remove siblings.
void Engine::teardown(Node& n) {
    n.destroying_ = true;
    std::vector<Ref<Component>> comps;
    for (auto& c : n.components_)
        comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get())
            teardownComponent(*c);
    std::vector<Ref<Node>> kids;
    for (auto& ch : n.children_)
        kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (Node* ch = k.get())
            teardown(*ch);
}

void Engine::destroyNow(Node& n) {
    Ref<Node> guard(&n);
    teardown(n);
    if (!guard)
        return;  // a hook already removed it
    // Hooks may have added components or children; release them without more hooks.
    std::function<void(Node&)> forget = [&](Node& x) {
        // Without this, live_ would keep pointers to components freed along with the node.
        for (auto& c : x.components_)
            unregisterComponent(c.get());
        for (auto& ch : x.children_)
            forget(*ch);
    };
    forget(n);
    std::unique_ptr<Node> owned = n.detach();
    owned.reset();
}

}  // namespace engine
