#include "table/widgets/ShapeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace table {
namespace {

constexpr float kPi = 3.14159265f;
// Samples per pixel side, for soft edges.
constexpr int kSamples = 4;

// A white picture whose alpha is the share of each pixel that `inside` covers, times its weight.
// `inside` is called directly, not through std::function: it runs for every sample of every
// pixel, and unoptimised (the sanitized builds) each layer of a call costs.
template <typename Inside>
engine::Sprite draw(const std::string& name, int w, int h, const Inside& inside) {
    auto t = std::make_shared<engine::Texture>();
    t->width = w;
    t->height = h;
    t->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cover = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    cover += inside(static_cast<float>(x) + (sx + 0.5f) / kSamples,
                                    static_cast<float>(y) + (sy + 0.5f) / kSamples);
            cover /= kSamples * kSamples;
            t->rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
        }
    return engine::Sprite::wholeTexture(name, std::move(t));
}

// A square picture round its middle, `shape` given the distance from the middle (1 at the middle
// of each edge, nothing drawn beyond) and the angle.
template <typename Shape>
engine::Sprite drawRound(const std::string& name, int size, const Shape& shape) {
    const float half = static_cast<float>(size) / 2.0f;
    return draw(name, size, size, [half, &shape](float x, float y) {
        const float d = std::hypot(x - half, y - half) / half;
        return d > 1 ? 0.0f : shape(d, std::atan2(y - half, x - half));
    });
}

// Inside a rounded rectangle centred on (cx, cy) with half sizes hx, hy and corner radius r.
bool inRoundedRect(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float dx = std::max(std::fabs(x - cx) - (hx - r), 0.0f);
    const float dy = std::max(std::fabs(y - cy) - (hy - r), 0.0f);
    return std::fabs(x - cx) <= hx && std::fabs(y - cy) <= hy && dx * dx + dy * dy <= r * r;
}

// Inside a horn along the curve from p0 bent towards p1 to p2, as thick as r0 at p0 narrowing
// to r1 at p2.
bool inHorn(float x, float y, std::array<float, 2> p0, std::array<float, 2> p1, std::array<float, 2> p2,
            float r0, float r1) {
    constexpr int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps, u = 1 - t;
        const float cx = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0];
        const float cy = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1];
        const float r = r0 + (r1 - r0) * t;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
            return true;
    }
    return false;
}

struct Corner {
    float x, y;
};

// The corners of a star of `points` points round (cx, cy), outer radius r and inner radius
// r * inner, its first point straight up (y runs down). Worked out once a star, not per sample.
std::vector<Corner> starCorners(float cx, float cy, float r, int points, float inner) {
    std::vector<Corner> corners;
    for (int k = 0; k < 2 * points; ++k) {
        const float a = kPi * static_cast<float>(k) / static_cast<float>(points);
        const float d = k % 2 ? r * inner : r;
        corners.push_back({cx + d * std::sin(a), cy - d * std::cos(a)});
    }
    return corners;
}

// Inside the outline through `corners`: the even-odd test. Plain loads only, as the drawing runs
// it for every sample of every pixel, unoptimised in the sanitized builds too.
bool inOutline(float x, float y, const std::vector<Corner>& corners) {
    const Corner* c = corners.data();
    const std::size_t n = corners.size();
    bool in = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((c[i].y > y) != (c[j].y > y) && x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    }
    return in;
}

}  // namespace

const engine::Sprite& ShapeArt::turnRing() {
    static const engine::Sprite sprite = [] {
        constexpr int s = kTurnRingSize;
        constexpr float half = s / 2.0f, thick = kTurnRingBand, radius = 16;
        return draw("TurnRing", s, s, [](float x, float y) {
            return inRoundedRect(x, y, half, half, half, half, radius) &&
                           !inRoundedRect(x, y, half, half, half - thick, half - thick, radius - thick)
                       ? 1.0f
                       : 0.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::winnerStars() {
    static const engine::Sprite sprite = [] {
        constexpr int w = 150, h = 150;
        // Along the top edge, over the picture's frame like a crown.
        const auto middle = starCorners(75, 21, 20, 5, 0.45f);
        const auto left = starCorners(37, 29, 14, 5, 0.45f);
        const auto right = starCorners(113, 29, 14, 5, 0.45f);
        return draw("WinnerStars", w, h, [&](float x, float y) {
            return inOutline(x, y, middle) || inOutline(x, y, left) || inOutline(x, y, right) ? 1.0f : 0.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::sparkle() {
    static const engine::Sprite sprite = [] {
        constexpr int s = 150;
        const auto star = starCorners(75, 75, 70, 4, 0.18f);
        return draw("Sparkle", s, s, [&](float x, float y) { return inOutline(x, y, star) ? 1.0f : 0.0f; });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::jesterCap() {
    static const engine::Sprite sprite = [] {
        constexpr int s = 96;
        return draw("JesterCap", s, s, [](float x, float y) {
            const auto bell = [x, y](float cx, float cy) { return std::hypot(x - cx, y - cy) <= 9.5f; };
            // The outer horns droop to the sides, bells hanging: a cap, where upright points
            // would read as a king's crown.
            const bool horns = inHorn(x, y, {38, 72}, {10, 2}, {12, 50}, 12, 3.5f) ||
                               inHorn(x, y, {58, 72}, {86, 2}, {84, 50}, 12, 3.5f) ||
                               inHorn(x, y, {48, 74}, {44, 36}, {56, 18}, 12, 4.5f);
            const bool band = std::fabs(x - 48) <= 30 && std::fabs(y - 82) <= 9;
            return band || horns || bell(12, 59) || bell(84, 59) || bell(58, 11) ? 1.0f : 0.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::spark() {
    static const engine::Sprite sprite = [] {
        return drawRound("Spark", 32, [](float d, float) {
            // A solid core in a glow that falls off smoothly.
            return d < 0.3f ? 1.0f : (1 - d) * (1 - d) * 2.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::glow() {
    static const engine::Sprite sprite = [] {
        return drawRound("Glow", 64,
                         [](float d, float) { return d < 0.7f ? 1.0f : std::max(0.0f, (1 - d) / 0.3f); });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::busyRing() {
    static const engine::Sprite sprite = [] {
        return drawRound("BusyRing", 64, [](float d, float a) {
            // A quarter of the ring left open, so that its turning shows.
            return d > 0.68f && a > -kPi / 2 ? 1.0f : 0.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::burst() {
    static const engine::Sprite sprite = [] {
        return drawRound("Burst", 128, [](float d, float a) {
            // The star's edge at this angle: long and short points in turn, a round heart.
            const float spike = std::pow(std::fabs(std::cos(a * 8)), 3.0f);
            const float longOnes = std::cos(a * 8) > 0 ? 1.0f : 0.7f;
            const float edge = 0.35f + 0.65f * spike * longOnes;
            return d < edge ? 1.0f - 0.4f * d : 0.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::edgeGlow() {
    static const engine::Sprite sprite = [] {
        constexpr int w = 240, h = 160;
        constexpr float inset = 16, radius = 18, spread = 7;
        return draw("EdgeGlow", w, h, [](float x, float y) {
            // The distance from the frame's line, inside or out.
            const float qx = std::fabs(x - w / 2.0f) - (w / 2.0f - inset - radius);
            const float qy = std::fabs(y - h / 2.0f) - (h / 2.0f - inset - radius);
            const float outside =
                std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
            const float d = std::fabs(outside + std::min(std::max(qx, qy), 0.0f) - radius);
            return std::exp(-(d / spread) * (d / spread));
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::rays() {
    static const engine::Sprite sprite = [] {
        constexpr int s = 192;
        constexpr float half = s / 2.0f;
        return draw("Rays", s, s, [](float x, float y) {
            const float dx = x - half, dy = y - half;
            const float dist = std::sqrt(dx * dx + dy * dy) / half;
            if (dist > 1)
                return 0.0f;
            // Twelve rays, each a wedge that narrows and fades outwards.
            const float a = std::atan2(dy, dx);
            const float wave = std::cos(a * 12);
            return wave > 0.55f ? (1 - dist) * (0.4f + 0.6f * (1 - dist)) : 0.0f;
        });
    }();
    return sprite;
}

namespace {

// The upright picture turned counter-clockwise by `degrees`, to the nearest of the steps over the
// period after which it looks the same again; each step drawn once, into `turned`.
const engine::Sprite& turnedStep(const engine::Sprite& upright, float period,
                                 std::array<engine::Sprite, ShapeArt::kRaySteps>& turned, float degrees) {
    constexpr long kSteps = ShapeArt::kRaySteps;
    const float steps = std::fmod(degrees, period) / period * kSteps;
    const long nearest = std::isfinite(steps) ? std::lround(steps) : 0;
    const auto step = static_cast<std::size_t>(((nearest % kSteps) + kSteps) % kSteps);
    engine::Sprite& sprite = turned[step];
    if (sprite.texture)
        return sprite;
    if (step == 0)
        return sprite = upright;
    // Each pixel's alpha read from the upright picture where the turn brings it from, between the
    // four nearest pixels.
    const engine::Texture& from = *upright.texture;
    const int s = from.width;
    const float c = static_cast<float>(s) / 2.0f;
    const float r = static_cast<float>(step) * (period / kSteps) * kPi / 180;
    const float cs = std::cos(r), sn = std::sin(r);
    auto alpha = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= s || y >= s)
            return 0;
        return from.rgba[static_cast<std::size_t>((y * s + x) * 4 + 3)];
    };
    auto t = std::make_shared<engine::Texture>();
    t->width = s;
    t->height = s;
    t->rgba.assign(from.rgba.size(), 255);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Local y grows upwards while rows grow downwards.
            const float qx = static_cast<float>(x) + 0.5f - c, qy = c - static_cast<float>(y) - 0.5f;
            const float u = c + cs * qx + sn * qy - 0.5f, v = c + sn * qx - cs * qy - 0.5f;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
            const float a = (alpha(x0, y0) * (1 - fx) + alpha(x0 + 1, y0) * fx) * (1 - fy) +
                            (alpha(x0, y0 + 1) * (1 - fx) + alpha(x0 + 1, y0 + 1) * fx) * fy;
            t->rgba[static_cast<std::size_t>((y * s + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 255.0f)));
        }
    return sprite = engine::Sprite::wholeTexture(upright.name + std::to_string(step), std::move(t));
}

}  // namespace

const engine::Sprite& ShapeArt::turnedRays(float degrees) {
    static std::array<engine::Sprite, kRaySteps> turned;
    return turnedStep(rays(), 30, turned, degrees);
}

const engine::Sprite& ShapeArt::turnedBurst(float degrees) {
    static std::array<engine::Sprite, kRaySteps> turned;
    return turnedStep(burst(), 45, turned, degrees);
}

const engine::Sprite& ShapeArt::signalBars(int lit) {
    static const std::array<engine::Sprite, 4> sprites = [] {
        std::array<engine::Sprite, 4> all;
        constexpr int s = 36;
        for (int n = 1; n <= 4; ++n)
            all[static_cast<std::size_t>(n - 1)] =
                draw("SignalBars" + std::to_string(n), s, s, [n](float x, float y) {
                    // Bars 6 wide with 3 between, from a third of the height to the whole.
                    for (int bar = 0; bar < 4; ++bar) {
                        const float left = 3 + bar * 8.0f, top = s - 4 - (bar + 1) * 7.5f;
                        if (inRoundedRect(x, y, left + 3, (top + s - 3) / 2, 3, (s - 3 - top) / 2, 1.5f))
                            return bar < n ? 1.0f : 0.3f;
                    }
                    return 0.0f;
                });
        return all;
    }();
    return sprites[static_cast<std::size_t>(std::clamp(lit, 1, 4) - 1)];
}

const engine::Sprite& ShapeArt::downArrow() {
    static const engine::Sprite sprite = [] {
        constexpr int s = 40;
        return draw("DownArrow", s, s, [](float x, float y) {
            const float dx = std::fabs(x - s / 2.0f);
            const bool shaft = dx <= 7 && y >= 2 && y <= 18;
            const bool head = y >= 16 && y <= 38 && dx <= 18 * (38 - y) / 22;
            return shaft || head ? 1.0f : 0.0f;
        });
    }();
    return sprite;
}

const engine::Sprite& ShapeArt::exitArrow() {
    static const engine::Sprite sprite = [] {
        constexpr int s = 40;
        return draw("ExitArrow", s, s, [](float x, float y) {
            // The frame, open on its left side where the arrow leaves it.
            const bool frame = inRoundedRect(x, y, 27, 20, 10, 16, 3) &&
                               !inRoundedRect(x, y, 27, 20, 6, 12, 1) && !(x < 22 && y > 12 && y < 28);
            const bool shaft = x >= 10 && x <= 28 && std::fabs(y - 20) <= 3.5f;
            const bool head = x >= 2 && x <= 14 && std::fabs(y - 20) <= (x - 2) * 11 / 12;
            return frame || shaft || head ? 1.0f : 0.0f;
        });
    }();
    return sprite;
}

}  // namespace table
