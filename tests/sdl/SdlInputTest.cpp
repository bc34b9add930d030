/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches the engine's buttons, drag
 * targets, key signals and text fields. The fixture builds two buttons that count their clicks; a
 * test first calls open for a window size, then passes events to handle together with the engine's
 * design size. Window pixels are mapped through the letterbox to design units with the origin in
 * the canvas centre and y going up. Many checks follow handle directly, while the per-frame key
 * flags are read after an engine step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Fills the button part of the event union, so it suits presses and releases only; motion events
// are built separately. The default id 0 stands for an ordinary mouse, not one made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window, not pixels: (0.5, 0.5) in a 1280 x 720
// window is pixel (640, 360).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks the event as auto-repeat from a key that is held down.
SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// A 200 x 100 button in the middle of the canvas, and one in its top-left corner.
struct SdlInputTest : ::testing::Test {
    // The order matters: each object is built from ones declared above it, and destruction runs in
    // reverse, so SdlInput goes before the window and input it was given, and input before the
    // engine.
    ManualClock clock;
    Engine engine{clock};
    Input input{engine};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlInput> sdl;
    int middle = 0, corner = 0;

    // Must run before any event is sent, since sdl is null until then. A later call replaces the
    // window and its SdlInput but keeps the engine, the input and the nodes, so one test can go
    // through several sizes.
    void open(int w, int h) {
        auto opened = SdlWindow::open({.width = w, .height = h, .headlessSurface = true});
        ASSERT_TRUE(opened.ok()) << opened.error();
        window = std::move(*opened);
        sdl = std::make_unique<SdlInput>(input, *window);
    }
    void SetUp() override {
        Node& root = engine.createRoot("Root");
        root.setAnchors({0, 0}, {1, 1});  // the whole canvas
        root.setSize({0, 0});
        Node& m = root.addChild("Middle");
        m.setSize({200, 100});
        m.addComponent<Button>().clicked.connect([this] { ++middle; });
        Node& c = root.addChild("Corner");
        // Anchors and pivot at (0, 1) pin the node's top-left corner to the canvas's, so it covers
        // the first 100 units to the right and down.
        c.setAnchors({0, 1}, {0, 1});
        c.setPivot({0, 1});
        c.setSize({100, 100});
        c.addComponent<Button>().clicked.connect([this] { ++corner; });
    }
    // A focused field still points at the input when the engine tears its nodes down later.
    void TearDown() override { input.focus(nullptr); }
    // Press and release at the same point, which makes a click when both land on one button. No
    // engine step is needed between or after them.
    void click(int x, int y) {
        sdl->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), engine.designSize());
        sdl->handle(mouse(SDL_MOUSEBUTTONUP, x, y), engine.designSize());
    }
};

}  // namespace

TEST_F(SdlInputTest, ClicksLandThroughTheLetterbox) {
    struct Case {
        int w, h;
        int x, y;
        int middle, corner;
    };
    // The scale is the smaller of w / 1280 and h / 720, and the rest is split into two bars. At
    // 1280 x 1024 the scale is 1 and each bar is (1024 - 720) / 2 = 152 pixels, so y 162 is canvas
    // row 10. At 2000 x 720 each side bar is 360, so x 370 is canvas column 10 and x 350 lies on
    // the bar.
    const Case cases[] = {
        {1280, 720, 640, 360, 1, 0},                               // same size as the design
        {1280, 720, 10, 10, 0, 1},    {640, 360, 320, 180, 1, 0},  // half size
        {640, 360, 45, 45, 0, 1},                                  // 90 x 90 design units from the corner
        {640, 360, 55, 55, 0, 0},                                  // 110 x 110: outside the corner button
        {1280, 1024, 640, 512, 1, 0},                              // bars above and below
        {1280, 1024, 10, 162, 0, 1},                               // just inside the canvas's top-left
        {1280, 1024, 10, 140, 0, 0},                               // on the top bar
        {2000, 720, 370, 10, 0, 1},                                // bars left and right
        {2000, 720, 350, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        open(c.w, c.h);
        // The buttons outlive each window, so their counts start again for each case.
        middle = corner = 0;
        click(c.x, c.y);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(corner, c.corner);
    }
}

namespace {
// Accepts drags and counts how many begin, which shows the moment the threshold is crossed.
struct DragProbe : Component, PointerTarget {
    int begun = 0;
    bool takesDrag() const override { return true; }
    void beginDrag(const PointerEvent&) override { ++begun; }
};
}  // namespace

TEST_F(SdlInputTest, PositionsAreInDesignUnitsAndTheDragThresholdInScreenPixels) {
    open(640, 360);  // half size: one pixel is two design units
    auto& probe = engine.find("Root/Middle")->addComponent<DragProbe>();
    // The buttons argument is SDL's mask of buttons held during the motion; zero means hovering.
    auto move = [&](int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = buttons;
        e.motion.x = x;
        e.motion.y = y;
        sdl->handle(e, engine.designSize());
    };
    sdl->handle(mouse(SDL_MOUSEBUTTONDOWN, 320, 180), engine.designSize());
    EXPECT_EQ(input.pointerPosition(), (Vec2{0, 0}));
    move(326, 180, SDL_BUTTON_LMASK);  // 6 pixels: 12 design units, under the 10 pixel threshold
    EXPECT_EQ(input.pointerPosition(), (Vec2{12, 0}));
    EXPECT_EQ(probe.begun, 0);
    // From the press this is 10 pixels right and 10 up, about 14 in a straight line and so past
    // the threshold. In design units it is (20, 20), as y is flipped.
    move(330, 170, SDL_BUTTON_LMASK);
    EXPECT_EQ(input.pointerPosition(), (Vec2{20, 20}));
    EXPECT_EQ(probe.begun, 1);
    move(0, 0, 0);  // hovering without the button held moves nothing
    EXPECT_EQ(input.pointerPosition(), (Vec2{20, 20}));
    sdl->handle(mouse(SDL_MOUSEBUTTONUP, 330, 170), engine.designSize());
    EXPECT_FALSE(input.anyPointerDown());
    // Other mouse buttons press nothing.
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    // The helper makes left-button events, so the button is overwritten here.
    right.button.button = SDL_BUTTON_RIGHT;
    sdl->handle(right, engine.designSize());
    EXPECT_FALSE(input.anyPointerDown());
}

TEST_F(SdlInputTest, TouchesArePointersOfTheirOwnAndMouseCopiesAreIgnored) {
    open(1280, 720);
    sdl->handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), engine.designSize());
    // SDL's mouse copy of the same touch must not press a second time.
    sdl->handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID), engine.designSize());
    sdl->handle(mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID), engine.designSize());
    // The finger is still down, and a button clicks on release. Had the mouse copy been accepted,
    // its release would have made this 1.
    EXPECT_EQ(middle, 0);
    EXPECT_TRUE(input.anyPointerDown());
    // A second finger in the corner while the first is down.
    sdl->handle(finger(SDL_FINGERDOWN, 99, 0.01f, 0.01f), engine.designSize());
    sdl->handle(finger(SDL_FINGERUP, 99, 0.01f, 0.01f), engine.designSize());
    // 0.01 of 1280 x 720 is about (13, 7), inside the corner button. It clicks while finger 77 is
    // still held, so each finger id is followed by itself.
    EXPECT_EQ(corner, 1);
    sdl->handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f), engine.designSize());
    EXPECT_EQ(middle, 1);
    EXPECT_FALSE(input.anyPointerDown());
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    open(1280, 720);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        std::vector<Key> pressed;
        auto id = input.keyPressed.connect([&](Key got) { pressed.push_back(got); });
        sdl->handle(key(SDL_KEYDOWN, k), engine.designSize());
        sdl->handle(key(SDL_KEYDOWN, k, 1), engine.designSize());  // auto-repeat
        // The step makes the key event visible to the per-frame query. The keyPressed signal needs
        // no step, as the loop further down shows.
        engine.step(0.016f);
        EXPECT_TRUE(input.keyDownThisFrame(Input::kBack));
        sdl->handle(key(SDL_KEYUP, k), engine.designSize());
        engine.step(0.016f);
        EXPECT_TRUE(input.keyUpThisFrame(Input::kBack));
        // One entry for two key-down events: the auto-repeat did not fire the signal again.
        EXPECT_EQ(pressed, std::vector<Key>{Input::kBack});
        // The handler refers to this round's vector, so it must be gone before the vector is.
        input.keyPressed.disconnect(id);
    }
    std::vector<Key> pressed;
    input.keyPressed.connect([&](Key got) { pressed.push_back(got); });
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_F1}) {
        sdl->handle(key(SDL_KEYDOWN, k), engine.designSize());
        sdl->handle(key(SDL_KEYUP, k), engine.designSize());
    }
    // Both enter keys arrive as Enter, and F1 adds nothing.
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Enter, Key::Enter, Key::Backspace}));
}

// Letters are the letter the layout puts on the key; digits and other keys stay unknown.
TEST_F(SdlInputTest, LetterKeysArriveAsTheirLetters) {
    open(1280, 720);
    std::vector<Key> pressed;
    input.keyPressed.connect([&](Key got) { pressed.push_back(got); });
    for (SDL_Keycode k : {SDLK_a, SDLK_o, SDLK_z, SDLK_0, SDLK_F1}) {
        sdl->handle(key(SDL_KEYDOWN, k), engine.designSize());
        sdl->handle(key(SDL_KEYUP, k), engine.designSize());
    }
    EXPECT_EQ(pressed, (std::vector<Key>{Key::A, Key::O, Key::Z}));
}

TEST_F(SdlInputTest, TypedTextGoesToTheFocusedField) {
    open(1280, 720);
    Node& fieldNode = engine.find("Root")->addChild("Field");
    fieldNode.setLocalPosition({0, -200, 0});
    fieldNode.setSize({300, 60});
    auto& field = fieldNode.addComponent<InputField>();
    click(640, 560);  // design (0, -200)
    // Typed text goes to the focused field, so without focus the rest of the test would prove
    // nothing.
    ASSERT_TRUE(field.isFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ab9", sizeof(text.text.text));
    sdl->handle(text, engine.designSize());
    // Characters come as text events but backspace as a key event, so both routes must reach the
    // field: "Ab9" less one character is "Ab".
    sdl->handle(key(SDL_KEYDOWN, SDLK_BACKSPACE), engine.designSize());
    EXPECT_EQ(field.text(), "Ab");
}
