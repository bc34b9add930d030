/*
 * Handles an image's fill amount, sizing from its sprite, mirroring checks and copying.
 */
#include "engine/Image.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

void Image::setFillAmount(float amount) {
    // Negated so that NaN becomes 0 too; 1.5 is stored as 1.
    if (!(amount > 0.0f))
        fillAmount_ = 0.0f;
    else
        fillAmount_ = amount > 1.0f ? 1.0f : amount;
}

void Image::setNativeSize() {
    if (sprite_)
        node().setSize(sprite_->nativeSize());
}

bool Image::mirroredX() const {
    return node().lossyScale().x < 0;
}
bool Image::mirroredY() const {
    return node().lossyScale().y < 0;
}

std::unique_ptr<Component> Image::clone() const {
    // The copy shares no node with the original, and a new field must be added here or clones will
    // have its default.
    auto c = std::make_unique<Image>();
    copyGraphicTo(*c);
    c->sprite_ = sprite_;
    c->type_ = type_;
    c->fillMethod_ = fillMethod_;
    c->fillAmount_ = fillAmount_;
    c->fillClockwise_ = fillClockwise_;
    c->fillOrigin_ = fillOrigin_;
    c->preserveAspect_ = preserveAspect_;
    return c;
}

}  // namespace engine
