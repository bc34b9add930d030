/*
 * Turns calls on the teen patti views into text lines in a single log, so calls to different views
 * keep their order relative to one another. The views hold that log by reference; RecordingTable
 * owns it, builds the full set of views, hands their ownership to the caller and keeps raw
 * pointers to some of them. The table must therefore outlive the views it made. Some frequent
 * calls, such as the end of a turn, are counted in fields rather than logged, which keeps expected
 * logs short. The free functions at the end build the seat messages that tests feed in.
 */
#pragma once

// Teen patti views that write each call they get into one shared log, so a test reads what the
// table did as a sequence of lines ("seat2 state 5", "bar state 2", "pot add 300 0").

#include <memory>
#include <string>
#include <vector>

#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/views/TeenpattiTableViews.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"

namespace teenpatti::testing {

using Log = std::vector<std::string>;

// The comma goes in only once out holds text: {"1s", "1h"} gives "1s,1h" and an empty list gives
// "".
inline std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : ",") + p;
    return out;
}

class RecordingPlayerView : public PlayerView {
  public:
    RecordingPlayerView(int32_t chair, Log& log) : PlayerView(chair), log_(log) {}
    void setState(PlayerStates state) override {
        // The base class runs first, so its own handling of the state still happens and any line
        // it causes comes before this one.
        PlayerView::setState(state);
        // States are logged as their enum numbers, so renumbering PlayerStates changes the
        // expected logs of the tests.
        note("state " + std::to_string(static_cast<int>(state)));
    }
    void initLeftState() override { note("left"); }
    // A turn that starts leaves a line, one that ends is counted in turnsOff. The time is cut to
    // whole seconds, so 15.5 is logged as "turn 15".
    void setTurn(bool isTurn, float time) override {
        if (isTurn)
            note("turn " + std::to_string(static_cast<int>(time)));
        else
            turnsOff++;
    }
    void fixTurn(int64_t ms) override { note("fixTurn " + std::to_string(ms)); }
    void setChips(int64_t chips) override { note("chips " + std::to_string(chips)); }
    void setChip(int64_t chips) override { note("chip " + std::to_string(chips)); }
    void setPlayerName(const std::string& name) override { note("name " + name); }
    // The jokers part appears when the optional holds a list, even an empty one. The third
    // argument is not recorded.
    void setOpenCardsData(const Cards& cards, const std::optional<Cards>& jokers, const Cards&) override {
        note("cards " + join(cards) + (jokers ? " jokers " + join(*jokers) : ""));
    }
    // Taking the icon away leaves no line, so a log can prove who became dealer but not who
    // stopped being it.
    void showDealerIcon(bool isDealer, bool animate) override {
        if (isDealer)
            note(std::string("dealer ") + (animate ? "animated" : "at once"));
    }
    // An amount of 0 is counted as clearing the bet bubble, whatever its type; other amounts are
    // logged.
    void playBet(int64_t amount, const std::string& type, bool animate) override {
        if (amount == 0)
            bubblesCleared++;
        else
            note("bet " + std::to_string(amount) + " " + type + (animate ? " animated" : ""));
    }
    void setPotAmount(int64_t amount) override { note("potAmount " + std::to_string(amount)); }
    void killPlayerViewCardAnimations() override { cardAnimsKilled++; }
    void setNoLimitRelated() override { note("noLimit"); }
    void cardGlowAnimation(float delay, bool value, int32_t count) override {
        if (value)
            note("glow " + std::to_string(static_cast<int>(delay)) + " " + std::to_string(count));
    }

    int turnsOff = 0;
    int bubblesCleared = 0;
    int cardAnimsKilled = 0;

  private:
    // The chair number leads the line, which is what lets lines("seat2") pick out one seat.
    void note(const std::string& what) { log_.push_back("seat" + std::to_string(chairNumber) + " " + what); }
    Log& log_;
};

class RecordingBar : public BottomBarGamePlayButtons {
  public:
    explicit RecordingBar(Log& log) : log_(log) {}
    void setState(States state) override {
        log_.push_back("bar state " + std::to_string(static_cast<int>(state)));
    }
    void setUserTurn(bool myTurn) override {
        log_.push_back(std::string("bar turn ") + (myTurn ? "1" : "0"));
    }
    void showInfoBar(bool show, bool playing) override {
        // Two digits without a space, show and then playing: "bar info 01" is a hidden bar while
        // playing.
        log_.push_back(std::string("bar info ") + (show ? "1" : "0") + (playing ? "1" : "0"));
    }
    void updateBottomBarBetAmount(int64_t amount) override {
        log_.push_back("bar stake " + std::to_string(amount));
    }
    void reset() override { log_.push_back("bar reset"); }
    void updateServerResponse(const std::string& button) override { log_.push_back("bar answer " + button); }
    void updateBottomBar(const TeenpattiMessage::GamePlayTurn&, bool actual) override {
        log_.push_back(std::string("bar turnMessage ") + (actual ? "1" : "0"));
    }
    void updateButtonsForInsufficientChips() override { log_.push_back("bar onlyPack"); }

  private:
    Log& log_;
};

class RecordingPot : public PotView {
  public:
    explicit RecordingPot(Log& log) : log_(log) {}
    void addBetToPot(int64_t amount, bool animate) override {
        log_.push_back("pot add " + std::to_string(amount) + (animate ? " animated" : ""));
    }
    // The base clear still runs, so a test that reads the pot's fields afterwards sees what
    // PotView leaves there.
    void clear() override {
        PotView::clear();
        log_.push_back("pot clear");
    }

  private:
    Log& log_;
};

class RecordingDealing : public CardDealingView {
  public:
    explicit RecordingDealing(Log& log) : log_(log) {}
    void doCardDealing(float, const SeatViews& seats) override {
        // Chair numbers are strung together without a separator, so "deal 23" means chairs 2 and
        // 3. This reads clearly because the table's chairs run from 0 to 4.
        std::string chairs;
        for (const PlayerView* view : seats)
            chairs += std::to_string(view->chairNumber);
        log_.push_back("deal " + chairs);
    }
    void killandClear() override { log_.push_back("deal clear"); }

  private:
    Log& log_;
};

class RecordingJackpot : public JackpotView {
  public:
    explicit RecordingJackpot(Log& log) : log_(log) {}
    void showBroadCastMessage(const std::vector<std::string>& params, const std::string& message,
                              const CommonMessage::JackpotBroadcastCriteria&) override {
        log_.push_back("jackpot broadcast " + message + " " + join(params));
    }

  private:
    Log& log_;
};

// All views recording into one log; the seats are kept for direct reads.
struct RecordingTable {
    // The views keep a reference to this member, so moving or copying the struct after make()
    // leaves them writing to the old log.
    Log log;
    // Not owned: the pointers are good as long as the views returned by make() live.
    std::array<RecordingPlayerView*, 5> seats{};
    RecordingPot* pot = nullptr;
    JackpotView* jackpot = nullptr;
    VariationView* variation = nullptr;

    // A second call builds fresh views and repoints the fields to them, while the log keeps its
    // old lines.
    TeenpattiTableViews make() {
        TeenpattiTableViews views;
        for (int32_t i = 0; i < 5; ++i) {
            auto seat = std::make_unique<RecordingPlayerView>(i, log);
            seats[static_cast<std::size_t>(i)] = seat.get();
            views.seats[static_cast<std::size_t>(i)] = std::move(seat);
        }
        views.bar = std::make_unique<RecordingBar>(log);
        auto p = std::make_unique<RecordingPot>(log);
        // Taken before the move, which leaves p null.
        pot = p.get();
        views.pot = std::move(p);
        views.dealing = std::make_unique<RecordingDealing>(log);
        auto j = std::make_unique<RecordingJackpot>(log);
        jackpot = j.get();
        views.jackpot = std::move(j);
        views.fillDefaults();
        // Read after fillDefaults, since nothing above sets a variation view.
        variation = views.variation.get();
        return views;
    }
    // The lines starting with a prefix, in order.
    Log lines(const std::string& prefix) const {
        // A match counts at position 0 alone, so "pot" finds "pot clear" but not "seat2 potAmount
        // 300".
        Log out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
};

// Player 0 makes an empty seat: no state, no player record, and the name and balance are ignored.
// Otherwise an empty name becomes "P" and the id, as in "P5".
inline TeenpattiMessage::TableSeat seat(int64_t player, const std::string& name = "", int64_t balance = 0) {
    TeenpattiMessage::TableSeat s;
    s.playerID = player;
    if (player != 0) {
        s.state = 1;
        s.seatPlayerBalance = balance;
        s.player.emplace();
        s.player->userID = player;
        s.player->loginID = name.empty() ? "P" + std::to_string(player) : name;
    }
    return s;
}

// The players sit in list order and a 0 gives an empty seat. The seats list is present even when
// no players are given.
inline TeenpattiMessage::TableSeats seatsOf(const std::vector<int64_t>& players) {
    TeenpattiMessage::TableSeats message;
    message.seats.emplace();
    for (int64_t p : players)
        message.seats->emplace_back(seat(p));
    return message;
}

}  // namespace teenpatti::testing
