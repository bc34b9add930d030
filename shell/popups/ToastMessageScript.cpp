#include "shell/popups/ToastMessageScript.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"

namespace shell {

namespace {

// Narrower than this the words come smaller, so a message still fits the strip in few lines.
constexpr float kSmallTextBelow = 280;
constexpr int kTextSize = 24, kSmallTextSize = 20;
// The text's room inside the strip on either side.
constexpr float kTextInset = 12;

struct Span {
    float left, right;
};

// Where the node's rect falls in the canvas's units, left to right and bottom to top.
std::pair<Span, Span> extentIn(const engine::Node& canvas, const engine::Node& n) {
    const engine::Vec2 s = n.rectSize();
    const engine::Vec2 p = n.pivot();
    const float x0 = -p.x * s.x, y0 = -p.y * s.y;
    Span x{1e9f, -1e9f}, y{1e9f, -1e9f};
    for (const engine::Vec2 corner : {engine::Vec2{x0, y0}, engine::Vec2{x0 + s.x, y0},
                                      engine::Vec2{x0, y0 + s.y}, engine::Vec2{x0 + s.x, y0 + s.y}}) {
        const engine::Vec2 at = canvas.inverseTransformPoint(n.transformPoint(corner));
        x = {std::min(x.left, at.x), std::max(x.right, at.x)};
        y = {std::min(y.left, at.y), std::max(y.right, at.y)};
    }
    return {x, y};
}

}  // namespace

ToastMessageScript& ToastMessageScript::build(engine::Node& canvas) {
    engine::Node& toast = canvas.addChild("Toast");
    toast.setSize(kSize);
    toast.setLocalPosition({0, canvas.rectSize().y / 2 - kBandHeight / 2, 0});
    // Opaque and lighter than the headers, so the strip reads over a dark header as over the felt.
    auto& background = toast.addComponent<engine::Image>();
    background.setColor(kColor);
    background.setRaycastTarget(false);
    engine::Node& textNode = toast.addChild("ToastText");
    textNode.setAnchors({0, 0}, {1, 1});
    textNode.setSize({-2 * kTextInset, 0});
    auto& text = textNode.addComponent<engine::Text>();
    text.setFontSize(kTextSize);
    text.setColor({1, 1, 1, 1});
    text.setRaycastTarget(false);
    auto& script = toast.addComponent<ToastMessageScript>(text);
    toast.setActive(false);
    return script;
}

void ToastMessageScript::keepClearOf(engine::Node& layer) {
    std::erase_if(clearOf_, [&layer](const engine::Ref<engine::Node>& n) { return !n || n.get() == &layer; });
    clearOf_.emplace_back(&layer);
}

void ToastMessageScript::show(const std::string& message) {
    if (engine::Text* text = text_.get())
        text->setText(message);
    node().setAsLastSibling();
    node().setActive(true);
    place();
    // Bound to the canvas, which stays active: the toast's own node goes inactive when it hides.
    engine::Node* canvas = node().parent();
    const engine::Object& owner = canvas ? static_cast<const engine::Object&>(*canvas) : *this;
    engine().scheduler().cancel(owner, CLASSNAME);
    engine::Ref<engine::Node> self(&node());
    engine().scheduler().invoke(owner, CLASSNAME, kShowSeconds, [self] {
        if (engine::Node* toast = self.get())
            toast->setActive(false);
    });
}

void ToastMessageScript::lateUpdate(float) {
    place();
}

void ToastMessageScript::place() {
    const engine::Node* canvas = node().parent();
    if (!canvas)
        return;
    const engine::Vec2 screen = canvas->rectSize();
    const float top = screen.y / 2, bandBottom = top - kBandHeight;
    // What the band holds, as stretches along x: a widget's picture, or, for a node without one
    // or one that spans the window (a layer, a table header's strip), the widgets on it.
    std::vector<Span> taken;
    const auto take = [&](const engine::Node& n, const auto& self) -> void {
        const engine::Graphic* picture = n.getComponent<engine::Graphic>();
        if (picture && picture->color().a > 0 && n.rectSize().x < screen.x) {
            const auto [x, y] = extentIn(*canvas, n);
            if (y.right > bandBottom && y.left < top && x.right > x.left)
                taken.push_back({x.left - kGap, x.right + kGap});
            return;
        }
        for (std::size_t i = 0; i < n.childCount(); ++i)
            if (const engine::Node* child = n.child(i); child->activeInHierarchy())
                self(*child, self);
    };
    std::erase_if(clearOf_, [](const engine::Ref<engine::Node>& n) { return !n; });
    for (const engine::Ref<engine::Node>& layer : clearOf_)
        if (layer->activeInHierarchy())
            take(*layer, take);
    std::sort(taken.begin(), taken.end(), [](Span a, Span b) { return a.left < b.left; });
    // The widest free stretch, the window's edges kept as the widgets' are.
    Span best{0, 0}, free{-screen.x / 2 + kGap, 0};
    for (const Span& t : taken) {
        if (t.left - free.left > best.right - best.left)
            best = {free.left, t.left};
        free.left = std::max(free.left, t.right);
    }
    if (screen.x / 2 - kGap - free.left > best.right - best.left)
        best = {free.left, screen.x / 2 - kGap};
    const float width = std::clamp(best.right - best.left, 0.0f, kSize.x);
    node().setSize({width, kSize.y});
    node().setLocalPosition({(best.left + best.right) / 2, top - kBandHeight / 2, 0});
    if (engine::Text* text = text_.get())
        text->setFontSize(width < kSmallTextBelow ? kSmallTextSize : kTextSize);
}

std::string ToastMessageScript::message() const {
    const engine::Text* text = text_.get();
    return text ? text->text() : std::string();
}

void ToastMessageScript::onDestroy() {
    if (instance_.get() == this)
        instance_.reset();
}

}  // namespace shell
