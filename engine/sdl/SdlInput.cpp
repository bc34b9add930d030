/*
 * Turns SDL events into pointer, key and text calls on the engine's input. Mouse positions are
 * first scaled from window units to pixels and finger positions from fractions to pixels; both
 * then go through toCanvas, which subtracts the letterbox origin. Fingers also pass through
 * fingerId, whose map lasts between events so that one touch keeps one pointer id from press to
 * release. Events of other types return false, leaving them to the caller.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Input.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

namespace {

// Letters map by their offset from SDLK_a, so Key's letters must run in alphabetical order from
// Key::A: SDLK_c gives Key::A + 2.
Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Input::kBack;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
        case SDLK_AC_HOME:
            return Key::Home;
        case SDLK_MENU:
            return Key::Menu;
        default:
            return Key::Unknown;
    }
}

}  // namespace

// The result is still in screen pixels, not design units. With the origin at x 100, a press at 150
// gives 50 and one at 80 gives -20, left of the canvas. The size is set on each call, before the
// pointer event that relies on it, so a resized window needs no extra step.
Vec2 SdlInput::toCanvas(Vec2 px, Vec2 designSize) {
    const Letterbox lb = window_.letterbox(designSize);
    input_.setScreenSize({designSize.x * lb.scale, designSize.y * lb.scale});
    return {px.x - lb.origin.x, px.y - lb.origin.y};
}

int SdlInput::fingerId(int64_t finger, bool release) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest id no other finger holds.
        id = 1;
        // An id passed early in the map may match a later or an earlier entry, so passes repeat
        // until one finds no clash. With ids 1 and 3 held, the first pass moves to 2 and the
        // second confirms it.
        for (bool taken = true; taken;) {
            taken = false;
            for (const auto& [f, used] : fingers_)
                if (used == id) {
                    ++id;
                    taken = true;
                }
        }
        fingers_[finger] = id;
    }
    if (release)
        fingers_.erase(finger);
    return id;
}

bool SdlInput::handle(const SDL_Event& e, Vec2 design) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            {
                const Vec2 at = toCanvas(
                    window_.windowToPixels({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                    design);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input_.pointerDown(0, at);
                else
                    input_.pointerUp(0, at);
                return true;
            }
        case SDL_MOUSEMOTION:
            // Moves without the left button held are consumed here and never reach the input.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                return true;
            input_.pointerMove(0, toCanvas(window_.windowToPixels({static_cast<float>(e.motion.x),
                                                                   static_cast<float>(e.motion.y)}),
                                           design));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 at = toCanvas({e.tfinger.x * static_cast<float>(window_.pixelWidth()),
                                      e.tfinger.y * static_cast<float>(window_.pixelHeight())},
                                     design);
            // A release frees the id for the next finger but still returns it, so the pointerUp
            // below matches its pointerDown.
            const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            if (e.type == SDL_FINGERDOWN)
                input_.pointerDown(id, at);
            else if (e.type == SDL_FINGERMOTION)
                input_.pointerMove(id, at);
            else
                input_.pointerUp(id, at);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = keyOf(e.key.keysym.sym);
            // Auto-repeat is swallowed, so a held key gives one keyDown; typed characters arrive
            // separately as SDL_TEXTINPUT.
            if (key == Key::Unknown || e.key.repeat)
                return true;
            if (e.type == SDL_KEYDOWN)
                input_.keyDown(key);
            else
                input_.keyUp(key);
            return true;
        }
        case SDL_TEXTINPUT:
            input_.textInput(e.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine::sdl
