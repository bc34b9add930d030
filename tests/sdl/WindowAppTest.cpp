/*
 * Runs a WindowApp on SDL's offscreen video driver and checks both directions of its work: SDL
 * events become quit, key, screen size and pause states, and engine steps become drawn and
 * presented frames. Events go straight into handle, or through SDL's queue, which run and
 * pollEvents empty. Once the app is opened on the engine, stepping the engine is enough to make it
 * draw. The presenting test compares the framesPresented counter before and after each step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/sdl/WindowApp.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Members are destroyed in reverse order, so the app goes before the platform, the input and the
// engine it works with. Keep it declared last.
struct WindowAppTest : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    Input input{engine};
    Platform platform;
    std::unique_ptr<WindowApp> app;

    // The driver has to be chosen before the window is opened, because SDL reads the variable when
    // its video part starts. A failed open ends SetUp with a fatal failure, and the test body is
    // then not run.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowAppOptions options;
        options.sound = false;
        auto opened = WindowApp::open(engine, options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        app = std::move(*opened);
    }
};

}  // namespace

TEST_F(WindowAppTest, ClosingTheWindowQuitsTheEngine) {
    int frames = 0;
    RunOptions run;
    run.sleepBetweenFrames = false;
    // The third call queues a quit event but still returns false, so the run can end early only if
    // it picks the event up from SDL's queue itself. The bound of 10 below tells that ending from
    // the fallback at 100.
    run.stop = [&] {
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return frames > 100;  // a safety net: the close must end the run long before
    };
    app->run(run);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_LT(frames, 10);
}

TEST_F(WindowAppTest, EventsReachTheInputOnlyOnceItIsSet) {
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    app->handle(esc);
    EXPECT_FALSE(input.keyHeld(Input::kBack));
    app->setInput(&input);
    app->handle(esc);
    EXPECT_TRUE(input.keyHeld(Input::kBack));
    app->setInput(nullptr);
    // The release finds no input attached, so the key stays held. That is how the test sees that
    // detaching worked.
    esc.type = SDL_KEYUP;
    app->handle(esc);
    EXPECT_TRUE(input.keyHeld(Input::kBack));
}

TEST_F(WindowAppTest, ThePlatformLearnsTheWindowSize) {
    // A size the window does not have, so the next check proves that setPlatform passes on the
    // current size without waiting for an event.
    platform.setScreen({1, 1}, 96);
    app->setPlatform(&platform);
    EXPECT_EQ(platform.screenPixels(), (Vec2{1280, 720}));
    // The new size arrives as a queued window event, so the platform learns it only when the
    // events are polled.
    SDL_SetWindowSize(app->window().window(), 1000, 500);
    app->pollEvents();
    EXPECT_EQ(platform.screenPixels(), (Vec2{1000, 500}));
    app->setPlatform(nullptr);
}

TEST_F(WindowAppTest, TheFirstFrameIsDrawnAndTheRendererLeavesWithTheWindow) {
    engine.createRoot("Box").addComponent<Image>();
    engine.step(0.016f);
    EXPECT_EQ(app->renderer().lastFrame().size(), 1u);
    // The engine outlives the window here, so the app must take its renderer out of the engine as
    // it goes, or the next step would call into a destroyed object.
    app.reset();
    engine.step(0.016f);  // no window: nothing draws, nothing breaks
}

TEST_F(WindowAppTest, AFrameIsPresentedOnlyWhenItShowsSomethingNewOrThePixelsWereLost) {
    Image& box = engine.createRoot("Box").addComponent<Image>();
    engine.step(0.016f);
    // The first frame is out of the way, so the cases below start from a picture that is already
    // on screen.
    ASSERT_EQ(app->framesPresented(), 1u);
    auto windowEvent = [&](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        app->handle(e);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool presents;
    };
    // One case sets this and a later one uses it, so it lives outside the table and is captured by
    // reference.
    Node* panel = nullptr;
    // The cases share one scene and run in order, each starting from the picture the one before it
    // left. Moving or removing one can change what the later ones expect.
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"a colour changed",
         [&] {
             box.setColor({1, 0, 0, 1});
         },
         true},
        {"a node moved",
         [&] {
             box.node().setLocalPosition({5, 0, 0});
         },
         true},
        {"moved back",
         [&] {
             box.node().setLocalPosition({0, 0, 0});
         },
         true},
        {"set to what it shows",
         [&] {
             // The box has been red since the second case, so this sets the colour it already has.
             box.setColor({1, 0, 0, 1});
         },
         false},
        // Pixels are cut to whole ones towards the top left: a shift the other way within a
        // pixel lands every edge on the same pixels.
        {"moved by less than a pixel, onto the same pixels, shows nothing",
         [&] {
             box.node().setLocalPosition({0.1f, -0.05f, 0});
         },
         false},
        {"moved by less than a pixel across a pixel's edge",
         [&] {
             // Only y changes, from -0.05 to 0.05. Design y points up and pixel rows count down,
             // so an edge on whole row r goes from r + 0.05, cut to r, to r - 0.05, cut to r - 1.
             box.node().setLocalPosition({0.1f, 0.05f, 0});
         },
         true},
        {"an opaque panel over it",
         [&] {
             panel = &engine.createRoot("Panel");
             panel->setSize({400, 400});
             panel->addComponent<Image>();
         },
         true},
        {"a change under the panel",
         [&] {
             // The box turns green while the panel hides it. The new colour comes into view in the
             // next case, when the panel goes.
             box.setColor({0, 1, 0, 1});
         },
         false},
        {"the panel goes", [&] { panel->setActive(false); }, true},
        {"exposed", [&] { windowEvent(SDL_WINDOWEVENT_EXPOSED); }, true},
        {"shown again", [&] { windowEvent(SDL_WINDOWEVENT_SHOWN); }, true},
        {"resized",
         [&] {
             SDL_SetWindowSize(app->window().window(), 1000, 500);
             app->pollEvents();
         },
         true},
        {"render targets lost",
         [&] {
             // SDL sends this when the contents of render targets are gone, so the frame must be
             // presented again although the scene is unchanged.
             SDL_Event e{};
             e.type = SDL_RENDER_TARGETS_RESET;
             app->handle(e);
         },
         true},
        {"a screenshot drew without presenting",
         [&] { ASSERT_TRUE(app->screenshot(::testing::TempDir() + "window-app-shot.png").ok()); }, true},
        {"idle again", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count keeps growing, so it is read anew for each case; one step may add one frame at
        // most.
        const uint64_t before = app->framesPresented();
        c.change();
        engine.step(0.016f);
        EXPECT_EQ(app->framesPresented(), before + (c.presents ? 1 : 0));
    }
}

// Minimised or hidden is the app's background; a mere loss of focus leaves it running.
TEST_F(WindowAppTest, MinimisingPausesTheAppAndRestoringResumesIt) {
    struct Watch : Component {
        // Every call is recorded, so a repeated pause or resume would show up as an extra entry.
        std::vector<bool> seen;
        void onAppPause(bool paused) override { seen.push_back(paused); }
    };
    Watch& watch = engine.createRoot("Watch").addComponent<Watch>();
    auto windowEvent = [&](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        app->handle(e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine.appPaused());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine.appPaused());
    windowEvent(SDL_WINDOWEVENT_HIDDEN);  // already in the background: no second pause
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine.appPaused());
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    // Minimising gives true and restoring gives false. The hide between them and the show after
    // them change nothing, so they add no entry. The last hide and show give the second pair.
    EXPECT_EQ(watch.seen, (std::vector<bool>{true, false, true, false}));
}
