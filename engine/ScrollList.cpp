/*
 * Keeps a scroll offset from the content's resting place and moves the content by it. Dragging and
 * setting a normalised position both change offset_ and then go through apply(), which clamps it,
 * places the content and emits scrolled.
 */
#include "engine/ScrollList.h"

#include "engine/Node.h"

namespace engine {

namespace {
float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void ScrollList::setContent(Node* content) {
    content_ = content;
    offset_ = {};
    if (content)
        rest_ = content->localPosition();
}

// Measured afresh on each call, so a resized content or viewport counts from the next apply().
// Content smaller than the view gives 0.
Vec2 ScrollList::range() const {
    if (!content_)
        return {};
    const Vec2 view = node().rectSize();
    const Vec2 size = content_->rectSize();
    return {size.x > view.x ? size.x - view.x : 0, size.y > view.y ? size.y - view.y : 0};
}

void ScrollList::apply() {
    const Vec2 r = range();
    offset_ = {clamp(offset_.x, 0, r.x), clamp(offset_.y, 0, r.y)};
    if (content_)
        content_->setLocalPosition({rest_.x - offset_.x, rest_.y + offset_.y, rest_.z});
    scrolled.emit(normalizedPosition());
}

Vec2 ScrollList::normalizedPosition() const {
    const Vec2 r = range();
    return {r.x > 0 ? offset_.x / r.x : 0.0f, r.y > 0 ? 1.0f - offset_.y / r.y : 1.0f};
}

void ScrollList::setNormalizedPosition(Vec2 p) {
    const Vec2 r = range();
    // Vertical is flipped: with a range of 300, y = 0.75 gives an offset of 75.
    offset_ = {clamp(p.x, 0, 1) * r.x, (1.0f - clamp(p.y, 0, 1)) * r.y};
    apply();
}

void ScrollList::setVerticalPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollList::drag(const PointerEvent& e) {
    if (!isActiveAndEnabled() || !content_)
        return;
    if (horizontal_)
        offset_.x -= e.delta.x;
    if (vertical_)
        offset_.y += e.delta.y;
    apply();
}

// Copies the directions only; the clone has no content until setContent is called.
std::unique_ptr<Component> ScrollList::clone() const {
    auto c = std::make_unique<ScrollList>();
    c->horizontal_ = horizontal_;
    c->vertical_ = vertical_;
    return c;
}

}  // namespace engine
