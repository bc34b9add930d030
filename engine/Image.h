#pragma once

#include <memory>
#include <optional>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

// A sprite drawn in its node's rect, tinted by the colour. Filled images show only part of the
// sprite (a timer ring, a progress bar). A negative node scale mirrors the drawing.
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
    void setSprite(const Sprite* s) {
        if (s)
            sprite_ = *s;
        else
            sprite_.reset();
    }
    void setSprite(Sprite s) { sprite_ = std::move(s); }

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0 to 1; values outside are clamped (a NaN reads as 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    // Where filling starts: 0 left/bottom/top-of-circle, 1 right/top (per method).
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the node to the sprite's pixel size; nothing without a sprite.
    void setNativeSize();
    // True when the node's world scale flips the drawing on that axis.
    bool mirroredX() const;
    bool mirroredY() const;

    std::unique_ptr<Component> clone() const override;

  private:
    std::optional<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
};

}  // namespace engine
