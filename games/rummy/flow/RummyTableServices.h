#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "transport/ClientServices.h"

namespace CommonLibrary {
class AbstractMessage;
}

namespace rummy {

// What the rummy table's flow needs of the client around it besides its views: sending,
// tracking, the announcement line, sounds, delayed calls, the replay state of the pause queue,
// and the ways off the table.
class RummyTableServices {
  public:
    // Texts that stay until replaced, and passing notices.
    static constexpr int kStays = 32767;
    static constexpr int kUntilRemoved = 2147483647;
    static constexpr int kNotice = 2;

    virtual ~RummyTableServices() = default;
    virtual void send(CommonLibrary::AbstractMessage& message) = 0;
    virtual void track(const CommonLibrary::TrackingEvent& event) = 0;
    virtual void announce(const std::string& text, int closeSeconds) = 0;
    virtual void removeAnnouncement() = 0;
    virtual void playSound(const std::string& clip) = 0;
    virtual void stopLoopSound() = 0;
    virtual void vibrate() = 0;
    virtual void after(double seconds, std::function<void()> work) = 0;
    // Frames kept while the app was away are being replayed.
    virtual bool isReplaying() const = 0;
    virtual void setChatEnabled(bool enabled) = 0;
    // A same-template table switch.
    virtual void switchGameTable() = 0;
    // After the player's drop, the minimised try-other-games button (when one was made) wiggles,
    // or with `askNow` shows and asks the server for an offer.
    virtual void tryOtherGamesAfterDrop(bool askNow) = 0;
    // The minimised try-other-games button, when one was made, slides out.
    virtual void hideTryOtherBtn() = 0;
    // LeaveTable; the server's take-to-lobby answer follows.
    virtual void leaveTable() = 0;
    // The contextual deal that waited for the end of the player's turn.
    virtual void checkContextualDealList() = 0;
    // The rummy lobby, with its "BootOut" load data.
    virtual void openLobby(bool bootout) = 0;
    virtual void closeSocket() = 0;
};

}  // namespace rummy
