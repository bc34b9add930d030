#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/Clock.h"
#include "messages/Frame.h"

namespace rummy {

// The frames the rummy table keeps while the app is away from it, trimmed so that only those
// that still matter are replayed on return. It runs on the receiving thread under the
// dispatcher's list lock, and on the main thread at pause and resume, so it holds its own lock
// and never touches main-thread state: what the table must change because of a kept frame (a
// game that ended, timers, the cleared auto-drop) is collected by the table on its resume.
class RummyPauseStore {
  public:
    using Frame = CommonLibrary::Frame;

    // What a frame is kept under. A later frame with the same key replaces the earlier one.
    struct Key {
        int32_t classID = 0;
        // The notification type of a game-play notification; the running number of a result or a
        // seat-balance frame, each of which is kept.
        int32_t sub = 0;
        // A game-play notification about the player.
        bool own = false;
        auto operator<=>(const Key&) const = default;
    };

    // A timer seen while away: its numbers and when it arrived (monotonic seconds).
    struct TimerSeen {
        int64_t totalMs = 0;
        int64_t leftMs = 0;
        double arrivedAt = 0;
        // Milliseconds left at `now`.
        int64_t leftAt(double now) const;
    };
    // What the table takes over on its resume.
    struct Outcome {
        // A set value replaces the table's snapshot; an empty timer (0, 0) clears it.
        std::optional<TimerSeen> turnTimer;
        std::optional<TimerSeen> declareTimer;
        bool gameCompleted = false;
        bool hideTryOtherGames = false;
        bool forgetStakeUpdate = false;
        bool autoDropCleared = false;
    };

    // `sendDrop` sends a drop for that table at once; it is called on the receiving thread.
    RummyPauseStore(const engine::Clock& clock,
                    std::function<void(int64_t tableId, int64_t playerID)> sendDrop);

    // Main thread, as the app goes to the background: who the player is and whether the
    // auto-drop choice is ticked (it cannot change while the app is away).
    void setPauseContext(int64_t playerID, bool autoDropSelected);

    // Receiving thread, under the dispatcher's lock: keeps the frame under its key and rebuilds
    // the pause list from the kept frames. A decode failure throws; the dispatcher keeps the
    // frame then.
    void handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList);
    // The dispatcher, at every pause and resume (everything goes); a game's end in the background
    // (false: the table, its seats and balances stay).
    void clearQueue(bool clearEverything);

    // Main thread, on resume: what the kept frames changed, and back to nothing.
    Outcome takeOutcome();

    // The keys in replay order (tests).
    std::vector<Key> keys() const;

  private:
    Key keyOf(Frame& frame);
    void clearLocked(bool clearEverything);
    bool hasKey(const Key& key) const;
    void removeKey(const Key& key);

    const engine::Clock& clock_;
    std::function<void(int64_t, int64_t)> sendDrop_;
    std::atomic<int64_t> playerID_{0};
    std::atomic<bool> autoDrop_{false};

    mutable std::mutex mutex_;
    std::vector<Key> names_;
    std::map<Key, Frame> frames_;
    // Frames the dispatcher moved into the pause list before this store saw any are taken in
    // by the first frame after a dispatcher's clear.
    bool adoptPending_ = false;
    Outcome outcome_;
};

}  // namespace rummy
