#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "table/widgets/HandView.h"

namespace teenpatti {

// The three cards of a teen patti seat on the shared hand view: fanned to the left of the last
// card, full size in the user's chair and smaller elsewhere. The hand knows its codes only once
// the server shows them; until then it shows three backs. A joker of the round is first drawn as
// the card it stands for and revealed as the player's own card when the user first opens the
// hand, or at the latest when the cards are highlighted.
class TeenpattiHandCards : public table::HandView {
  public:
    static constexpr std::size_t kCards = 3;
    // The user's cards are drawn a little smaller than their natural size, so the hand stays
    // clear of the picture beside it; the other chairs' smaller again.
    static constexpr float kMyScale = 0.8f;
    static constexpr float kOthersScale = 0.72f;
    static constexpr engine::Vec2 kCardSize{90, 120};
    static constexpr engine::Color kCardBack{0.62f, 0.10f, 0.14f, 1};
    // The joker reveal: its wait, the rocking, the shrink, then the swap of faces and the settle.
    static constexpr float kRevealDelay = 1.0f, kRevealRock = 0.2f, kRevealShrink = 0.5f;
    static constexpr float kRevealGrow = 0.15f, kRevealSettle = 0.25f;
    // The face dims to half while it shrinks and comes back as it grows; the splash over the card
    // grows from a tenth of its size.
    static constexpr float kRevealDim = 0.5f, kSplashFrom = 0.1f, kSplashGrow = 0.05f;
    static constexpr const char* kSplashName = "JokerRevealSplash";
    // Half a flip: the card narrows to nothing, then widens back with its other side up.
    static constexpr float kFlipHalf = 0.15f;
    // What the highlight takes, from its start to the last card back in place.
    static constexpr float kHighlight = 0.8f;

    // The hand's node under parent, named "HandCards", placed for the chair.
    static TeenpattiHandCards& create(engine::Node& parent, int32_t chair);

    // The cards' codes. With the round's joker list the hand is paired with it: a card that the
    // list replaces is a joker, drawn as the list's code until revealed. A card in jokersInHand
    // is marked a joker too. A code without a face draws blank, and is logged; a missing card
    // has no code and draws blank too.
    void setOpenCardsData(const std::vector<std::string>& cards,
                          const std::optional<std::vector<std::string>>& jokerCards,
                          const std::vector<std::string>& jokersInHand);
    // Face up or down; with animate, a hand that was the other way round flips. The user's
    // first flip face up in a round reveals the jokers, rocking them first with revealJokers.
    void setOpen(bool open, bool animate, bool revealJokers = false);
    bool isOpen() const { return open_; }
    // Each card from the last grows and shrinks back, 0.12 s after the one before, starting
    // after delay; a joker not yet revealed is revealed at once. kHighlight long.
    float highlight(float delay);
    // The pack's shift: other players' outer cards close in, the user's closed cards slide left.
    void packShift();
    // Whether the joker at that card has been revealed this round.
    bool jokerRevealed(std::size_t card) const { return card < kCards && slots_[card].converted; }
    // Greys the cards, over fadeSeconds (a pack's half second) or at once, or brings their colour
    // back. A change of the seat's state stops a fade where it stands.
    static constexpr float kPackGreySeconds = 0.5f, kGreyShade = 0.5f;
    void setGrey(bool grey, float fadeSeconds = 0);
    // Stops the flips; each card shows the side the hand is on.
    void killAnimations();
    // Three backs without codes, for a new round.
    void resetCards();

  protected:
    void layout() override;

  private:
    // What a card shows and what its joker turns into, apart from its view.
    struct Slot {
        std::string drawn;
        std::string jokerData;
        bool joker = false;
        bool converted = false;
        bool revealing = false;
    };
    void draw(std::size_t card);
    void flipCard(std::size_t card, bool open);
    static void showSide(table::CardView& card, bool open);
    // A variation table with variations on marks its jokers.
    static bool variationMarks();
    bool hasJoker(std::size_t card) const;
    void reveal(std::size_t card, bool animate);
    void convert(std::size_t card);
    void endReveal(std::size_t card);

    int32_t chair_ = 0;
    bool open_ = false;
    // The user has opened the cards this round.
    bool openedThisRound_ = false;
    std::array<Slot, kCards> slots_{};
};

}  // namespace teenpatti
