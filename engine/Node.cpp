/*
 * Implements the scene tree: ownership, moves between parents, activation hooks, lookup, copying
 * and placement. A parent owns its children while parent_ is a plain back pointer, and roots are
 * handed to the Engine, so detach() followed by adopt() or addRoot() carries ownership through a
 * move. Activity is cached in activeInHierarchy_; refreshActive() spreads a change down the tree
 * and fires the component hooks, so code that gives a node a new parent or flips its own flag has
 * to end there. World placement is not cached but recomputed by walking up parent_.
 */
#include "engine/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"

namespace engine {

Node::Node(Engine& engine, std::string name, Node* parent)
    : engine_(&engine), name_(std::move(name)), parent_(parent) {}

Node::~Node() = default;

Node& Node::addChild(std::string name) {
    // The constructor is private, so make_unique could not reach it.
    auto child = std::unique_ptr<Node>(new Node(*engine_, std::move(name), this));
    Node& ref = *child;
    children_.push_back(std::move(child));
    // Set directly rather than through refreshActive(): a new child has no components yet, so
    // there are no hooks to run.
    ref.activeInHierarchy_ = activeInHierarchy_ && ref.activeSelf_;
    return ref;
}

// Hands ownership to the caller, who must pass it on to adopt() or addRoot(); dropping the result
// destroys the subtree.
std::unique_ptr<Node> Node::detach() {
    if (!parent_)
        return engine_->takeRoot(*this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Moved out before the erase, which would otherwise delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

// Leaves activity alone; a caller that changes the parent refreshes it afterwards. The clamp lets
// SIZE_MAX mean "append".
void Node::adopt(std::unique_ptr<Node> child, std::size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

bool Node::isAncestorOf(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_)
        if (n == this)
            return true;
    return false;
}

void Node::setParent(Node* newParent, bool keepWorld) {
    if (newParent == parent_)
        return;
    // isAncestorOf() starts at the other node's parent and so does not count the node itself,
    // hence the separate test.
    if (newParent == this || (newParent && isAncestorOf(*newParent)))
        throw std::logic_error("Node::setParent would make a cycle");
    // Read before detach(), since these values depend on the old chain of parents.
    const Vec3 worldPos = position();
    const Vec3 worldScale = lossyScale();
    const float worldRot = rotation();
    std::unique_ptr<Node> self = detach();
    if (newParent)
        newParent->adopt(std::move(self), newParent->children_.size());
    else
        engine_->addRoot(std::move(self), SIZE_MAX);
    if (keepWorld) {
        // Divides out the new parent's scale and subtracts its rotation: world scale 2 under a
        // parent of 4 gives local 0.5, world rotation 90 under 30 gives 60. An axis the parent
        // scales to zero gets 0 instead of a division by zero.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        const float pr = parent_ ? parent_->rotation() : 0.0f;
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        localRotation_ = worldRot - pr;
        setPosition(worldPos);
    }
    // A root counts as having an active parent. Hooks run here, once the node is in its new place.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

std::size_t Node::siblingIndex() const {
    if (!parent_) {
        auto roots = engine_->roots();
        return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    auto& s = parent_->children_;
    return static_cast<std::size_t>(
        std::find_if(s.begin(), s.end(), [this](auto& p) { return p.get() == this; }) - s.begin());
}

// The index counts positions after removal: in A, B, C, moving A to 1 leaves B, C and then gives
// B, A, C. Parent and activity end up unchanged, so no hooks run.
void Node::setSiblingIndex(std::size_t index) {
    Node* p = parent_;
    std::unique_ptr<Node> self = detach();
    if (p)
        p->adopt(std::move(self), index);
    else
        engine_->addRoot(std::move(self), index);
}

void Node::setAsLastSibling() {
    setSiblingIndex(SIZE_MAX);
}
void Node::setAsFirstSibling() {
    setSiblingIndex(0);
}

// Consumes one name per turn: "a/b" looks up "a", then continues with "b" from that child. An
// empty path yields this node. Among children of the same name the first one not being destroyed
// is followed, with no return to the others if the rest of the path fails.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroying_) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

// A node being destroyed is not returned itself, but its children are still searched.
Node* Node::findWithTag(std::string_view tag) {
    if (tag_ == tag && !destroying_)
        return this;
    for (auto& ch : children_)
        if (Node* n = ch->findWithTag(tag))
            return n;
    return nullptr;
}

std::vector<Node*> Node::findAllWithTag(std::string_view tag) {
    std::vector<Node*> out;
    // A std::function, so that the lambda can call itself by name.
    std::function<void(Node&)> walk = [&](Node& n) {
        if (n.tag_ == tag && !n.destroying_)
            out.push_back(&n);
        for (auto& ch : n.children_)
            walk(*ch);
    };
    walk(*this);
    return out;
}

std::string Node::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Each nested clone() finishes under a still inactive copy, so its closing setActive() runs no
// hooks. They start from the outermost call, when the whole subtree exists.
Node& Node::clone(Node* newParent) const {
    Node& copy = newParent ? newParent->addChild(name_) : engine_->createRoot(name_);
    copy.tag_ = tag_;
    copy.localPosition_ = localPosition_;
    copy.localScale_ = localScale_;
    copy.localRotation_ = localRotation_;
    copy.sizeDelta_ = sizeDelta_;
    copy.anchorMin_ = anchorMin_;
    copy.anchorMax_ = anchorMax_;
    copy.pivot_ = pivot_;
    // Build the copy inactive so hooks run once, with every component in place.
    copy.setActive(false);
    for (auto& c : components_)
        if (!c->destroying_)
            if (auto cc = c->clone()) {
                // Set before attach(), so a component disabled in the source is not enabled in the
                // copy.
                cc->enabled_ = c->enabled_;
                copy.attach(std::move(cc));
            }
    for (auto& ch : children_)
        if (!ch->destroying_)
            ch->clone(&copy);
    copy.setActive(activeSelf_);
    return copy;
}

// The back pointer is set before registration and hooks, which may need the node. On an inactive
// node awake() waits for refreshActive().
void Node::attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->registerComponent(&ref);
    if (activeInHierarchy_)
        runAwakeAndEnable(ref);
}

void Node::runAwakeAndEnable(Component& c) {
    if (!c.awoken_) {
        // Flagged before the call, so a hook that leads back here does not run awake() twice.
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake(), which may have disabled the component or deactivated the node.
    // enabledCalled_ pairs each onEnable() with one onDisable().
    if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_ && !c.destroying_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Node::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Handles this node's components first, then its children. Under an inactive parent, switching
// activeSelf_ changes nothing here and the call returns early.
void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_)
        return;
    // Stored before the hooks, so they see the new state and a nested call compares against it.
    activeInHierarchy_ = now;
    // Hooks may change the tree; iterate over snapshots guarded by Refs.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_)
        comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->destroying_)
            continue;
        if (now) {
            runAwakeAndEnable(*c);
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            ++c->disableCount_;
            c->onDisable();
        }
        // The nested call has already dealt with the subtree, so going on would apply a stale
        // state.
        if (activeInHierarchy_ != now)
            return;  // a hook flipped us back
    }
    std::vector<Ref<Node>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_)
        kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (Node* n = k.get(); n && n->parent_ == this)
            n->refreshActive(activeInHierarchy_);
}

void Node::destroy() {
    if (destroying_)
        return;
    markDestroying();
    engine_->scheduleDestroy(*this);
}

void Node::markDestroying() {
    destroying_ = true;
}

// Anchors take a share of the parent's size and sizeDelta_ is added: anchors 0 to 1 in a width of
// 800 with a delta of -20 give 780. With equal anchors the size is sizeDelta_ alone.
Vec2 Node::rectSize() const {
    const Vec2 ps = parent_ ? parent_->rectSize() : engine_->designSize();
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// With a parent 800 wide, its pivot at 0.5 and both anchors at 0, x is (0 - 0.5) * 800 = -400.
Vec2 Node::anchorOffset() const {
    const Vec2 ps = parent_ ? parent_->rectSize() : engine_->designSize();
    const Vec2 pp = parent_ ? parent_->pivot_ : Vec2{0.5f, 0.5f};
    // Anchor reference point (anchors blended by our pivot) measured from the parent's pivot.
    const float ax = lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
    const float ay = lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
    return {(ax - pp.x) * ps.x, (ay - pp.y) * ps.y};
}

Affine2 Node::localToWorld() const {
    const Vec2 off = anchorOffset();
    const Affine2 local = Affine2::trs({off.x + localPosition_.x, off.y + localPosition_.y}, localRotation_,
                                       {localScale_.x, localScale_.y});
    return parent_ ? parent_->localToWorld() * local : local;
}

// The pivot is the local origin. Depth is a plain sum along the parents, untouched by scale or
// rotation.
Vec3 Node::position() const {
    const Vec2 p = localToWorld().apply({0, 0});
    float z = localPosition_.z;
    for (const Node* n = parent_; n; n = n->parent_)
        z += n->localPosition_.z;
    return {p.x, p.y, z};
}

// Inverse of position(): back through the parent's transform, then minus the anchor offset and the
// parents' summed depth.
void Node::setPosition(Vec3 world) {
    const Vec2 off = anchorOffset();
    Vec2 local = parent_ ? parent_->localToWorld().inverse().apply(world.xy()) : world.xy();
    float pz = 0;
    for (const Node* n = parent_; n; n = n->parent_)
        pz += n->localPosition_.z;
    localPosition_ = {local.x - off.x, local.y - off.y, world.z - pz};
}

Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_)
        s = {s.x * n->localScale_.x, s.y * n->localScale_.y, s.z * n->localScale_.z};
    return s;
}

// The sum is not wrapped: 270 under 180 gives 450.
float Node::rotation() const {
    float r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_)
        r += n->localRotation_;
    return r;
}

// Tested in local space, so rotation and scale are accounted for. Width 100 with pivot 0.5 spans
// -50 to 50, edges included.
bool Node::containsWorldPoint(Vec2 world) const {
    const Vec2 p = inverseTransformPoint(world);
    const Vec2 s = rectSize();
    const float x0 = -pivot_.x * s.x, y0 = -pivot_.y * s.y;
    return p.x >= x0 && p.x <= x0 + s.x && p.y >= y0 && p.y <= y0 + s.y;
}

}  // namespace engine
