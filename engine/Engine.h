#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

class Input;
class Scheduler;
class TweenManager;

// An asynchronous scene load; completes on a later frame.
class SceneLoad {
  public:
    int sceneIndex() const { return index_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Runs once the scene's roots are built (immediately if already done).
    void onCompleted(std::function<void()> fn);

  private:
    friend class Engine;
    int index_ = -1;
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

// Owns the node tree, the scenes and the frame loop. One per program (or per test).
class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&)>;
    using Renderer = std::function<void(Engine&)>;

    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() const { return clock_; }
    Scheduler& scheduler() const { return *scheduler_; }
    TweenManager& tweens() const { return *tweens_; }
    // The input made for this engine, while it lives; none in runs without one.
    Input* input() const { return input_; }

    // --- nodes ---
    Node& createRoot(std::string name);
    std::vector<Node*> roots() const;
    // Roots as they are drawn and touched, bottom first: the scene's own, then the ones kept
    // across scenes (the popup canvas among them), so a scene loaded later never covers them.
    std::vector<Node*> drawOrder() const;
    // "Root/Child/..." from the roots.
    Node* find(std::string_view path) const;
    Node* findWithTag(std::string_view tag) const;

    // --- scenes ---
    // Throws std::logic_error when the index has a builder already: a replacement unregisters
    // the old one first.
    void registerScene(int index, SceneBuilder builder);
    void unregisterScene(int index) { scenes_.erase(index); }
    bool hasScene(int index) const { return scenes_.count(index) != 0; }
    // Builds the scene now (the boot scene).
    void loadScene(int index);
    std::shared_ptr<SceneLoad> loadSceneAsync(int index);
    int currentSceneIndex() const { return currentScene_; }
    // Frames a scene load takes to complete (at least 1).
    void setSceneLoadFrames(int frames) { sceneLoadFrames_ = frames < 1 ? 1 : frames; }

    // --- frame loop ---
    void step(float dt);
    float deltaTime() const { return deltaTime_; }
    double timeSinceStart() const { return time_; }
    uint64_t frameCount() const { return frames_; }
    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void post(std::function<void()> fn);
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    void setAppPaused(bool paused);
    bool appPaused() const { return appPaused_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void setRenderer(Renderer r) { renderer_ = std::move(r); }

    // Design size of the root canvas, (0, 0) at its centre.
    Vec2 designSize() const { return designSize_; }
    void setDesignSize(Vec2 s) { designSize_ = s; }

  private:
    friend class Node;
    friend class Component;
    friend class Input;

    void registerComponent(Component* c) { live_.push_back(c); }
    void unregisterComponent(Component* c);
    void scheduleDestroy(Node& n) { pendingNodes_.emplace_back(&n); }
    void scheduleDestroy(Component& c) { pendingComponents_.emplace_back(&c); }
    void teardown(Node& n);
    void teardownComponent(Component& c);
    void destroyNow(Node& n);
    void runDeferredDestroys();
    void completeSceneLoads();
    std::unique_ptr<Node> takeRoot(Node& n);
    void addRoot(std::unique_ptr<Node> n, std::size_t index);

    Clock& clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> live_;
    std::size_t deadSlots_ = 0;
    std::vector<Ref<Node>> pendingNodes_;
    std::vector<Ref<Component>> pendingComponents_;
    std::map<int, SceneBuilder> scenes_;
    struct PendingLoad {
        std::shared_ptr<SceneLoad> op;
        int framesLeft;
    };
    std::vector<PendingLoad> loads_;
    int currentScene_ = -1;
    int sceneLoadFrames_ = 1;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::thread::id mainThread_;
    float deltaTime_ = 0;
    double time_ = 0;
    uint64_t frames_ = 0;
    bool appPaused_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    Renderer renderer_;
    Input* input_ = nullptr;
    Vec2 designSize_{1280, 720};
};

}  // namespace engine
