/*
 * Drives the table views with made-up data, on timers and a key. start() sets off two independent
 * timers: one walks the seats through statesArray, the other shows a chat text. Pressing U runs a
 * separate sequence that seats players, deals hole and community cards, fills the pots and ends
 * with a log line. Timer callbacks hold a Ref and test it, since the component may be gone when
 * they fire.
 */
#include "games/poker/dev/PokerDummySetup.h"

#include <array>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBoard.h"

namespace poker {

namespace {
using States = PokerPlayerView::PlayerStates;
constexpr std::array<const char*, 4> kSuits{"c", "d", "s", "h"};
// One pair of ranks per chair, with no rank repeated, so hands of the same suit never share a card
// between chairs.
constexpr std::array<std::array<int, 2>, 5> kRanks{{{1, 2}, {4, 5}, {7, 8}, {10, 11}, {12, 13}}};
constexpr int32_t kDealWithoutAnimation = 1000;
}  // namespace

std::vector<std::string> PokerDummySetup::dummyCards(int32_t chair, std::string suit) {
    // Chair 3 with suit "d" gives 10d and 11d; a chair outside 0 to 4 gives no cards, and an empty
    // suit falls back to clubs.
    if (chair < 0 || chair >= static_cast<int32_t>(kRanks.size()))
        return {};
    if (suit.empty())
        suit = "c";
    const auto& ranks = kRanks[static_cast<std::size_t>(chair)];
    return {std::to_string(ranks[0]) + suit, std::to_string(ranks[1]) + suit};
}

const std::string& PokerDummySetup::currentSuit() const {
    static const std::array<std::string, 4> suits{kSuits[0], kSuits[1], kSuits[2], kSuits[3]};
    // The suits are static because a reference is returned. counter_ may grow freely: the
    // remainder wraps it, so 5 gives index 1, "d".
    return suits[counter_ % suits.size()];
}

void PokerDummySetup::log(const std::string& line) const {
    if (parts_.log)
        parts_.log("PokerDummySetup : " + line);
}

void PokerDummySetup::start() {
    engine::Ref<PokerDummySetup> self(this);
    engine().scheduler().invoke(*this, "StateCycle", kStateSeconds, [self] {
        if (PokerDummySetup* t = self.get())
            t->nextState();
    });
    engine().scheduler().invoke(*this, "ChatTest", kChatSeconds, [self] {
        if (PokerDummySetup* t = self.get())
            for (PokerSeatView* seat : t->parts_.seats)
                if (seat)
                    seat->showChatText(kDummyChat);
    });
}

void PokerDummySetup::nextState() {
    if (step_ >= statesArray.size())
        return;
    // The step advances before the seats are touched, so each call consumes exactly one entry of
    // statesArray.
    const States state = statesArray[step_++];
    log("state " + std::to_string(static_cast<int32_t>(state)));
    for (PokerSeatView* seat : parts_.seats) {
        if (!seat)
            continue;
        // Open cards need card data along with the state, so they take their own call instead of
        // setState.
        if (state == States::OPENCARDS)
            seat->setOpenCardsDataVrell(dummyCards(seat->chair(), currentSuit()), true);
        else
            seat->setState(state);
    }
    // Advanced after the loop, so that all seats show one suit in this step and the next opening
    // uses the following one.
    if (state == States::OPENCARDS)
        ++counter_;
    // Each step schedules the next one only while entries remain, so the cycle runs through the
    // array once and stops.
    if (step_ < statesArray.size()) {
        engine::Ref<PokerDummySetup> self(this);
        engine().scheduler().invoke(*this, "StateCycle", kStateSeconds, [self] {
            if (PokerDummySetup* t = self.get())
                t->nextState();
        });
    }
}

void PokerDummySetup::update(float /*dt*/) {
    if (const engine::Input* input = engine().input())
        if (input->keyDownThisFrame(engine::Key::U))
            TriggerWinningAnimations();
}

void PokerDummySetup::TriggerWinningAnimations() {
    log("TriggerWinningAnimations");
    for (int32_t c = 0; c < NoOfPalyersToActivate; ++c)
        if (PokerSeatView* seat = parts_.seats[static_cast<std::size_t>(c)]) {
            // The chair number doubles as the player id, giving chair 0 the name "Player 0".
            seat->playerID = c;
            seat->setPlayerName("Player " + std::to_string(c));
            seat->setState(States::JOINED);
        }
    engine::Ref<PokerDummySetup> self(this);
    engine().scheduler().invoke(*this, "DummyDeal", kDealAfterSeconds, [self] {
        PokerDummySetup* t = self.get();
        PokerTableBoard* board = t ? t->parts_.board : nullptr;
        if (!board)
            return;
        // Only seats waiting for cards are dealt: the joined players wait for them first.
        std::vector<PokerPlayerView*> dealt;
        for (PokerSeatView* seat : t->parts_.seats)
            if (seat) {
                seat->setState(States::DEALME);
                dealt.push_back(seat);
            }
        // The deal's completion gets its own reference to the board, because it may run after this
        // callback has returned and the board has gone.
        engine::Ref<PokerTableBoard> boardRef(board);
        board->dealHoleCards(dealt, kDealDelaySeconds, [boardRef] {
            if (PokerTableBoard* b = boardRef.get())
                b->setBlindState(true);
        });
        PokerMessage::DealCards cards;
        // The community cards and pots are set in this same callback, without waiting for the hole
        // cards' completion.
        cards.dealType = kDealWithoutAnimation;
        cards.communityCard = std::vector<std::optional<std::string>>{"7h", "8s", "3c", "3c", "3c"};
        board->showCommunityCards(cards);
        // Makes NoOfPots pots, all holding kDummyPot.
        if (PokerPotHolder* pots = board->potHolder())
            pots->handlePotUpdate(std::vector<int64_t>(NoOfPots, kDummyPot), false);
        t->engine().scheduler().invoke(*t, "DummyWinners", kWinnersAfterSeconds, [self] {
            if (PokerDummySetup* d = self.get())
                d->log("DummyHandlePotWinners : no winners, " + std::to_string(NoOfPots) + " pots, " +
                       std::to_string(NoOfPalyersToActivate) + " players");
        });
    });
}

}  // namespace poker
