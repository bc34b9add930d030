/*
 * Builds a tooltip bubble from a background, hidden texts and an arrow, then fills and lays it out
 * once its message is known. build makes the parts under the names that the component's fields
 * hold by default, and initTutorial finds them again by those names, apart from the background,
 * which it takes as the first child. The sums come from TutorialLayout, fed with the background as
 * it stands after growing. A built bubble shows no text until initTutorial has run.
 */
#include "shell/widgets/TutorialScript.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "shell/popups/WidgetBuilder.h"

namespace shell {
namespace {

constexpr engine::Color kBubble{1, 0.97f, 0.86f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Vec2 kBackgroundSize{300, 120};
constexpr int kArrowWidth = 40, kArrowLength = 60;

// The arrow's picture: a wedge pointing down, its wide end towards the bubble.
const engine::Sprite& arrowSprite() {
    // Made on the first call and then shared by all arrows. setSprite is given its address, so it
    // has to outlive the nodes, which static storage provides.
    static const engine::Sprite sprite = [] {
        constexpr int w = kArrowWidth, h = kArrowLength;
        auto t = std::make_shared<engine::Texture>();
        t->width = w;
        t->height = h;
        t->rgba.assign(std::size_t(w * h * 4), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Half the wedge's width in this row: 20 at y = 0, 10 at y = 30. Pixel centres are
                // at least 0.5 from the middle, so row 58 (0.67) keeps two pixels and row 59
                // (0.33) stays empty.
                const float half = (w / 2.0f) * static_cast<float>(h - y) / h;
                if (std::abs(static_cast<float>(x) + 0.5f - w / 2.0f) > half)
                    continue;
                uint8_t* p = &t->rgba[std::size_t((y * w + x) * 4)];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        return engine::Sprite::wholeTexture("tutorialArrow", std::move(t));
    }();
    return sprite;
}

engine::Text& hiddenText(engine::Node& bubble, const char* name, engine::Vec2 size, int fontSize) {
    engine::Text& text = WidgetBuilder::text(bubble, name, {0, 0}, size, fontSize);
    text.setColor(kInk);
    text.node().setActive(false);
    return text;
}

TutorialLayout::Box boxOf(const engine::Node& n) {
    const engine::Vec3 p = n.localPosition();
    const engine::Vec2 s = n.sizeDelta();
    return {p.x, p.y, s.x, s.y};
}

}  // namespace

// The background must be added first, because initTutorial takes child 0 for it.
TutorialScript& TutorialScript::build(engine::Node& parent) {
    engine::Node& bubble = parent.addChild("TutorialBubble");
    WidgetBuilder::image(bubble, "Background", {0, 0}, kBackgroundSize, kBubble).setRaycastTarget(false);
    hiddenText(bubble, "HeaderText", {280, 30}, 24).setBold(true);
    // Each info text fits the background of its size, with a margin.
    const std::array<std::pair<const char*, float>, 3> infos{
        {{"InfoText1", 1.0f}, {"InfoText2", 1.2f}, {"InfoText3", 1.4f}}};
    // These names and factors repeat those in TutorialLayout::sizing and have to change together
    // with them. For InfoText2 the text area is 300 * 1.2 - 30 = 330 by 120 * 1.2 - 40 = 104.
    for (const auto& [name, factor] : infos)
        hiddenText(bubble, name, {kBackgroundSize.x * factor - 30, kBackgroundSize.y * factor - 40}, 22);
    engine::Image& arrow =
        WidgetBuilder::image(bubble, "Arrow", {0, 0}, {kArrowWidth, kArrowLength}, kBubble);
    arrow.setSprite(&arrowSprite());
    arrow.setRaycastTarget(false);
    return bubble.addComponent<TutorialScript>();
}

TutorialScript& TutorialScript::addPotHint(engine::Node& layer) {
    TutorialScript& hint = build(layer);
    hint.node().setLocalPosition({200, 200, 0});
    hint.initTutorial(kPotHint, ArrowPointer::Left, ArrowPosition::Top, SIZE_LARGE);
    return hint;
}

void TutorialScript::initTutorial(const std::string& infoTextStr, ArrowPointer arrowPointer,
                                  ArrowPosition arrowPosition, int32_t size) {
    initTutorial("", infoTextStr, arrowPointer, arrowPosition, size);
}

// Meant to run once on a freshly built bubble: the size is multiplied, the arrow's turn added and
// the info text lowered from their present values, so a second call would build on the first. A
// bubble without children is left as it was.
void TutorialScript::initTutorial(const std::string& headerTextStr, const std::string& infoTextStr,
                                  ArrowPointer arrowPointer, ArrowPosition arrowPosition, int32_t size) {
    engine::Node* background = node().child(0);
    if (!background)
        return;
    // A size without a design keeps the background's size and whatever infoTextName already holds.
    if (const auto sizing = TutorialLayout::sizing(size)) {
        background->setSize(background->sizeDelta() * sizing->factor);
        infoTextName = std::string(sizing->infoTextName);
    }
    // Read after the growth, so header and arrow follow the new edges: the pot hint's 300 by 120
    // becomes 360 by 144, which puts its arrow at (-170, 22) around a centre of 0.
    const TutorialLayout::Box box = boxOf(*background);
    const bool withHeader = !headerTextStr.empty();
    auto show = [](engine::Node& n, const std::string& s) {
        if (auto* text = n.getComponent<engine::Text>())
            text->setText(s);
        n.setActive(true);
    };
    if (withHeader)
        if (engine::Node* header = node().find(headerTextName)) {
            show(*header, headerTextStr);
            engine::Vec3 p = header->localPosition();
            p.y = TutorialLayout::headerY(box, header->sizeDelta().y);
            header->setLocalPosition(p);
        }
    if (engine::Node* info = node().find(infoTextName)) {
        show(*info, infoTextStr);
        if (withHeader)
            info->setLocalPosition(info->localPosition() -
                                   engine::Vec3{0, TutorialLayout::kInfoDropUnderHeader, 0});
    }
    engine::Node* arrow = node().find(arrowName);
    if (!arrow)
        return;
    // In a bubble from build this is 5, after the background, the header and three info texts.
    arrowIndex = static_cast<int32_t>(arrow->siblingIndex());
    arrow->setLocalRotation(arrow->localRotation() + TutorialLayout::arrowTurn(arrowPointer));
    const TutorialLayout::Point at = TutorialLayout::arrowPosition(arrowPointer, arrowPosition, box);
    arrow->setLocalPosition({at.x, at.y, arrow->localPosition().z});
}

}  // namespace shell
