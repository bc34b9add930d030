/*
 * Drives pointer, key and text events through an Input and checks which node reacts. The tests
 * build small trees under one full-screen canvas, send events in design units, and read the
 * outcome from click counters, logs or the nodes' own state. Hit order, canvas groups and scroll
 * viewports decide who gets a press; the drag threshold then decides whether it ends as a click.
 * Key state is sampled per engine step, while text and focus changes show at once, without a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/PressHandler.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// Members are built in declaration order and destroyed in reverse: the engine needs the clock, and
// both the input and the canvas need the engine.
struct InputFixture : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    Input input{engine};
    Node& canvas = fullScreen(engine.createRoot("Canvas"));

    static Node& fullScreen(Node& n) {
        // Anchors at opposite corners with size zero make the node exactly as large as its parent.
        n.setAnchors({0, 0}, {1, 1});
        n.setSize({0, 0});
        return n;
    }
    static Node& box(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
        Node& n = parent.addChild(name);
        n.setLocalPosition({at.x, at.y, 0});
        n.setSize(size);
        // The image is what a touch can land on, so a box catches presses even before it gets a
        // button.
        n.addComponent<Image>();
        return n;
    }
    // A button that counts its clicks into the given counter.
    static Button& button(Node& n, int& clicks) {
        auto& b = n.addComponent<Button>();
        // The counter is captured by reference and must outlive any click on the button.
        b.clicked.connect([&clicks] { ++clicks; });
        return b;
    }
    // The pointer calls take screen pixels, so these helpers convert first and the tests can stay
    // in design units.
    void press(Vec2 design, int id = 0) { input.pointerDown(id, input.toScreen(design)); }
    void move(Vec2 design, int id = 0) { input.pointerMove(id, input.toScreen(design)); }
    void release(Vec2 design, int id = 0) { input.pointerUp(id, input.toScreen(design)); }
};

}  // namespace

TEST_F(InputFixture, PixelsMapToDesignUnitsAroundTheCentre) {
    // One pixel is two design units here. Pixels count down from the top left, design units up
    // from the centre: (160, 270) gives (160 - 320) * 2 = -320 and (180 - 270) * 2 = -180.
    input.setScreenSize({640, 360});  // half the design size
    struct Case {
        Vec2 pixels, design;
    } cases[] = {{{320, 180}, {0, 0}},
                 {{0, 0}, {-640, 360}},
                 {{640, 360}, {640, -360}},
                 {{160, 270}, {-320, -180}},
                 {{639, 1}, {638, 358}}};
    for (const auto& c : cases) {
        EXPECT_EQ(input.toDesign(c.pixels), c.design) << c.pixels.x << "," << c.pixels.y;
        EXPECT_EQ(input.toScreen(c.design), c.pixels);
    }
    // The event arrives in pixels but the position is read back in design units: (480 - 320) * 2 =
    // 320 and (180 - 90) * 2 = 180.
    input.pointerMove(0, {480, 90});
    EXPECT_EQ(input.pointerPosition(), (Vec2{320, 180}));
}

TEST_F(InputFixture, TopmostActiveNodeGetsThePress) {
    int under = 0, over = 0, child = 0;
    Node& a = box(canvas, "A", {0, 0}, {200, 200});
    Node& b = box(canvas, "B", {50, 0}, {200, 200});  // later sibling: drawn over A
    Node& c = box(a, "C", {-80, 0}, {40, 40});        // A's child: over A, under B
    button(a, under);
    button(b, over);
    button(c, child);

    // A covers x -100 to 100 and B covers -50 to 150, so 60 lies in both and the later sibling
    // must win.
    input.tap({60, 0});
    EXPECT_EQ(over, 1);
    input.tap({-80, 0});  // only A and its child here
    EXPECT_EQ(child, 1);
    input.tap({-95, 80});  // A alone
    EXPECT_EQ(under, 1);

    b.setActive(false);
    input.tap({60, 0});
    EXPECT_EQ(under, 2);
    b.setActive(true);
    // With neither an image to hit nor an enabled button, B is still active but the press falls
    // through to A.
    b.getComponent<Image>()->setRaycastTarget(false);
    b.getComponent<Button>()->setEnabled(false);
    input.tap({60, 0});
    EXPECT_EQ(under, 3);
    EXPECT_EQ(over, 1);

    // The total stays at three for A plus one each for B and C.
    input.tap({500, 300});  // nothing there
    EXPECT_EQ(under + over + child, 5);

    // A scaled, mirrored node is hit in its drawn rect.
    Node& m = box(canvas, "Mirrored", {400, 0}, {100, 50});
    // Scale -2 doubles the width to 200 and flips it, so the drawn rect runs from x 300 to 500 and
    // y -25 to 25. A hit test that took the negative width as it is would find nothing inside.
    m.setLocalScale({-2, 1, 1});
    int mirrored = 0;
    button(m, mirrored);
    input.tap({310, 0});
    input.tap({490, 20});
    input.tap({300, 30});  // above it
    EXPECT_EQ(mirrored, 2);
}

// A popup canvas kept across scenes stays above a scene loaded after it, for touches as for
// drawing.
TEST_F(InputFixture, ARootKeptAcrossScenesTakesTouchesOverALaterScene) {
    // The canvas was created first, so by creation order alone the later scene would be drawn over
    // it.
    canvas.keepAcrossScenes();
    int popup = 0, table = 0;
    button(box(canvas, "Ok", {0, 0}, {200, 100}), popup);
    Node& scene = fullScreen(engine.createRoot("Table"));
    button(box(scene, "Felt", {0, 0}, {1000, 600}), table);
    input.tap({0, 0});
    // This point is outside the 200 x 100 button but inside the 1000 x 600 one beneath.
    input.tap({400, 250});
    EXPECT_EQ(popup, 1) << "the kept canvas is on top";
    EXPECT_EQ(table, 1) << "the scene still takes touches the canvas leaves";
    const auto order = engine.drawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &scene);
    EXPECT_EQ(order[1], &canvas);
}

TEST_F(InputFixture, CanvasGroupsBlockOrPassTouches) {
    int clicks = 0;
    button(box(canvas, "Play", {0, 0}, {200, 100}), clicks);
    Node& overlay = fullScreen(canvas.addChild("Overlay"));
    overlay.addComponent<Image>();  // a full-screen shade over the button
    auto& group = overlay.addComponent<CanvasGroup>();

    input.tap({0, 0});
    EXPECT_EQ(clicks, 0) << "the shade catches the touch";
    EXPECT_EQ(input.hitTest({0, 0}), &overlay);

    // The shade's image is still there; the group's setting alone lets the touch pass.
    group.setBlocksTouches(false);
    input.tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a group that does not block lets it through";

    // A group that is not interactable keeps its buttons from reacting, and still blocks.
    overlay.setActive(false);
    Node& panel = canvas.addChild("Panel");
    panel.setSize({300, 300});
    auto& locked = panel.addComponent<CanvasGroup>();
    locked.setInteractable(false);
    int inner = 0;
    // Inner lies right over Play, so a press leaking through the locked panel would show up in
    // clicks.
    button(box(panel, "Inner", {0, 0}, {100, 100}), inner);
    input.tap({0, 0});
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(clicks, 1);
    locked.setInteractable(true);
    input.tap({0, 0});
    EXPECT_EQ(inner, 1);
}

TEST_F(InputFixture, DragStartsPastTheThresholdAndCancelsTheClick) {
    Node& card = box(canvas, "Card", {0, 0}, {100, 150});
    auto& h = card.addComponent<PressHandler>();
    std::vector<std::string> log;
    h.pressed.connect([&](const PointerEvent&) { log.push_back("down"); });
    h.released.connect([&](const PointerEvent&) { log.push_back("up"); });
    h.clicked.connect([&](const PointerEvent&) { log.push_back("click"); });
    h.dragStarted.connect([&](const PointerEvent&) { log.push_back("begin"); });
    h.dragged.connect(
        [&](const PointerEvent& e) { log.push_back("drag " + std::to_string(int(e.delta.x))); });
    h.dragEnded.connect(
        [&](const PointerEvent& e) { log.push_back("end " + std::to_string(int(e.position.x))); });
    input.setDragThreshold(12);

    press({0, 0});
    move({11, 0});  // under the threshold: still a press
    release({11, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));

    // Each drag reports the distance since the previous move, not since the press: 12 - 5 = 7,
    // then 40 - 12 = 28. The move to 5 logs nothing, and the release at 200 gives no further drag,
    // only "up" and then the end with its position. No click follows once a drag has begun.
    log.clear();
    press({0, 0});
    move({5, 0});
    move({12, 0});
    move({40, 0});  // outside the card: the drag goes on
    release({200, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 7", "drag 28", "up", "end 200"}));
}

TEST_F(InputFixture, ScrollListTakesDragsFromItsButtons) {
    Node& view = box(canvas, "View", {0, 0}, {300, 200});
    Node& content = view.addChild("Content");
    content.setSize({300, 600});
    auto& list = view.addComponent<ScrollList>();
    list.setContent(&content);
    int clicks = 0;
    button(box(content, "Row", {0, 0}, {300, 60}), clicks);

    input.tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The press lands on the row's button, yet the list above it in the tree takes over the drag.
    // The content follows the full 50 + 100 units, with nothing held back for the threshold.
    press({0, 0});
    move({0, 50});
    move({0, 150});
    release({0, 150});
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_EQ(content.localPosition().y, 150);
    // The position falls from 1 as the content moves up. The content overhangs the view by 600 -
    // 200 = 400, so 150 gives 0.625.
    EXPECT_FLOAT_EQ(list.verticalPosition(), 1.0f - 150.0f / 400.0f);
}

// What a scroll list's viewport does not show is not touched: a row scrolled out of it leaves a
// press to what lies under it there.
TEST_F(InputFixture, ARowOutsideTheScrollViewportTakesNoPress) {
    int under = 0, inside = 0, outside = 0;
    button(box(canvas, "Under", {0, -200}, {300, 100}), under);
    Node& view = box(canvas, "View", {0, 0}, {300, 200});
    Node& content = view.addChild("Content");
    content.setSize({300, 600});
    view.addComponent<ScrollList>().setContent(&content);
    button(box(content, "Shown", {0, 0}, {300, 60}), inside);
    // This row spans y -230 to -170, wholly below the viewport's edge at -100 and over the button
    // outside the list. Both rects contain the second tap, so only clipping can decide it.
    button(box(content, "ScrolledOut", {0, -200}, {300, 60}), outside);

    input.tap({0, 0});
    input.tap({0, -200});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0) << "the row below the viewport is not drawn there";
    EXPECT_EQ(under, 1) << "the press goes to what shows there";
}

TEST_F(InputFixture, SecondPointerIgnoredWithoutMultiTouch) {
    int left = 0, right = 0;
    button(box(canvas, "L", {-300, 0}, {100, 100}), left);
    button(box(canvas, "R", {300, 0}, {100, 100}), right);
    // The second pointer goes down and up while the first is still held. The first pass clicks
    // only the left button and the second pass clicks both, hence 2 and 1.
    for (bool multi : {false, true}) {
        input.setMultiTouch(multi);
        press({-300, 0}, 0);
        press({300, 0}, 1);
        release({300, 0}, 1);
        release({-300, 0}, 0);
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

namespace {
// Notes once per frame what the key queries answer during update. Its input must be set before the
// first step, because update uses the pointer unchecked.
struct KeyProbe : Component {
    Input* input = nullptr;
    std::vector<std::string> seen;
    void update(float) override {
        std::string s;
        if (input->keyDownThisFrame(Input::kBack))
            s += "down ";
        if (input->keyUpThisFrame(Input::kBack))
            s += "up ";
        if (input->keyHeld(Key::Escape))
            s += "held";
        seen.push_back(s);
    }
};
}  // namespace

TEST_F(InputFixture, KeysCountForTheNextFrame) {
    auto& probe = canvas.addComponent<KeyProbe>();
    probe.input = &input;
    std::vector<Key> pressed;
    input.keyPressed.connect([&](Key k) { pressed.push_back(k); });
    engine.step(0.016f);
    input.keyDown(Key::Escape);
    input.keyDown(Key::Escape);  // auto-repeat
    engine.step(0.016f);
    engine.step(0.016f);
    input.keyUp(Key::Escape);
    engine.step(0.016f);
    engine.step(0.016f);
    // One entry per step: the down and up marks last a single frame, while held stays until the
    // key is released. The repeated keyDown adds neither a second mark nor a second signal.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"", "down held", "held", "up ", ""}));
    EXPECT_EQ(pressed, std::vector<Key>{Key::Escape});
}

TEST_F(InputFixture, FocusedFieldTakesTypingUntilSubmitOrTapElsewhere) {
    Node& fieldNode = box(canvas, "Chat", {0, -200}, {400, 50});
    auto& field = fieldNode.addComponent<InputField>();
    auto& label = fieldNode.addChild("Label").addComponent<Text>();
    field.setTextComponent(&label);
    std::vector<std::string> submitted, ended;
    field.submitted.connect([&](const std::string& t) { submitted.push_back(t); });
    field.editEnded.connect([&](const std::string& t) { ended.push_back(t); });

    input.textInput("ignored");  // nothing focused yet
    input.tap({0, -200});
    ASSERT_TRUE(field.isFocused());
    input.textInput("hi there");
    input.keyDown(Key::Backspace);
    input.keyUp(Key::Backspace);
    EXPECT_EQ(field.text(), "hi ther");
    EXPECT_EQ(label.text(), "hi ther");
    // Enter both submits and ends the edit, so the text reaches both lists; the field keeps it for
    // the next edit.
    input.keyDown(Key::Enter);
    input.keyUp(Key::Enter);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"hi ther"});

    input.tap({0, -200});
    input.textInput("!");
    // Tapping away ends the edit, and the "?" typed afterwards goes nowhere.
    input.tap({0, 200});  // elsewhere
    EXPECT_FALSE(field.isFocused());
    input.textInput("?");
    EXPECT_EQ(field.text(), "hi ther!");
    EXPECT_EQ(ended, (std::vector<std::string>{"hi ther", "hi ther!"}));

    input.tap({0, -200});
    fieldNode.setActive(false);  // a hidden field lets go of the focus
    EXPECT_EQ(input.focused(), nullptr);
}

TEST_F(InputFixture, AFieldOutlivesTheInputThatFocusedIt) {
    Node& fieldNode = box(canvas, "Name", {0, 0}, {200, 50});
    auto& field = fieldNode.addComponent<InputField>();
    {
        // A second Input on the same engine takes the focus and is destroyed at the end of this
        // block, while the field lives on. Its going must also clear the field's focused state.
        Input shortLived(engine);
        shortLived.tap({0, 0});
        ASSERT_TRUE(field.isFocused());
    }
    EXPECT_FALSE(field.isFocused());
    fieldNode.setActive(false);  // must not reach the gone Input
    fieldNode.setActive(true);
    // Typing straight into the field works without focus or an Input.
    field.typeText("x");
    EXPECT_EQ(field.text(), "x");
}
