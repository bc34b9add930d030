#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/rummy/model/CardGroups.h"
#include "games/rummy/model/HandCard.h"

namespace rummy {

// The client's model of the player's hand: 13 cards, or 14 between a pick and a discard, as
// groups the player arranges left to right. It sorts a dealt hand, keeps single cards gathered
// at the right end, marks which groups are melds and reports the hand's points, hands the
// grouping to the moves that carry it, and saves the grouping per table. The cards belong to the
// hand view; the model only refers to them.
class RummyHandCardsModel {
  public:
    using Group = std::vector<HandCard*>;
    // Shared so that the melds found by one evaluation follow the moves made until the next.
    using GroupRef = std::shared_ptr<Group>;

    static constexpr const char* CLASSNAME = "RummyHandCardsModel";
    static constexpr std::array<const char*, 5> SUIT_ORDER = {"s", "h", "c", "d", "j"};

    static RummyHandCardsModel& Instance();

    // The table controller's report of the points and of the first and second sequence.
    std::function<void(int32_t handScore, bool isFirstSeq, bool isSecondSeq)> onHandScore;

    int32_t currentHandScore = 0;

    int64_t tableID() const { return tableID_; }
    void setTableID(int64_t tableID) { tableID_ = tableID; }
    int32_t getTotalCards() const { return totalCards_; }
    bool hasPickedACard() const { return totalCards_ > maxCards_; }

    // Measures a card and lays the hand out over the design width, resting on the bottom edge.
    void Init(int32_t maxCards);
    // None clears the hand.
    void setNewCards(const std::optional<std::vector<Group>>& newHandCards);
    void clearCards();
    const std::vector<GroupRef>& getHandCards() const { return currentHandCards_; }

    // Sorts the hand into suit groups with the ace low or high, then normalises and evaluates.
    void sortCards();
    static void sortGroup(Group& group);
    // Single cards gathered in the last group, empty groups gone, a card still flying in kept
    // rightmost; then the evaluation when asked, and the grouping saved either way.
    void refreshCardsList(bool validateSets);
    void prepareValidSets();

    bool isPureSequence(const Group& group) const;
    bool isSecondSequence(const Group& group) const;
    bool isSet(const Group& group) const;
    bool hasSequence(const Group& suitList, int32_t totalJokers) const;
    // False out of range or before the first evaluation.
    bool isValidSet(int32_t groupIndex) const;
    // Whether the group shares no more than two cards with any meld of the last evaluation.
    bool isNewValidSet(const Group& group) const;
    // Reads and clears the group's new-meld mark.
    bool isNewValidSet(int32_t groupIndex);

    // Distance between neighbouring cards; 0 for fewer than two cards.
    float getCardGap() const;
    // Position counted over all groups; getTotalCards() when the card is not in the hand.
    int32_t getCardIndex(const HandCard* singleCard) const;
    HandCard* getCardAtIndex(int32_t index) const;
    HandCard* getPreviousCard(HandCard* currentCard) const;
    HandCard* getNextCard(HandCard* currentCard) const;

    // Moves a dragged card to a position. A position past the last card puts the card at the end
    // of the last group rather than losing it.
    void addToCardsList(HandCard* singleCard, int32_t index, bool isLeftMovement);
    bool removeFromCardsList(const HandCard* singleCard);
    // Into the group at `groupIndex`, or a new group at the left for a negative index.
    void groupSelectedCards(const std::vector<HandCard*>& selectedCards, int32_t groupIndex);
    void addNewCard(HandCard* newCard);
    void discard(HandCard* singleCard);
    HandCard* getSingleCard(std::string_view cardValue) const;
    // The grouping as codes without `exception`; empty groups left out.
    CardGroups getHandCardsData(const HandCard* exception) const;
    std::string getJSONHandCards() const;

  private:
    RummyHandCardsModel() = default;
    void recount();
    static void placeAce(Group& group);

    std::vector<GroupRef> currentHandCards_;
    std::vector<GroupRef> previousValidSets_;
    int32_t totalCards_ = 0;
    std::vector<bool> validGroups_;
    std::vector<bool> newValidGroups_;
    int64_t tableID_ = 0;
    int32_t maxCards_ = 13;
};

}  // namespace rummy
