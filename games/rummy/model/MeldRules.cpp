/*
 * Tests whether a group of cards forms a pure sequence, a sequence with jokers or a set. Both
 * sequence tests check the suit, collect the numbers and leave the run itself to hasSequence,
 * which sorts a copy and walks it with runFits. The set test works on the cards directly.
 */
#include "games/rummy/model/MeldRules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace rummy {

namespace {

// Numbers of a group, on the stack for any hand-sized group.
class Numbers {
  public:
    explicit Numbers(std::size_t capacity) {
        if (capacity > small_.size())
            large_.reserve(capacity);
    }
    // A large_ without capacity means the numbers are still in small_. The 17th number of an
    // unreserved list moves the first 16 over, and from then on large_ holds them all.
    void push(int32_t n) {
        if (large_.capacity() == 0 && size_ == small_.size())
            large_.assign(small_.begin(), small_.end());
        if (large_.capacity() == 0)
            small_[size_] = n;
        else
            large_.push_back(n);
        ++size_;
    }
    std::span<int32_t> view() {
        return large_.capacity() == 0 ? std::span<int32_t>(small_.data(), size_) : std::span<int32_t>(large_);
    }

  private:
    std::array<int32_t, 16> small_{};
    std::vector<int32_t> large_;
    std::size_t size_ = 0;
};

// One walk over sorted numbers with an expected value that only grows; a joker fills each miss.
bool runFits(std::span<const int32_t> numbers, int32_t totalJokers) {
    // Needs at least one number. With 3, 5, 6 and one joker, the joker stands for the 4 and the
    // run fits. In 4, 4 the second 4 is already below the expected 5, so it can never match and
    // the jokers run out.
    int32_t expected = numbers.front();
    int32_t used = 0;
    for (std::size_t i = 0; i < numbers.size();) {
        if (numbers[i] == expected) {
            ++i;
        } else if (used == totalJokers) {
            return false;
        } else {
            ++used;
        }
        ++expected;
    }
    return true;
}

}  // namespace

bool MeldRules::isJokerCard(std::string_view code, std::string_view wildValue) {
    if (code == "j")
        return true;
    const std::string_view number = table::CardData::numberPart(code);
    return !wildValue.empty() && !number.empty() && number == wildValue;
}

// Sets no minimum size: an empty group or a single card passes, so callers that need three cards
// must check that themselves, as evaluateGroups does.
bool MeldRules::isPureSequence(std::span<const table::CardData> group) {
    if (group.empty())
        return true;
    Numbers numbers(group.size());
    for (const table::CardData& card : group) {
        if (card.cardSuit() != group.front().cardSuit())
            return false;
        numbers.push(card.cardNumber());
    }
    return hasSequence(numbers.view(), 0);
}

bool MeldRules::isSecondSequence(std::span<const table::CardData> group) {
    Numbers numbers(group.size());
    int32_t jokers = 0;
    const table::CardData* first = nullptr;
    for (const table::CardData& card : group) {
        if (card.isJoker()) {
            ++jokers;
            continue;
        }
        // The suit is compared with the first card that is not a joker, since a joker at the front
        // says nothing about the suit.
        if (!first)
            first = &card;
        else if (card.cardSuit() != first->cardSuit())
            return false;
        numbers.push(card.cardNumber());
    }
    return hasSequence(numbers.view(), jokers);
}

bool MeldRules::isSet(std::span<const table::CardData> group) {
    // Besides being the rule for sets, this limit keeps the suits array below from overflowing.
    if (group.size() != 3 && group.size() != 4)
        return false;
    const table::CardData* first = nullptr;
    std::array<std::string_view, 4> suits{};
    std::size_t seen = 0;
    for (const table::CardData& card : group) {
        if (card.isJoker())
            continue;
        if (!first) {
            // 7h, 7s and a joker pass; 7h, 7h and a joker fail on the repeated suit. A group of
            // jokers alone has nothing to compare and passes.
            first = &card;
        } else if (card.cardNumber() != first->cardNumber() ||
                   std::find(suits.begin(), suits.begin() + seen, card.cardSuit()) != suits.begin() + seen) {
            return false;
        }
        suits[seen++] = card.cardSuit();
    }
    return true;
}

bool MeldRules::hasSequence(std::span<const int32_t> numbers, int32_t totalJokers) {
    // With no number or just one there is no gap to fill, so two jokers beside a single card make
    // a run.
    if (numbers.size() < 2)
        return true;
    // One place more than the numbers need, for the high ace that may be added.
    Numbers sorted(numbers.size() + 1);
    for (int32_t n : numbers)
        sorted.push(n);
    std::span<int32_t> low = sorted.view();
    std::sort(low.begin(), low.end());
    if (runFits(low, totalJokers))
        return true;
    if (low.front() != 1)
        return false;
    // The first ace played high after the king; a second ace stays low.
    sorted.push(14);
    // A new view is needed because low ends before the added 14; subspan drops the ace that moved.
    // For 1, 12, 13 the low walk fails without jokers, and 12, 13, 14 fits.
    return runFits(sorted.view().subspan(1), totalJokers);
}

}  // namespace rummy
