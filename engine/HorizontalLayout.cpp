/*
 * Places the children in two passes: the first gathers those taking part and sums their widths,
 * the second walks x from the aligned start.
 */
#include "engine/HorizontalLayout.h"

#include <vector>

#include "engine/Node.h"

namespace engine {

void HorizontalLayout::relayout() {
    if (!isActiveAndEnabled())
        return;
    Node& self = node();
    std::vector<Node*> kids;
    float total = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        Node* c = self.child(i);
        if (!c->activeSelf() || c->isDestroying())
            continue;
        kids.push_back(c);
        total += c->rectSize().x;
    }
    if (kids.empty())
        return;
    total += spacing_ * float(kids.size() - 1);
    const float width = self.rectSize().x;
    const float left = -self.pivot().x * width;  // our rect's left edge, from our pivot
    float x;
    switch (align_) {
        case Align::Center:
            // With width 100, pivot 0.5, no padding and two children 20 wide spaced by 10, left is
            // -50, total is 50 and x starts at -25. Centred child pivots land at -15 and 15.
            x = left + padLeft_ + (width - padLeft_ - padRight_ - total) / 2;
            break;
        case Align::Right:
            x = left + width - padRight_ - total;
            break;
        default:
            x = left + padLeft_;
    }
    for (Node* c : kids) {
        const float w = c->rectSize().x;
        const float pivotX = x + c->pivot().x * w;
        Vec3 p = c->localPosition();
        // pivotX is measured from our pivot, so the child's anchor offset is taken off; y and z
        // stay as they were.
        p.x = pivotX - c->anchorOffset().x;
        c->setLocalPosition(p);
        x += w + spacing_;
    }
}

std::unique_ptr<Component> HorizontalLayout::clone() const {
    auto c = std::make_unique<HorizontalLayout>();
    c->spacing_ = spacing_;
    c->padLeft_ = padLeft_;
    c->padRight_ = padRight_;
    c->align_ = align_;
    return c;
}

}  // namespace engine
