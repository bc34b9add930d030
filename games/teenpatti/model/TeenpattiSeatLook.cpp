/*
 * Turns a seat's change of state into a Look, a plain description of what the seat shows, hides or
 * animates, and formats the amounts and hand names that go with it. The switch in of() fills in
 * the parts the new state decides; the rest stay empty and keep what the seat had. After the
 * switch, the mark that does not belong to the chair is dropped. Nothing is remembered between
 * calls, so the caller passes in the previous state and whether the hand is open.
 */
#include "games/teenpatti/model/TeenpattiSeatLook.h"

#include <array>
#include <cstdlib>

#include "engine/AmountMath.h"
#include "shell/util/ConversionUtility.h"

namespace teenpatti {

namespace {

using Look = TeenpattiSeatLook::Look;
using Hand = TeenpattiSeatLook::Hand;
using Colour = TeenpattiSeatLook::Colour;
using Entry = TeenpattiSeatLook::Entry;
using States = TeenpattiSeatLook::States;

Hand opened(bool handOpen, bool animate) {
    return animate && !handOpen ? Hand::OpenAnimated : Hand::Open;
}

// The minus sign is not counted, so -1234 has 4 digits and is formatted by the same rule as 1234.
std::size_t digits(int64_t amount) {
    // The most negative amount has as many digits as the largest.
    return std::to_string(amount < 0 ? engine::AmountMath::neg(amount) : amount).size();
}

std::string shortForm(int64_t amount) {
    return shell::ConversionUtility::getNormalizedNumber(amount, 2, 4);
}

// The conversion to double loses nothing here: the callers pass only amounts below 1,00,000 in
// size.
std::string grouped(int64_t amount) {
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(amount));
}

}  // namespace

Look TeenpattiSeatLook::of(States from, States to, int32_t chair, bool handOpen, bool hasHandName) {
    const bool mine = chair == kMyChair;
    // Starts with each part on keep. A case must therefore write false to hide a part; leaving it
    // out does not hide it.
    Look l;
    switch (to) {
        case States::JOINED:
            l.colour = Colour::Grey;
            l.hand = Hand::Hidden;
            l.staticBet = l.pack = l.see = l.seen = false;
            l.balance = true;
            l.entry = Entry::Join;
            l.cleanUp = true;
            break;
        case States::LEFT:
            l.hand = Hand::Hidden;
            l.staticBet = l.pack = l.see = l.seen = l.balance = false;
            l.colour = Colour::Normal;
            l.entry = Entry::Leave;
            l.cleanUp = true;
            break;
        case States::PACKED:
            // Leaves before any part is set, so the pack animation is not played a second time.
            if (from == States::PACKED)
                break;
            // The user's own cards stay as they were, open if already looked at; another chair's
            // cards go back to closed.
            l.hand = mine ? Hand::Shown : Hand::Closed;
            l.seat = true;
            l.see = l.seen = false;
            l.balance = true;
            // The pack animation greys the seat and shows the Pack mark.
            l.entry = Entry::Pack;
            l.pack = true;
            l.colour = Colour::Grey;
            break;
        case States::DEALME:
            l.hand = Hand::Hidden;
            l.staticBet = l.pack = l.see = l.seen = false;
            l.balance = true;
            l.colour = Colour::Normal;
            break;
        case States::SEEN:
            // The user's seen cards are shown by OPENCARDS.
            if (mine)
                break;
            // Another player's looking at the cards reveals nothing here: they stay closed and
            // only the Seen mark tells of it.
            l.hand = Hand::Closed;
            l.balance = true;
            l.see = l.pack = false;
            l.seen = true;
            l.colour = Colour::Normal;
            l.seenSpin = true;
            break;
        case States::BLIND:
            l.seat = true;
            l.hand = Hand::Closed;
            l.see = mine;
            l.pack = l.seen = false;
            l.balance = true;
            l.colour = Colour::Normal;
            break;
        // The stars wait 0.5 s for a flip and 0.8 s for the name's pop: a closed hand with a name
        // gives 1.3, an open one with a name 0.8, an open one without a name 0.
        case States::WINNERWITHOPEN:
            l.hand = opened(handOpen, true);
            l.staticBet = l.pack = l.see = l.seen = false;
            l.balance = true;
            l.colour = Colour::Normal;
            // A flip and the hand name's pop come first; the highlight starts as the flip ends.
            if (!handOpen)
                l.stars = hasHandName ? 1.3f : 0.5f;
            else
                l.stars = hasHandName ? 0.8f : 0.0f;
            // Zero highlights at once, while an empty value would mean no highlight.
            l.highlight = handOpen ? 0.0f : 0.5f;
            break;
        case States::WINNERWITHCLOSE:
            l.colour = Colour::Normal;
            l.seat = true;
            l.hand = Hand::Closed;
            l.pack = l.see = l.seen = false;
            // The cards stay closed, so there is no flip to wait for.
            l.stars = 0;
            break;
        case States::OPENCARDS:
            l.seat = true;
            l.colour = Colour::Normal;
            l.hand = opened(handOpen, true);
            l.revealJokers = true;
            // Highlights only the user's own hand as it first turns from closed to open. The joker
            // reveal above is asked for on every OPENCARDS, whatever the chair or previous state.
            if (mine && !handOpen && from != States::SEEN && from != States::OPENCARDS)
                l.highlight = 0.4f;
            l.see = l.pack = l.seen = false;
            l.balance = true;
            break;
        case States::SIDESHOWWIN:
        case States::SIDESHOWLOSE:
            l.colour = Colour::Normal;
            l.seat = true;
            l.see = false;
            l.pack = false;
            if (to == States::SIDESHOWWIN) {
                l.revealSound = true;
                l.nameAtOnce = true;
                l.highlight = 0.3f;
                // After the highlight in the user's chair, with it elsewhere.
                l.glow = mine ? 1.1f : 0.3f;
            }
            // The user's hand opens without a flip and gets no closing time, so it stays open.
            // Another chair's hand is shown only for a while: closeAgain turns it back, one second
            // later for the winner.
            if (mine) {
                l.hand = Hand::Open;
            } else {
                l.hand = opened(handOpen, true);
                l.seen = false;
                l.closeAgain = to == States::SIDESHOWWIN ? 3.3f : 2.3f;
            }
            break;
        case States::LOSERWITHOPEN:
            l.hand = opened(handOpen, true);
            l.colour = Colour::Normal;
            l.see = l.pack = l.seen = false;
            l.seat = true;
            break;
        case States::JACKPOTWIN:
            l.colour = Colour::Normal;
            l.seat = true;
            l.pack = l.seen = l.see = false;
            // The hand itself is left as it was; only the highlight is started, without delay.
            l.highlight = 0.0f;
            break;
    }
    // Each chair has only one of the two marks.
    if (mine)
        l.seen.reset();
    else
        l.see.reset();
    return l;
}

// 999 stays plain, 1234 is grouped and 12345 is shortened.
std::string TeenpattiSeatLook::flyingBetText(int64_t amount) {
    const std::size_t n = digits(amount);
    if (n > 4)
        return shortForm(amount);
    return n == 4 ? grouped(amount) : std::to_string(amount);
}

std::string TeenpattiSeatLook::seatBetText(int64_t amount) {
    return digits(amount) > 3 ? shortForm(amount) : std::to_string(amount);
}

// The limit applies to the size of the amount, so -99999 is grouped and -100000 is shortened.
std::string TeenpattiSeatLook::winText(int64_t amount) {
    return std::llabs(amount) < 100000 ? grouped(amount) : shortForm(amount);
}

// The position in the table is the card type, so the order must not change: 1 gives "Trio" and 6
// "High Card", while 0, -1 and 7 all give "".
std::string TeenpattiSeatLook::handName(int32_t winTypeIndex) {
    static constexpr std::array<const char*, 7> kNames{"",      "Trio", "Pure Run", "Normal Run",
                                                       "Color", "Pair", "High Card"};
    if (winTypeIndex < 0 || static_cast<std::size_t>(winTypeIndex) >= kNames.size())
        return "";
    return kNames[static_cast<std::size_t>(winTypeIndex)];
}

}  // namespace teenpatti
