#pragma once

#include <cstdint>
#include <map>

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace engine::sdl {

class SdlWindow;

// Hands a window's mouse, touch and key events to the engine's input. Positions are taken
// through the letterbox, so a press lands on the design point drawn under it; presses on the
// bars fall outside the canvas. Escape and the Android back key are the back key; letters
// are the letter the keyboard layout puts on the key.
class SdlInput {
  public:
    SdlInput(Input& input, const SdlWindow& window) : input_(input), window_(window) {}

    // True when the event was input (whether or not anything took it).
    bool handle(const SDL_Event& event, Vec2 designSize);

  private:
    // Pixels of the drawing area to pixels from the canvas's top-left corner; also tells the
    // input how large the canvas is on screen, so its drag threshold stays in real pixels.
    Vec2 toCanvas(Vec2 pixels, Vec2 designSize);
    int fingerId(int64_t finger, bool release);

    Input& input_;
    const SdlWindow& window_;
    // Touch fingers get pointer ids from 1 up; the mouse is pointer 0.
    std::map<int64_t, int> fingers_;
};

}  // namespace engine::sdl
