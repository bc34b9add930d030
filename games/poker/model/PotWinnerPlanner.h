#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace poker {

// Plans the winner sequence of a finished hand: pot after pot, highest side pot first and the
// main pot last, each pot's winners in the order the server sent them. A list that arrives late
// (a rejoin, or a wait in the pause queue) shows only what still fits in the time left, and the
// winners the plan leaves out are credited straight onto their seats instead.
//
// Times are whole milliseconds in 64-bit integers throughout, so a pot that fits exactly is
// kept whole and no float rounding moves a boundary.
class PotWinnerPlanner {
  public:
    // What the views' animations cost: one winner's highlight, one pot's celebration and chip
    // flight, and the sequence's own start and end.
    static constexpr int64_t kHighlightMs = 3500;
    static constexpr int64_t kPotMs = 3600;
    static constexpr int64_t kSequenceMs = 1400;
    // A pot that cannot be shown with one highlight but still has time for its chips flies them
    // without highlights; the mark travels in the winners' card type.
    static constexpr int32_t kShortFormMark = -786;

    // One winner of one pot. entry is its index in the server's list, the key of its credit.
    struct Winner {
        std::size_t entry = 0;
        int64_t playerId = 0;
        int32_t potType = 0;
        int64_t potAmount = 0;
        int32_t winnerCardType = 0;
        bool operator==(const Winner&) const = default;
    };
    struct Pot {
        int32_t potType = 0;
        std::vector<Winner> winners;
        bool shortForm() const;
        bool operator==(const Pot&) const = default;
    };
    // Chips put straight onto a seat for a winner the plan does not show.
    struct Credit {
        std::size_t entry = 0;
        int64_t playerId = 0;
        int64_t amount = 0;
        bool operator==(const Credit&) const = default;
    };
    struct Plan {
        // The pots to show, in showing order.
        std::vector<Pot> shown;
        // Every winner not shown, in the order of the full grouping.
        std::vector<Credit> credits;
        // Pot types whose displays go, since none of their chips will fly.
        std::vector<int32_t> clearedPotTypes;
    };

    // One list per pot type, highest type first; winners keep their received order.
    static std::vector<Pot> group(const std::vector<Winner>& winners);
    // The whole sequence: each pot's winners x highlight + the pot's celebration, plus the
    // sequence's own time.
    static int64_t budgetMs(const std::vector<Pot>& pots);
    // Everything shown, nothing credited: a list on time.
    static Plan whole(const std::vector<Pot>& pots);
    // What fits in timeLeftMs, walking from the main pot towards the highest side pot: whole
    // pots while they fit, then the pot at the boundary cut to the winners that fit, or in the
    // short form, or left out. Each winner is either shown or credited, never both.
    static Plan replay(const std::vector<Pot>& pots, int64_t timeLeftMs);

    // The winners already credited in this hand, by entry: a chip flight and a direct credit
    // each pay an entry once, however often the sequence is replayed.
    class Ledger {
      public:
        // True the first time an entry is paid.
        bool pay(std::size_t entry) { return paid_.insert(entry).second; }
        bool paid(std::size_t entry) const { return paid_.count(entry) != 0; }
        void clear() { paid_.clear(); }

      private:
        std::set<std::size_t> paid_;
    };
};

}  // namespace poker
