/*
 * Turns eased progress into writes on one property of a node, colour, alpha or plain value. The
 * factories at the end build a concrete driver behind the TweenDriver interface; capture then
 * records the start, and apply works from that start and t rather than from the previous frame, so
 * time can jump or run backwards. capture has to come before apply, or the start is still its
 * default. Drivers with a Lifeline don't test it in capture or apply, so the caller must ask alive
 * first.
 */
#include "engine/TweenDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/AlphaTarget.h"
#include "engine/ColorTarget.h"
#include "engine/Lifeline.h"
#include "engine/Node.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float snapTo(float v, bool snap) {
    return snap ? std::round(v) : v;
}
Vec3 snapTo(Vec3 v, bool snap) {
    return snap ? Vec3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

Vec3 pick(Vec3 current, Vec3 value, unsigned axes) {
    return {axes & kAxisX ? value.x : current.x, axes & kAxisY ? value.y : current.y,
            axes & kAxisZ ? value.z : current.z};
}

// Shared base of the node drivers: position and setPosition choose world or local space by one
// flag, so that start and target are measured in the same space.
class NodeDriver : public TweenDriver {
  public:
    NodeDriver(Node& node, bool world) : node_(&node), life_(&node), world_(world) {}
    bool alive() const override { return life_.alive(); }

  protected:
    Vec3 position() const { return world_ ? node_->position() : node_->localPosition(); }
    void setPosition(Vec3 p) const {
        if (world_)
            node_->setPosition(p);
        else
            node_->setLocalPosition(p);
    }
    Node& node() const { return *node_; }
    bool world() const { return world_; }

  private:
    Node* node_;  // used only while life_ says it is there
    Lifeline life_;
    bool world_;
};

class MoveDriver final : public NodeDriver {
  public:
    MoveDriver(Node& node, Vec3 to, unsigned axes, bool world)
        : NodeDriver(node, world), to_(to), axes_(axes) {}
    void capture() override { from_ = position(); }
    void apply(float t, bool snap) override {
        // Read again on each apply, so two moves on different axes can run on the same node
        // without undoing each other.
        const Vec3 now = position();
        setPosition(pick(now, snapTo(lerp(from_, to_, t), snap), axes_));
    }

  private:
    Vec3 from_{}, to_;
    unsigned axes_;
};

class JumpDriver final : public NodeDriver {
  public:
    JumpDriver(Node& node, Vec3 to, float height, int jumps, bool world)
        : NodeDriver(node, world), to_(to), height_(height), jumps_(std::max(jumps, 1)) {}
    void capture() override { from_ = position(); }
    void apply(float t, bool snap) override {
        Vec3 p = lerp(from_, to_, t);
        // One parabola per jump, rising to the height halfway through it.
        const float u = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps_);
        // s is the fraction of the current jump, and 4s(1-s) is 0 at its ends and 1 in the middle.
        // With two jumps, t = 0.25 gives u = 0.5 and the full height, while t = 0.5 gives u = 1, s
        // = 0 and no lift. As u is clamped, an ease that overshoots adds no extra hop.
        const float s = u - std::floor(u);
        if (u < static_cast<float>(jumps_))
            p.y += height_ * 4.0f * s * (1.0f - s);
        setPosition(snapTo(p, snap));
    }

  private:
    Vec3 from_{}, to_;
    float height_;
    int jumps_;
};

class PathDriver final : public NodeDriver {
  public:
    // At least one sample per segment is needed, since capture and apply divide by the resolution.
    PathDriver(Node& node, std::vector<Vec3> points, bool world, int resolution)
        : NodeDriver(node, world), points_(std::move(points)), resolution_(std::clamp(resolution, 1, 100)) {}

    void capture() override {
        // assign drops the previous curve, so capturing again starts afresh from the current
        // position. With n points there are n segments and n * resolution_ + 1 lengths, the first
        // being 0.
        curve_.assign(1, position());
        curve_.insert(curve_.end(), points_.begin(), points_.end());
        // Cumulative length at every sample, so that progress maps to distance travelled.
        lengths_.assign(1, 0.0f);
        Vec3 prev = curve_.front();
        for (std::size_t seg = 0; seg + 1 < curve_.size(); ++seg)
            for (int i = 1; i <= resolution_; ++i) {
                const Vec3 p = at(seg, static_cast<float>(i) / static_cast<float>(resolution_));
                const Vec3 d = p - prev;
                lengths_.push_back(lengths_.back() + std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
                prev = p;
            }
    }

    void apply(float t, bool snap) override {
        // No points, no capture yet, or all points at the start: there is no distance to travel
        // and the node is left where it is.
        if (curve_.size() < 2 || lengths_.empty() || lengths_.back() <= 0)
            return;
        const float want = std::clamp(t, 0.0f, 1.0f) * lengths_.back();
        // The search skips entry 0, so sample - 1 is a valid index even when want is 0.
        auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), want);
        if (it == lengths_.end())
            --it;
        const auto sample = static_cast<std::size_t>(it - lengths_.begin());  // 1-based sample
        const float a = lengths_[sample - 1], b = lengths_[sample];
        const float within = b > a ? (want - a) / (b - a) : 0.0f;
        // Converts the sample back to a segment and a place in it. With resolution 2, lengths 0,
        // 1, 2, 4, 6 and t = 0.5, want is 3, sample 3 and within 0.5; that gives seg 1, step 0 and
        // u = 0.25.
        const std::size_t seg = (sample - 1) / static_cast<std::size_t>(resolution_);
        const float step = static_cast<float>((sample - 1) % static_cast<std::size_t>(resolution_));
        setPosition(snapTo(at(seg, (step + within) / static_cast<float>(resolution_)), snap));
    }

  private:
    // Point at u (0..1) on segment seg, the end points doubled as their own neighbours.
    Vec3 at(std::size_t seg, float u) const {
        const std::size_t last = curve_.size() - 1;
        const Vec3 p0 = curve_[seg == 0 ? 0 : seg - 1];
        const Vec3 p1 = curve_[seg];
        const Vec3 p2 = curve_[std::min(seg + 1, last)];
        const Vec3 p3 = curve_[std::min(seg + 2, last)];
        const float u2 = u * u, u3 = u2 * u;
        // Gives b at u = 0 and c at u = 1, so the curve passes through its points; a and d only
        // shape the bend between them.
        auto axis = [&](float a, float b, float c, float d) {
            return 0.5f *
                   (2 * b + (c - a) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (3 * b - a - 3 * c + d) * u3);
        };
        return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
    }

    std::vector<Vec3> points_;  // as asked, without the start
    int resolution_;
    std::vector<Vec3> curve_;  // the start, then the points
    std::vector<float> lengths_;
};

class ScaleDriver final : public NodeDriver {
  public:
    ScaleDriver(Node& node, Vec3 to, unsigned axes) : NodeDriver(node, false), to_(to), axes_(axes) {}
    void capture() override { from_ = node().localScale(); }
    void apply(float t, bool snap) override {
        node().setLocalScale(pick(node().localScale(), snapTo(lerp(from_, to_, t), snap), axes_));
    }

  private:
    Vec3 from_{}, to_;
    unsigned axes_;
};

class RotateDriver final : public NodeDriver {
  public:
    RotateDriver(Node& node, float degrees, RotateMode mode, bool world)
        : NodeDriver(node, world), to_(degrees), mode_(mode) {}
    void capture() override {
        from_ = angle();
        delta_ = to_ - from_;
        if (mode_ == RotateMode::Shortest) {
            // fmod leaves a value between -360 and 360, so one correction by a full turn is
            // enough. From 350 to 10 the difference is -340, which becomes a turn of +20.
            delta_ = std::fmod(delta_, 360.0f);
            if (delta_ > 180.0f)
                delta_ -= 360.0f;
            if (delta_ < -180.0f)
                delta_ += 360.0f;
        }
    }
    // The end writes to_ itself: in the turn from 350 to 10, from_ + delta_ would leave 370. It
    // also avoids rounding error in the final angle.
    void apply(float t, bool snap) override { setAngle(snapTo(t == 1.0f ? to_ : from_ + delta_ * t, snap)); }

  private:
    float angle() const { return world() ? node().rotation() : node().localRotation(); }
    void setAngle(float a) const {
        const Node* parent = node().parent();
        // The parent's rotation is taken off at each apply, so a world angle holds even while the
        // parent turns.
        node().setLocalRotation(world() && parent ? a - parent->rotation() : a);
    }

    float from_ = 0, delta_ = 0, to_;
    RotateMode mode_;
};

// The whole shake is drawn from rng in the constructor, so replaying the tween traces the same
// offsets; only the origin is read in capture.
class ShakeDriver final : public NodeDriver {
  public:
    ShakeDriver(Node& node, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                std::mt19937& rng)
        : NodeDriver(node, false) {
        // Ten changes per second over 0.5 seconds give 5 turns. The minimum of 2 leaves one
        // displaced point between the zero offsets at both ends.
        const int turns = std::clamp(static_cast<int>(std::lround(std::max(vibrato, 1) * seconds)), 2, 10000);
        randomness = std::clamp(randomness, 0.0f, 180.0f);
        std::uniform_real_distribution<float> start(0.0f, 360.0f), bend(-randomness, randomness);
        float angle = start(rng);
        offsets_.push_back({});
        for (int i = 1; i < turns; ++i) {
            if (i > 1)
                angle += 180.0f + (randomness > 0 ? bend(rng) : 0.0f);
            // With 5 turns the fading strengths are 4/5, 3/5, 2/5 and 1/5, leading into the
            // closing zero offset.
            const float amp = fadeOut ? static_cast<float>(turns - i) / static_cast<float>(turns) : 1.0f;
            const float r = angle * kPi / 180.0f;
            offsets_.push_back({std::cos(r) * strength.x * amp, std::sin(r) * strength.y * amp,
                                (i & 1 ? 1.0f : -1.0f) * strength.z * amp});
        }
        offsets_.push_back({});
    }
    void capture() override { origin_ = node().localPosition(); }
    void apply(float t, bool snap) override {
        const auto segments = static_cast<float>(offsets_.size() - 1);
        const float u = std::clamp(t, 0.0f, 1.0f) * segments;
        // Capped so that k + 1 stays a valid index: with 6 offsets, t = 1 gives u = 5 and k = 4,
        // and the fraction of 1 lands on the last offset.
        const auto k = std::min(static_cast<std::size_t>(u), offsets_.size() - 2);
        const Vec3 off = lerp(offsets_[k], offsets_[k + 1], u - static_cast<float>(k));
        node().setLocalPosition(snapTo(origin_ + off, snap));
    }

  private:
    Vec3 origin_{};
    std::vector<Vec3> offsets_;
};

class ColorDriver final : public TweenDriver {
  public:
    ColorDriver(ColorTarget& target, Color to, bool alphaOnly)
        : target_(target), life_(&target), to_(to), alphaOnly_(alphaOnly) {}
    bool alive() const override { return life_.alive(); }
    void capture() override { from_ = target_.tweenColor(); }
    void apply(float t, bool) override {
        Color c = lerp(from_, to_, t);
        if (alphaOnly_) {
            const float a = c.a;
            // Takes the colour as it is now and replaces its alpha, so changes made to the other
            // channels during a fade survive.
            c = target_.tweenColor();
            c.a = a;
        }
        target_.setTweenColor(c);
    }

  private:
    ColorTarget& target_;
    Lifeline life_;
    Color from_{}, to_;
    bool alphaOnly_;
};

class AlphaDriver final : public TweenDriver {
  public:
    AlphaDriver(AlphaTarget& target, float to) : target_(target), life_(&target), to_(to) {}
    bool alive() const override { return life_.alive(); }
    void capture() override { from_ = target_.tweenAlpha(); }
    void apply(float t, bool) override { target_.setTweenAlpha(lerp(from_, to_, t)); }

  private:
    AlphaTarget& target_;
    Lifeline life_;
    float from_ = 0, to_;
};

// Has no Lifeline and keeps the default alive, so whatever the two functions refer to must outlast
// the driver's use. Without a getter the start is 0; without a setter apply does nothing.
class ValueDriver final : public TweenDriver {
  public:
    ValueDriver(std::function<float()> get, std::function<void(float)> set, float to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void capture() override { from_ = get_ ? get_() : 0.0f; }
    void apply(float t, bool snap) override {
        if (set_)
            set_(snapTo(lerp(from_, to_, t), snap));
    }

  private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    float from_ = 0, to_;
};

}  // namespace

std::unique_ptr<TweenDriver> makeMoveDriver(Node& node, Vec3 to, unsigned axes, bool world) {
    return std::make_unique<MoveDriver>(node, to, axes, world);
}
std::unique_ptr<TweenDriver> makeJumpDriver(Node& node, Vec3 to, float height, int jumps, bool world) {
    return std::make_unique<JumpDriver>(node, to, height, jumps, world);
}
std::unique_ptr<TweenDriver> makePathDriver(Node& node, std::vector<Vec3> points, bool world,
                                            int resolution) {
    return std::make_unique<PathDriver>(node, std::move(points), world, resolution);
}
std::unique_ptr<TweenDriver> makeScaleDriver(Node& node, Vec3 to, unsigned axes) {
    return std::make_unique<ScaleDriver>(node, to, axes);
}
std::unique_ptr<TweenDriver> makeRotateDriver(Node& node, float degrees, RotateMode mode, bool world) {
    return std::make_unique<RotateDriver>(node, degrees, mode, world);
}
std::unique_ptr<TweenDriver> makeShakeDriver(Node& node, float seconds, Vec3 strength, int vibrato,
                                             float randomness, bool fadeOut, std::mt19937& rng) {
    return std::make_unique<ShakeDriver>(node, seconds, strength, vibrato, randomness, fadeOut, rng);
}
std::unique_ptr<TweenDriver> makeColorDriver(ColorTarget& target, Color to) {
    return std::make_unique<ColorDriver>(target, to, false);
}
std::unique_ptr<TweenDriver> makeColorAlphaDriver(ColorTarget& target, float alpha) {
    // The three zeros are placeholders: in alpha-only mode just the alpha of the interpolated
    // colour is written.
    return std::make_unique<ColorDriver>(target, Color{0, 0, 0, alpha}, true);
}
std::unique_ptr<TweenDriver> makeAlphaDriver(AlphaTarget& target, float alpha) {
    return std::make_unique<AlphaDriver>(target, alpha);
}
std::unique_ptr<TweenDriver> makeValueDriver(std::function<float()> get, std::function<void(float)> set,
                                             float to) {
    return std::make_unique<ValueDriver>(std::move(get), std::move(set), to);
}

}  // namespace engine
