/*
 * Stands in for the rummy table's views and services, so that a test can run the table flow
 * without a screen or a network. The fakes write their calls as text into one shared log, which
 * makes the order between different views testable. Some also keep a little state, because the
 * flow reads it back through getters such as the hand's cards or the closed deck's percentage.
 * Completions go through the log, which runs them on the spot or holds them; the declare timer's
 * completion and delayed work are kept apart for the test to start. Calls that write no line show
 * up only in public fields, if at all.
 */
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyTableServices.h"
#include "games/rummy/flow/RummyTableViews.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"

namespace rummy {

// Every call on the rummy table's views and services, as one line of text each, in call order.
// Animation completions run at once unless `holdDone` keeps them for the test to run.
class RummyTableLog {
  public:
    std::vector<std::string> calls;
    // Completions kept while `holdDone` is set, in the order they came. The log never runs or
    // removes them itself, so the test does both.
    std::vector<Done> held;
    bool holdDone = false;

    void add(std::string line) { calls.push_back(std::move(line)); }
    // An empty completion is neither run nor held. Without `holdDone` the completion runs inside
    // the view's own call, before that call returns, so lines it causes follow directly after the
    // line of the animation that carried it.
    void done(const Done& d) {
        if (!d)
            return;
        if (holdDone)
            held.push_back(d);
        else
            d();
    }
    // Compares whole lines, arguments included: "hand.deal" does not find "hand.deal(true)". Use
    // `starting` when the arguments don't matter.
    bool has(const std::string& line) const {
        for (const auto& c : calls)
            if (c == line)
                return true;
        return false;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == line ? 1 : 0;
        return n;
    }
    // Lines that start with the prefix.
    std::vector<std::string> starting(const std::string& prefix) const {
        // The search looks at position 0 only, so a prefix in the middle of a line doesn't count.
        // The dot matters too: "seat." leaves out "seats.reset", while "seat" takes in both. The
        // matches keep their call order.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
};

// Spells a flag the way expected lines have to write it, "true" or "false" rather than 1 or 0.
inline std::string b(bool v) {
    return v ? "true" : "false";
}
// Takes 64 bits so that chairs, points, user ids and chip amounts can all be written through it
// without loss.
inline std::string n(int64_t v) {
    return std::to_string(v);
}

// Holds the cards last given to `setHandCards`; picks, discards and drops are logged but leave
// them unchanged. A test that needs the hand to change after a pick has to set `cards` itself.
class FakeHand : public RummyHandView {
  public:
    explicit FakeHand(RummyTableLog& log) : log_(log) {}
    void setHandCards(const CardGroups& cards, int64_t tableID) override {
        // The parameter hides the field of the same name, hence `this->`.
        this->cards = cards;
        log_.add("hand.set(" + n(tableID) + ")");
    }
    // The dealt cards are not stored, so after a deal `handCardsData` and `isShowing` still answer
    // from the last `setHandCards`. The line is written before the completion runs, which keeps
    // the deal ahead of whatever the completion logs.
    void dealCards(const CardGroups&, bool animate, Done done) override {
        log_.add("hand.deal(" + b(animate) + ")");
        log_.done(done);
    }
    void clearCards() override {
        cards.clear();
        log_.add("hand.clear");
    }
    CardGroups handCardsData() const override { return cards; }
    bool isShowing() const override { return !cards.empty(); }
    void pickACard(const std::string& card, bool isOpen) override {
        log_.add("hand.pick(" + card + "," + b(isOpen) + ")");
    }
    void discardACard(const std::string& card, Done done) override {
        log_.add("hand.discard(" + card + ")");
        log_.done(done);
    }
    void takeOffPickedCard(bool animate) override { log_.add("hand.takeOff(" + b(animate) + ")"); }
    void setTouchEnabled(bool e) override { log_.add("hand.touch(" + b(e) + ")"); }
    void playerDropped() override { log_.add("hand.dropped"); }
    void showJokerSymbol() override { log_.add("hand.joker"); }
    void setCardsPositionAfterResume() override { log_.add("hand.resume"); }
    CardGroups cards;

  private:
    RummyTableLog& log_;
};

class FakeDeck : public RummyDeckView {
  public:
    explicit FakeDeck(RummyTableLog& log) : log_(log) {}
    // Writes to the shared game data, so the wild number outlasts this fake and reaches any code
    // that reads it there. `shownJoker` replaces the number only for an ordinary card: with it set
    // to "9", a set-up with "5h" records "9", while "j" or an empty joker still goes through
    // `jokerNumberOf`.
    void setupDeck(const std::string& joker, const std::vector<std::string>&, float) override {
        // The deck records the wild number, as the deck view does.
        RummyGameData::Instance().jokerCardValue =
            shownJoker && joker != "j" && !joker.empty() ? *shownJoker : RummyGameData::jokerNumberOf(joker);
        log_.add("deck.setup(" + joker + ")");
    }
    void displayCenterClosedDeck(bool animate, Done done) override {
        log_.add("deck.center(" + b(animate) + ")");
        log_.done(done);
    }
    void createOpenCardAndJoker(bool animate, float, Done done) override {
        log_.add("deck.openAndJoker(" + b(animate) + ")");
        log_.done(done);
    }
    void showJokerSymbol() override { log_.add("deck.joker"); }
    // The field keeps the exact value, but the line drops the fraction: 62.7 is logged as
    // "deck.closed(62)".
    void setClosedDeckSize(float p, bool) override {
        percent = p;
        log_.add("deck.closed(" + n(static_cast<int64_t>(p)) + ")");
    }
    float closedDeckPercent() const override { return percent; }
    // Only logged: `open` grows through `addOpenCard` and is replaced by `setOpenCardsList`, and
    // neither this call nor `clearOpenDeck` takes cards out of it.
    void removeCardFromOpenCard(const std::string& c) override { log_.add("deck.removeOpen(" + c + ")"); }
    void addOpenCard(const std::string& c, bool redraw) override {
        open.push_back(c);
        log_.add("deck.addOpen(" + c + "," + b(redraw) + ")");
    }
    void refreshOpenCardView() override { log_.add("deck.refreshOpen"); }
    void setOpenCardsList(const std::vector<std::string>& list, bool) override {
        open = list;
        log_.add("deck.openList(" + n(static_cast<int64_t>(list.size())) + ")");
    }
    void onReshuffle(float, const std::vector<std::string>&) override { log_.add("deck.reshuffle"); }
    void clearDeck() override { log_.add("deck.clear"); }
    void clearOpenDeck() override { log_.add("deck.clearOpen"); }
    void hideDiscardedCardsPopup() override { log_.add("deck.hideDiscarded"); }
    void removePickCardGlow() override { log_.add("deck.noGlow"); }
    void stopReshufflingAnim() override { log_.add("deck.stopReshuffle"); }
    void addPickLoader(bool isOpen) override { log_.add("deck.loader(" + b(isOpen) + ")"); }
    std::vector<std::string> open;
    float percent = 100;
    // Set to make the deck show another wild number than the set-up's.
    std::optional<std::string> shownJoker;

  private:
    RummyTableLog& log_;
};

// Mostly a recorder, with one piece of state that the flow changes: which chairs have dropped.
// `showDropped` adds a chair, `isPlayingPlayer` reads the set and `resetAll` empties it for the
// next round.
class FakeSeats : public RummySeatsView {
  public:
    explicit FakeSeats(RummyTableLog& log) : log_(log) {}
    void setPlayer(int chair, const RummyMessage::Player& p, int64_t balance, bool animate) override {
        log_.add("seat.set(" + n(chair) + "," + n(p.userID) + "," + n(balance) + "," + b(animate) + ")");
    }
    void updateBalance(int chair, int64_t balance) override {
        log_.add("seat.balance(" + n(chair) + "," + n(balance) + ")");
    }
    // Leaves `dropped` alone, so a chair that dropped and was then cleared still counts as not
    // playing until `resetAll`.
    void clearPlayer(int chair, bool) override { log_.add("seat.clear(" + n(chair) + ")"); }
    void resetAll() override {
        log_.add("seats.reset");
        dropped.clear();
    }
    void setRole(int chair, Role role) override {
        log_.add("seat.role(" + n(chair) + "," +
                 (role == Role::Playing    ? "playing"
                  : role == Role::Observer ? "observer"
                                           : "out") +
                 ")");
    }
    void startTurnRing(int chair, int64_t left, int64_t total) override {
        log_.add("seat.ring(" + n(chair) + "," + n(left) + "," + n(total) + ")");
    }
    void stopAllTurnRings() override { log_.add("seats.stopRings"); }
    void showDealer(int chair, bool animate) override {
        log_.add("seat.dealer(" + n(chair) + "," + b(animate) + ")");
    }
    void clearDealer() override { log_.add("seats.noDealer"); }
    void pickACard(int chair, const std::string& c, bool isOpen) override {
        log_.add("seat.pick(" + n(chair) + "," + c + "," + b(isOpen) + ")");
    }
    void discardACard(int chair, const std::string& c, Done done) override {
        log_.add("seat.discard(" + n(chair) + "," + c + ")");
        log_.done(done);
    }
    void clearPickedCard() override { log_.add("seats.clearPicked"); }
    void showStake(int chair, int64_t stake, bool animate) override {
        log_.add("seat.stake(" + n(chair) + "," + n(stake) + "," + b(animate) + ")");
    }
    // Nothing in this class fills `arrows`; the test puts in the chairs that should report a
    // visible arrow.
    bool isHSArrowVisible(int chair) const override { return arrows.count(chair) > 0; }
    void showHSArrowOnResume(int chair) override { log_.add("seat.arrow(" + n(chair) + ")"); }
    // The chairs whose raise arrow shows.
    std::set<int> arrows;
    // True for every chair that hasn't dropped, even one where no player was ever set.
    bool isPlayingPlayer(int chair) const override { return dropped.count(chair) == 0; }
    // The chairs that dropped since the seats were last reset.
    std::set<int> dropped;
    void showDropped(int chair, int32_t points, int64_t chips, bool createChips) override {
        log_.add("seat.dropped(" + n(chair) + "," + n(points) + "," + n(chips) + "," + b(createChips) + ")");
        dropped.insert(chair);
    }
    void showWinner(int chair, bool isRecon) override {
        log_.add("seat.winner(" + n(chair) + "," + b(isRecon) + ")");
    }
    // The last flag is left out of the line, so a test can't tell its two values apart here.
    void showState(int chair, int32_t points, int64_t chips, int32_t status, bool animate, bool) override {
        log_.add("seat.state(" + n(chair) + "," + n(points) + "," + n(chips) + "," + n(status) + "," +
                 b(animate) + ")");
    }
    void showTournamentWinner(int chair, bool gold) override {
        log_.add("seat.trnWinner(" + n(chair) + "," + (gold ? "gold" : "silver") + ")");
    }
    void stopDealsWinAnim() override { log_.add("seats.stopDealsWin"); }
    void setMyScore(int32_t score) override { log_.add("seat.myScore(" + n(score) + ")"); }
    void showHintBubble(bool show) override { log_.add("seat.hint(" + b(show) + ")"); }
    void shuffle(int start, int end, Done done) override {
        log_.add("seats.shuffle(" + n(start) + "," + n(end) + ")");
        log_.done(done);
    }

  private:
    RummyTableLog& log_;
};

// The check box is a plain field: a test ticks `autoDrop` to play the user's part, and
// `unCheckCheckBox` clears it without a line in the log. Test the field, not the log, to see that
// it was cleared.
class FakeButtons : public RummyButtonsView {
  public:
    explicit FakeButtons(RummyTableLog& log) : log_(log) {}
    void updateDropButtonStates(bool force) override { log_.add("buttons.updateDrop(" + b(force) + ")"); }
    void setDropDisabled(bool d) override { log_.add("buttons.dropDisabled(" + b(d) + ")"); }
    void hideDropButton() override { log_.add("buttons.hideDrop"); }
    void showDeclareButton(bool s) override { log_.add("buttons.declare(" + b(s) + ")"); }
    void hideAllButtons() override { log_.add("buttons.hideAll"); }
    void hideEverything() override { log_.add("buttons.hideEverything"); }
    bool isCheckBoxSelected() const override { return autoDrop; }
    void unCheckCheckBox() override { autoDrop = false; }
    void setAnimate(bool a) override { log_.add("buttons.animate(" + b(a) + ")"); }
    void removeFinishPopup() override { log_.add("buttons.noFinishPopup"); }
    void closeFinishToolTip() override { log_.add("buttons.noFinishTip"); }
    void onResume() override { log_.add("buttons.resume"); }
    bool autoDrop = false;

  private:
    RummyTableLog& log_;
};

// The active flag and both arrows are kept as fields and not logged, so only their latest state
// can be checked, not when or how often they changed. The chips are both logged and kept in
// `shown`.
class FakeStakes : public RummyStakeView {
  public:
    explicit FakeStakes(RummyTableLog& log) : log_(log) {}
    void setActive(bool a) override { active = a; }
    bool isActive() const override { return active; }
    void showStakeView(bool s) override { log_.add("stakes.view(" + b(s) + ")"); }
    void updateChips(int64_t chip, bool tick) override {
        shown = chip;
        log_.add("stakes.chips(" + n(chip) + "," + b(tick) + ")");
    }
    void showNextButton(bool s, int64_t chip) override {
        log_.add("stakes.next(" + b(s) + "," + n(chip) + ")");
    }
    void enableUpArrow(bool e) override { up = e; }
    bool isUpArrowEnabled() const override { return up; }
    void glowUpArrow() override { log_.add("stakes.glow"); }
    void enableDownArrow(bool e) override { down = e; }
    void showHint(int type, bool s) override { log_.add("stakes.hint(" + n(type) + "," + b(s) + ")"); }
    void hideRaiseAnnouncement() override { log_.add("stakes.noRaise"); }
    void showPlayerStakeInfo(int64_t player, int seconds, int64_t bet, int64_t latest) override {
        log_.add("stakes.info(" + n(player) + "," + n(seconds) + "," + n(bet) + "," + n(latest) + ")");
    }
    void showRaiseAnnouncement(int64_t player, int seconds, int64_t chips) override {
        log_.add("stakes.raise(" + n(player) + "," + n(seconds) + "," + n(chips) + ")");
    }
    void updateNewScore(int32_t score) override { log_.add("stakes.score(" + n(score) + ")"); }
    void slideOutNextInfo() override {}
    void onResume() override { log_.add("stakes.resume"); }
    bool active = false, up = false, down = false;
    int64_t shown = 0;

  private:
    RummyTableLog& log_;
};

// Covers the rest of the table: chips, results, the declare timer, deals, objective and messages.
// Apart from the timer it keeps no state, and several lines carry only part of their arguments,
// such as the rank alone for a tournament result.
class FakeExtras : public RummyTableExtrasView {
  public:
    explicit FakeExtras(RummyTableLog& log) : log_(log) {}
    void clearTableChips() override { log_.add("chips.clear"); }
    void collectAllChips(int chair, int64_t won) override {
        log_.add("chips.collect(" + n(chair) + "," + n(won) + ")");
    }
    void showLeaverChips(const std::string& name, int32_t, int64_t chips) override {
        log_.add("chips.leaver(" + name + "," + n(chips) + ")");
    }
    void moveLeaverChips(int chair, Done done) override {
        log_.add("chips.leave(" + n(chair) + ")");
        log_.done(done);
    }
    void showResult(const RummyMessage::ScoreWindow&) override { log_.add("result.show"); }
    void hideResult() override { log_.add("result.hide"); }
    // The completion is stored instead of going through the log, so it never runs at once,
    // whatever `holdDone` says. The test calls `declareDone` to let the time run out; that alone
    // doesn't reset `declareShowing`, which stays true until `stopDeclareTimer`.
    void showDeclareTimer(int64_t total, int64_t left, Done done) override {
        declareShowing = true;
        declareDone = std::move(done);
        log_.add("declare.show(" + n(total) + "," + n(left) + ")");
    }
    // Writes no line and leaves `declareDone` in place, so a test can still call it after the
    // stop.
    void stopDeclareTimer() override { declareShowing = false; }
    bool isDeclareTimerShowing() const override { return declareShowing; }
    void showDealInfo(const RummyMessage::DealInfo& d, bool animate) override {
        log_.add("deals.info(" + n(d.currentDeal) + "," + b(animate) + ")");
    }
    void hideDealsView() override { log_.add("deals.hide"); }
    void hideDealsStakeView() override { log_.add("deals.hideStake"); }
    void showDealsBottomBar(bool s, int64_t minBuyin, int64_t time) override {
        log_.add("deals.bar(" + b(s) + "," + n(minBuyin) + "," + n(time) + ")");
    }
    void showTournamentResult(const RummyMessage::TrnPlayerDet& r, bool won) override {
        log_.add(std::string(won ? "trn.won(" : "trn.lost(") + n(r.rank) + ")");
    }
    void showResultWindowButton(bool s) override { log_.add("header.resultButton(" + b(s) + ")"); }
    void showObjective(bool s) override { log_.add("objective.show(" + b(s) + ")"); }
    void setObjective(int32_t score, bool, bool) override { log_.add("objective.set(" + n(score) + ")"); }
    void clearObjective() override { log_.add("objective.clear"); }
    void expandObjective() override { log_.add("objective.expand"); }
    void showDealerMessage(int type, const std::string& text) override {
        log_.add("hint(" + n(type) + "," + text + ")");
    }
    void removeDealerMessage() override { log_.add("hint.remove"); }
    void showExitAlert(int type) override { log_.add("exitAlert(" + n(type) + ")"); }
    // A dash marks a call without text, which keeps it distinct from an empty text, logged as
    // "chipBox()".
    void showChipBox(const std::optional<std::string>& text) override {
        log_.add("chipBox(" + text.value_or("-") + ")");
    }
    bool declareShowing = false;
    Done declareDone;

  private:
    RummyTableLog& log_;
};

// Records what the table sends, tracks and plays, and holds delayed work until `runDelayed`, so no
// test has to wait for real time. `replaying` is set by the test and read by the flow.
class FakeServices : public RummyTableServices {
  public:
    explicit FakeServices(RummyTableLog& log) : log_(log) {}
    // Only the class id and class name are kept, not the message, so its contents can't be checked
    // afterwards.
    void send(CommonLibrary::AbstractMessage& m) override {
        sent.push_back(m.classID);
        log_.add("send(" + std::string(m.messageClass().name) + ")");
    }
    // Events go to their own list and write no line, so their place among the other calls isn't
    // recorded.
    void track(const CommonLibrary::TrackingEvent& e) override { events.push_back(e); }
    // `line` holds the text now on show and becomes empty again on removal, while the log keeps
    // every announcement.
    void announce(const std::string& text, int seconds) override {
        line = text;
        log_.add("line(" + text + "," + n(seconds) + ")");
    }
    void removeAnnouncement() override {
        line.clear();
        log_.add("line.remove");
    }
    void playSound(const std::string& clip) override { log_.add("sound(" + clip + ")"); }
    void stopLoopSound() override {}
    void vibrate() override {}
    void after(double seconds, std::function<void()> work) override {
        // Keeps the first three characters of the number, cut and not rounded: 2.5 gives "2.5",
        // 0.25 gives "0.2" and 12 gives "12.".
        log_.add("after(" + std::to_string(seconds).substr(0, 3) + ")");
        delayed.push_back(std::move(work));
    }
    bool isReplaying() const override { return replaying; }
    void setChatEnabled(bool e) override { chat = e; }
    void switchGameTable() override { log_.add("switchTable"); }
    void tryOtherGamesAfterDrop(bool askNow) override { log_.add("tryOther(" + b(askNow) + ")"); }
    void hideTryOtherBtn() override { log_.add("tryOther.hide"); }
    // Written in the form of a sent message, so a test can look for it and `send` lines with the
    // same "send(" prefix, though `sent` gets no id for it.
    void leaveTable() override { log_.add("send(LeaveTable)"); }
    void checkContextualDealList() override { log_.add("contextualDeals"); }
    void openLobby(bool bootout) override { log_.add("lobby(" + b(bootout) + ")"); }
    void closeSocket() override { log_.add("closeSocket"); }
    // Takes the whole queue before running it, because work may call `after` again, and adding to
    // the vector being walked would invalidate the loop. Work queued that way waits for the next
    // `runDelayed`, so a step that keeps rescheduling itself runs once per call and not forever.
    void runDelayed() {
        auto work = std::move(delayed);
        delayed.clear();
        for (auto& w : work)
            w();
    }

    std::vector<int32_t> sent;
    std::vector<CommonLibrary::TrackingEvent> events;
    std::vector<std::function<void()>> delayed;
    std::string line;
    bool replaying = false;
    bool chat = false;

  private:
    RummyTableLog& log_;
};

// The views and services of one table, all recording into one log.
struct RummyTableFakes {
    // Has to stay first: the fakes below keep a reference to it, and members are built in the
    // order they are declared. A copy of this struct would have fakes that still write to the log
    // of the original, so pass it by reference.
    RummyTableLog log;
    FakeHand hand{log};
    FakeDeck deck{log};
    FakeSeats seats{log};
    FakeButtons buttons{log};
    FakeStakes stakes{log};
    FakeExtras extras{log};
    FakeServices services{log};
    // The order must match the members of `RummyTableViews`. The result refers to the fakes in
    // this struct, which therefore has to outlive its user; `services` isn't part of it and is
    // handed over separately.
    RummyTableViews views() { return {hand, deck, seats, buttons, stakes, extras}; }
};

}  // namespace rummy
