#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "games/teenpatti/views/PlayerView.h"

namespace teenpatti {

// What a seat shows in each of its states, apart from how it is drawn. A part left empty keeps
// whatever it showed before; the seat view applies the rest. The user sits in chair 2: only that
// chair has the See button, only the other chairs have the Seen mark.
class TeenpattiSeatLook {
  public:
    using States = PlayerView::PlayerStates;
    static constexpr int32_t kMyChair = 2;

    // Shown: visible, open or closed as it was.
    enum class Hand { Keep, Hidden, Shown, Closed, Open, OpenAnimated };
    enum class Colour { Keep, Normal, Grey };
    enum class Entry { None, Join, Leave, Pack };

    struct Look {
        Hand hand = Hand::Keep;
        Colour colour = Colour::Keep;
        Entry entry = Entry::None;
        std::optional<bool> seat;
        std::optional<bool> staticBet;
        std::optional<bool> pack;
        std::optional<bool> see;
        std::optional<bool> seen;
        std::optional<bool> balance;
        // Hides the dealer icon, the chat bubble and the hand's joker reveals.
        bool cleanUp = false;
        bool seenSpin = false;
        // Seconds from the change to the winner's stars; none for no stars.
        std::optional<float> stars;
        // Seconds until the hand closes again after a side show.
        std::optional<float> closeAgain;
        // The user's first opening in a round reveals the jokers with their animation.
        bool revealJokers = false;
        // Seconds until the cards are highlighted; none for no highlight.
        std::optional<float> highlight;
        // Seconds until the glow behind the hand pulses; none for no glow.
        std::optional<float> glow;
        // The winning hand's name shows at once, without its pop.
        bool nameAtOnce = false;
        // The card-reveal sound plays.
        bool revealSound = false;
    };

    // The look of a change from `from` to `to` in that chair. A hand that is already open (or
    // closed) is not flipped again. A repeated PACKED changes nothing.
    static Look of(States from, States to, int32_t chair, bool handOpen, bool hasHandName);

    // Texts of the bet bubbles: the flying one groups 4 digits and shortens from 5, the one left
    // on the seat shortens from 4. The win amount groups below 1,00,000.
    static std::string flyingBetText(int64_t amount);
    static std::string seatBetText(int64_t amount);
    static std::string winText(int64_t amount);
    // The winning hand's name for the server's card type; "" for none or an unknown type.
    static std::string handName(int32_t winTypeIndex);
};

}  // namespace teenpatti
