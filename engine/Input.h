#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerTarget.h"
#include "engine/Signal.h"

namespace engine {

class Engine;
class Node;
class Component;
class InputField;

// Letters run A to Z in order, so a backend can map a letter by its distance from A.
// clang-format off
enum class Key {
    Unknown, Escape, Enter, Backspace, Tab, Space, Left, Right, Up, Down, Home, Menu,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};
// clang-format on

// Pointer and key input. The backend (or a test) injects events between frames; pointer events
// are delivered at once to the topmost node hit in drawing order, keys are kept for the next
// frame's "this frame" queries. Pointer positions arrive in screen pixels from the top-left
// corner (as windows report them) and are mapped to design units.
class Input {
  public:
    // The device back key arrives as Escape.
    static constexpr Key kBack = Key::Escape;

    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- screen ---
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 toDesign(Vec2 pixels) const;
    Vec2 toScreen(Vec2 design) const;

    // --- pointers ---
    void pointerDown(int id, Vec2 pixels);
    void pointerMove(int id, Vec2 pixels);
    void pointerUp(int id, Vec2 pixels);
    // Down and up at one design position.
    void tap(Vec2 design, int id = 0);
    // The last pointer position, in design units.
    Vec2 pointerPosition() const { return lastPosition_; }
    bool anyPointerDown() const { return !pointers_.empty(); }
    // Movement in screen pixels before a press becomes a drag.
    int dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Off: while one pointer is down, other pointers are ignored.
    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    // The topmost node that catches touches at a design position, or null.
    Node* hitTest(Vec2 design) const;

    // --- keys ---
    void keyDown(Key key);
    void keyUp(Key key);
    bool keyHeld(Key key) const { return held_.count(key) != 0; }
    // True during the frame that follows the event.
    bool keyDownThisFrame(Key key) const;
    bool keyUpThisFrame(Key key) const;
    Signal<Key> keyPressed;
    Signal<Key> keyReleased;

    // --- text entry: typed text goes to the focused field ---
    void textInput(std::string_view utf8);
    void focus(InputField* field);
    InputField* focused() const;

  private:
    struct Press {
        Vec2 pressPixels, pressDesign, lastDesign;
        Ref<Node> hit;
        Ref<Node> pressNode;
        Ref<Node> dragNode;
        bool dragging = false;
    };
    Node* nearestTaker(Node* from, bool drag) const;
    void send(Node* node, bool drag, void (PointerTarget::*fn)(const PointerEvent&),
              const PointerEvent& e) const;
    PointerEvent event(int id, const Press& p, Vec2 design) const;

    Engine& engine_;
    Vec2 screen_{1280, 720};
    Vec2 lastPosition_;
    int dragThreshold_ = 10;
    bool multiTouch_ = true;
    std::map<int, Press> pointers_;
    std::set<Key> held_;
    std::map<Key, uint64_t> downFrame_, upFrame_;
    Ref<Component> focused_;
};

}  // namespace engine
