/*
 * Keeps the frames that arrive while the app is away, one per key, and rebuilds the dispatcher's
 * pause list from them in the order they were kept. For each frame keyOf works out the key, throws
 * out kept frames that the new one makes stale, and notes in outcome_ what the table must change
 * on its return. names_ holds the order and frames_ the contents; both must list the same keys, so
 * they change together under mutex_.
 */
#include "games/rummy/flow/RummyPauseStore.h"

#include <algorithm>
#include <utility>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessageIds.h"
#include "messages/MessageReader.h"

namespace rummy {

namespace {
using Notif = RummyGameData::GamePlayNotifTypes;
using ids = RummyMessage::MessageConstants;

// The one class that clearLocked(true) keeps; clearQueue(true) drops it as well.
constexpr int32_t kAccountDetailResponse = 0x200004;
constexpr int32_t kPlayNowFailure = 0x300006;
// The last type that the sweep at a new turn looks at; a notification with a higher type would
// stay kept.
constexpr int32_t kHighestNotifType = 24;

bool counted(int32_t classID) {
    return classID == ids::PLAYERSTATEDETAILS || classID == ids::CHANGESEATBALANCE;
}

// Notifications that a later turn does not make stale.
bool survivesTurn(int32_t notifType) {
    switch (static_cast<Notif>(notifType)) {
        case Notif::DROP:
        case Notif::GAME_WINNER:
        case Notif::WRONG_FINISH:
        case Notif::FINISH_DECLARE_TIMEOUT:
            return true;
        default:
            return false;
    }
}
}  // namespace

// With 30000 ms left on arrival at 100.0 s, asking at 112.5 s gives 17500. The result goes
// negative once the timer has run out.
int64_t RummyPauseStore::TimerSeen::leftAt(double now) const {
    return leftMs - static_cast<int64_t>((now - arrivedAt) * 1000.0);
}

RummyPauseStore::RummyPauseStore(const engine::Clock& clock, std::function<void(int64_t, int64_t)> sendDrop)
    : clock_(clock), sendDrop_(std::move(sendDrop)) {}

void RummyPauseStore::setPauseContext(int64_t playerID, bool autoDropSelected) {
    playerID_.store(playerID);
    autoDrop_.store(autoDropSelected);
}

bool RummyPauseStore::hasKey(const Key& key) const {
    return frames_.count(key) != 0;
}

// A key found in frames_ is also in names_ exactly once, so the find cannot miss.
void RummyPauseStore::removeKey(const Key& key) {
    if (frames_.erase(key) != 0)
        names_.erase(std::find(names_.begin(), names_.end(), key));
}

// Call with mutex_ held. The returned key is free, and the caller must then store the frame under
// it. Throws if a notification or table state cannot be decoded.
RummyPauseStore::Key RummyPauseStore::keyOf(Frame& frame) {
    Key key{frame.classID, 0, false};
    if (counted(frame.classID)) {
        // Every such frame is kept, each under the next free number.
        key.sub = 1;
        // With frames 1 and 2 of a class kept, the next becomes 3. The class id is part of the
        // key, so results and seat balances count separately.
        while (hasKey(key))
            ++key.sub;
        return key;
    }
    // Removing the old entry, not just overwriting it, moves the newer frame to the end of the
    // replay order.
    removeKey(key);

    if (frame.classID == ids::GAMEPLAYNOTIF) {
        auto notif = CommonLibrary::MessageReader::getMessage<RummyMessage::GamePlayNotif>(frame, clock_);
        const int64_t me = playerID_.load();
        // A player id of 0 matches nobody, so without a known player no notification counts as
        // own.
        const bool own = me > 0 && notif.playingUser == me;
        const bool turn = notif.notifType == static_cast<int32_t>(Notif::PLAYER_TURN);
        // The exchange comes last, so it runs only on the player's own turn. It clears the choice
        // as it reads it, so one tick sends at most one drop.
        if (turn && own && autoDrop_.exchange(false)) {
            outcome_.autoDropCleared = true;
            if (sendDrop_)
                sendDrop_(frame.receiverID, me);
        }
        // With the own flag in the key, the player's drop and another player's drop are kept side
        // by side.
        key = {frame.classID, notif.notifType, own};
        removeKey(key);
        // The new turn's frame is not stored yet, so this sweep cannot remove it.
        if (turn) {
            // A new turn makes the other players' moves stale; the player's own stay.
            for (int32_t type = 0; type <= kHighestNotifType; ++type)
                if (!survivesTurn(type))
                    removeKey({frame.classID, type, false});
        }
        // The arrival time is kept so that leftAt can later take off the time spent away. Each
        // later timer overwrites the one before.
        const double now = clock_.monotonicSeconds();
        switch (static_cast<Notif>(notif.notifType)) {
            case Notif::PLAYER_TURN:
            case Notif::FINISH:
            case Notif::DECLARE:
                outcome_.turnTimer = TimerSeen{notif.playTimeout, notif.timeLeft, now};
                break;
            case Notif::DECLARE_TIMEOUT:
                outcome_.declareTimer = TimerSeen{notif.playTimeout, notif.timeLeft, now};
                break;
            default:
                break;
        }
    } else if (frame.classID == ids::TABLESTATE) {
        auto state = CommonLibrary::MessageReader::getMessage<RummyMessage::TableState>(frame, clock_);
        if (state.tableState == static_cast<int32_t>(RummyGameData::TableStatusValues::STARTING)) {
            // The game ended while away: the resume clears the table.
            outcome_.gameCompleted = true;
            outcome_.hideTryOtherGames = true;
            outcome_.forgetStakeUpdate = true;
            outcome_.turnTimer = TimerSeen{};
            // This runs before the caller stores the STARTING frame, so that frame survives its
            // own clearing.
            clearLocked(false);
        }
    } else if (frame.classID == kPlayNowFailure || frame.classID == ids::TAKETOLOBBY) {
        // Here too the frame itself is added after the clearing and is still replayed.
        clearLocked(true);
    }
    return key;
}

void RummyPauseStore::handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) {
    std::lock_guard lock(mutex_);
    if (adoptPending_) {
        // Frames received but not handled when the app left are kept like those arriving now.
        adoptPending_ = false;
        std::deque<Frame> earlier;
        earlier.swap(pauseMessageList);
        for (Frame& f : earlier) {
            Key key{f.classID, 0, false};
            try {
                key = keyOf(f);
            } catch (const std::exception&) {
                removeKey(key);  // an unreadable notification is kept as it came
            }
            names_.push_back(key);
            frames_[key] = std::move(f);
        }
    }
    const Key key = keyOf(frame);
    names_.push_back(key);
    frames_[key] = std::move(frame);

    // The frames are copied, not moved, because the next rebuild needs them again.
    pauseMessageList.clear();
    for (const Key& k : names_)
        pauseMessageList.push_back(frames_.at(k));
}

// Call with mutex_ held. What is kept stays in its earlier order.
void RummyPauseStore::clearLocked(bool clearEverything) {
    const auto kept = [clearEverything](const Key& key) {
        if (clearEverything)
            return key.classID == kAccountDetailResponse;
        return key.classID == ids::TABLESEATS || key.classID == ids::TABLEINFO ||
               key.classID == ids::CHANGESEATBALANCE;
    };
    std::vector<Key> keep;
    for (const Key& key : names_) {
        if (kept(key))
            keep.push_back(key);
        else
            frames_.erase(key);
    }
    names_ = std::move(keep);
}

// outcome_ is left alone either way, so clearing the queue before takeOutcome loses none of the
// collected changes.
void RummyPauseStore::clearQueue(bool clearEverything) {
    std::lock_guard lock(mutex_);
    if (clearEverything) {
        // At a pause or a resume nothing from an earlier stay may be replayed: account details
        // kept across it would show an old balance and turn their duration absolute twice.
        names_.clear();
        frames_.clear();
        adoptPending_ = true;
        return;
    }
    clearLocked(false);
}

RummyPauseStore::Outcome RummyPauseStore::takeOutcome() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcome_, Outcome{});
}

std::vector<RummyPauseStore::Key> RummyPauseStore::keys() const {
    std::lock_guard lock(mutex_);
    return names_;
}

}  // namespace rummy
