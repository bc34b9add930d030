/*
 * Turns injected pointer, key and text events into calls on scene components. A press is
 * hit-tested once, and the nodes found then are kept in that pointer's Press record, so later
 * moves and the release go to them wherever the pointer is. Keys are stamped with a frame number
 * for polling and also signalled at once, while typed text goes straight to the focused
 * InputField. Focus is held on both sides, as focused_ here and input_ in the field, and focus()
 * keeps the two in step.
 */
#include "engine/Input.h"

#include <cmath>
#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"

namespace engine {

namespace {

bool live(const Component& c) {
    return c.enabled() && !c.isDestroying();
}

// A node catches touches with a raycast graphic or a touch-taking component of its own.
bool catchesTouches(const Node& n) {
    for (const auto& c : n.components()) {
        if (!live(*c))
            continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget())
            return true;
        if (dynamic_cast<const PointerTarget*>(c.get()))
            return true;
    }
    return false;
}

bool groupLetsTouchesThrough(const Node& n) {
    for (const auto& c : n.components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && live(*g) && !g->blocksTouches())
            return true;
    return false;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine), screen_(engine.designSize()) {
    engine_.input_ = this;
}

Input::~Input() {
    // A later Input may have registered itself with the engine since; its pointer must stay.
    if (engine_.input_ == this)
        engine_.input_ = nullptr;
    if (InputField* f = focused())
        f->input_ = nullptr;
}

// Design space has its origin in the centre and y up. With a 1280 x 720 design on a 2560 x 1440
// screen, pixel (0, 0) becomes (-640, 360) and pixel (1280, 720) becomes (0, 0). A screen side of
// 0 or less falls back to the design side, which keeps it out of the divisor.
Vec2 Input::toDesign(Vec2 px) const {
    const Vec2 d = engine_.designSize();
    const float w = screen_.x > 0 ? screen_.x : d.x;
    const float h = screen_.y > 0 ? screen_.y : d.y;
    return {px.x * d.x / w - d.x / 2, d.y / 2 - px.y * d.y / h};
}

// Inverse of toDesign(), with the same fallback, so a position survives the round trip up to float
// rounding.
Vec2 Input::toScreen(Vec2 design) const {
    const Vec2 d = engine_.designSize();
    const float w = screen_.x > 0 ? screen_.x : d.x;
    const float h = screen_.y > 0 ? screen_.y : d.y;
    return {(design.x + d.x / 2) * w / d.x, (d.y / 2 - design.y) * h / d.y};
}

Node* Input::hitTest(Vec2 design) const {
    Node* top = nullptr;
    // Drawing order: roots in order, each node before its children; the last hit is on top.
    std::function<void(Node&)> visit = [&](Node& n) {
        // Returning here skips the whole subtree, so nothing below a node that lets touches
        // through can be hit either.
        if (!n.activeInHierarchy() || n.isDestroying() || groupLetsTouchesThrough(n))
            return;
        if (catchesTouches(n) && n.containsWorldPoint(design))
            top = &n;
        // A scroll list's viewport clips its content as the drawing does: what is scrolled out
        // of it is not touched.
        if (n.getComponent<ScrollList>() && !n.containsWorldPoint(design))
            return;
        // Children are visited even when the point is outside this node, because they may extend
        // beyond its rect.
        for (std::size_t i = 0; i < n.childCount(); ++i)
            visit(*n.child(i));
    };
    for (Node* r : engine_.drawOrder())
        visit(*r);
    return top;
}

// Climbs from the hit node itself towards the root. Press and drag are looked up separately, so
// one touch can press an inner node and drag an outer one.
Node* Input::nearestTaker(Node* from, bool drag) const {
    for (Node* n = from; n; n = n->parent())
        for (const auto& c : n->components())
            if (const auto* t = dynamic_cast<const PointerTarget*>(c.get());
                t && live(*c) && (drag ? t->takesDrag() : t->takesPress()))
                return n;
    return nullptr;
}

void Input::send(Node* node, bool drag, void (PointerTarget::*fn)(const PointerEvent&),
                 const PointerEvent& e) const {
    if (!node || !node->activeInHierarchy())
        return;
    // The takers are collected before any is called, because a handler may change the node's
    // component list. Each one is checked again just before its own call.
    std::vector<Ref<Component>> takers;
    for (const auto& c : node->components())
        if (const auto* t = dynamic_cast<const PointerTarget*>(c.get());
            t && (drag ? t->takesDrag() : t->takesPress()))
            takers.emplace_back(c.get());
    for (auto& r : takers)
        if (Component* c = r.get(); c && live(*c))
            (dynamic_cast<PointerTarget*>(c)->*fn)(e);
}

PointerEvent Input::event(int id, const Press& p, Vec2 design) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = design;
    e.pressPosition = p.pressDesign;
    // The delta is measured from lastDesign, so a caller must build the event before it updates
    // that field.
    e.delta = design - p.lastDesign;
    e.hit = p.hit.get();
    e.input = const_cast<Input*>(this);
    return e;
}

void Input::pointerDown(int id, Vec2 pixels) {
    // A second down for an id that is already pressed is ignored, which keeps the first press and
    // its nodes.
    if (pointers_.count(id) || (!multiTouch_ && !pointers_.empty()))
        return;
    const Vec2 design = toDesign(pixels);
    lastPosition_ = design;
    Node* hit = hitTest(design);
    // A press outside the focused field and its descendants ends the edit, before the press itself
    // is delivered.
    if (InputField* f = focused()) {
        const Node& fn = f->node();
        if (!hit || (hit != &fn && !fn.isAncestorOf(*hit)))
            focus(nullptr);
    }
    Press p;
    p.pressPixels = pixels;
    p.pressDesign = p.lastDesign = design;
    p.hit = hit;
    p.pressNode = nearestTaker(hit, false);
    p.dragNode = nearestTaker(hit, true);
    // Stored before the handler runs, so that events injected from it find this pointer down.
    pointers_[id] = p;
    send(p.pressNode.get(), false, &PointerTarget::pointerDown, event(id, p, design));
}

void Input::pointerMove(int id, Vec2 pixels) {
    const Vec2 design = toDesign(pixels);
    // Recorded even when no press is active, so pointerPosition() also follows a hovering mouse.
    lastPosition_ = design;
    auto it = pointers_.find(id);
    if (it == pointers_.end())
        return;
    Press& p = it->second;
    const PointerEvent e = event(id, p, design);
    p.lastDesign = design;
    if (!p.dragging && p.dragNode) {
        const float dx = pixels.x - p.pressPixels.x, dy = pixels.y - p.pressPixels.y;
        // Measured in a straight line from the press, not per move: with a threshold of 10, an
        // offset of (6, 8) starts the drag and (6, 7) does not.
        if (std::sqrt(dx * dx + dy * dy) >= float(dragThreshold_)) {
            p.dragging = true;
            // A copy, because the beginDrag handler may release this pointer and so erase the
            // Press that p refers to.
            Ref<Node> target = p.dragNode;
            send(target.get(), true, &PointerTarget::beginDrag, e);
        }
    }
    it = pointers_.find(id);  // a handler may have injected events of its own
    if (it != pointers_.end() && it->second.dragging)
        send(it->second.dragNode.get(), true, &PointerTarget::drag, e);
}

void Input::pointerUp(int id, Vec2 pixels) {
    const Vec2 design = toDesign(pixels);
    lastPosition_ = design;
    auto it = pointers_.find(id);
    if (it == pointers_.end())
        return;
    // Copied and erased before any handler runs, so handlers already see the pointer as up and may
    // press the same id again.
    const Press p = it->second;
    pointers_.erase(it);
    const PointerEvent e = event(id, p, design);
    send(p.pressNode.get(), false, &PointerTarget::pointerUp, e);
    if (p.dragging) {
        send(p.dragNode.get(), true, &PointerTarget::endDrag, e);
    } else if (Node* pressNode = p.pressNode.get()) {
        // A click needs the release to lead to the same press taker. Releasing over another child
        // of the pressed node still counts, while releasing over a different taker does not.
        if (nearestTaker(hitTest(design), false) == pressNode)
            send(pressNode, false, &PointerTarget::pointerClick, e);
    }
}

// No move comes between the two calls, so the tap itself starts no drag and can end in a click.
void Input::tap(Vec2 design, int id) {
    const Vec2 px = toScreen(design);
    pointerDown(id, px);
    pointerUp(id, px);
}

void Input::keyDown(Key key) {
    if (!held_.insert(key).second)
        return;  // auto-repeat is not a new press
    // Events arrive between frames, so the stamp names the next one: a key pressed at frame count
    // 41 answers true during 42 and false from 43 on.
    downFrame_[key] = engine_.frameCount() + 1;
    // The field acts first, so keyPressed listeners see the text after the deletion or the submit.
    // The signal is emitted whether or not a field used the key.
    if (InputField* f = focused()) {
        if (key == Key::Backspace)
            f->deleteBack();
        else if (key == Key::Enter)
            f->submit();
    }
    keyPressed.emit(key);
}

void Input::keyUp(Key key) {
    held_.erase(key);
    upFrame_[key] = engine_.frameCount() + 1;
    keyReleased.emit(key);
}

bool Input::keyDownThisFrame(Key key) const {
    auto it = downFrame_.find(key);
    return it != downFrame_.end() && it->second == engine_.frameCount();
}

bool Input::keyUpThisFrame(Key key) const {
    auto it = upFrame_.find(key);
    return it != upFrame_.end() && it->second == engine_.frameCount();
}

void Input::textInput(std::string_view utf8) {
    if (InputField* f = focused())
        f->typeText(utf8);
}

InputField* Input::focused() const {
    return dynamic_cast<InputField*>(focused_.get());
}

void Input::focus(InputField* field) {
    InputField* old = focused();
    if (old == field)
        return;
    // Set before the callbacks, so a listener to the old field's editEnded already sees the new
    // focus. Focusing the same field again returns earlier and ends no edit.
    focused_ = field;
    if (old)
        old->focusChanged(nullptr);
    if (field)
        field->focusChanged(this);
}

}  // namespace engine
