/*
 * Decides which groups of a hand count as melds and adds up the points of the rest. evaluateHand
 * turns codes into cards with their joker flags and passes spans over them to evaluateGroups,
 * which does the judging through MeldRules.
 */
#include "games/rummy/model/HandEvaluation.h"

#include <algorithm>

#include "games/rummy/model/MeldRules.h"

namespace rummy {

HandEvaluation evaluateHand(const CardGroups& groups, std::string_view wildValue) {
    std::size_t total = 0;
    for (const auto& group : groups)
        total += group.size();
    // Reserved up front so the spans below stay valid.
    std::vector<table::CardData> cards;
    // The spans point into this vector, so it must not reallocate while it is being filled.
    cards.reserve(total);
    std::vector<std::span<const table::CardData>> spans;
    spans.reserve(groups.size());
    for (const auto& group : groups) {
        const std::size_t start = cards.size();
        for (const auto& code : group)
            cards.emplace_back(code, MeldRules::isJokerCard(code, wildValue), true);
        spans.emplace_back(cards.data() + start, group.size());
    }
    return evaluateGroups(spans);
}

HandEvaluation evaluateGroups(std::span<const std::span<const table::CardData>> groups) {
    HandEvaluation result;
    const std::size_t count = groups.size();
    result.melds.assign(count, false);
    for (std::size_t pass = 0; count > 0; ++pass) {
        for (std::size_t g = 0; g < count; ++g) {
            const auto group = groups[g];
            if (group.size() < 3 || result.melds[g])
                continue;
            if (MeldRules::isPureSequence(group)) {
                // The first pure sequence leaves the second flag false; another one finds the
                // first flag already set and so sets the second.
                result.isSecondSeq = result.isFirstSeq;
                result.isFirstSeq = true;
            } else if (pass >= 1 && MeldRules::isSecondSequence(group)) {
                result.isSecondSeq = true;
            } else if (!(pass >= 2 && MeldRules::isSet(group))) {
                continue;
            }
            result.melds[g] = true;
            break;
        }
        // Pass 0 must find a pure sequence and pass 1 a second sequence, or the search ends. Each
        // pass marks one group at most, so as many passes as groups are enough.
        if (!(result.isFirstSeq && (pass == 0 || result.isSecondSeq) && pass + 1 < count))
            break;
    }
    int64_t points = 0;
    for (std::size_t g = 0; g < count; ++g) {
        // Groups under three cards are never marked, so their cards score here.
        if (result.melds[g])
            continue;
        for (const table::CardData& card : groups[g])
            points += card.cardScore();
    }
    result.points = static_cast<int32_t>(std::min<int64_t>(points, HandEvaluation::MAX_POINTS));
    return result;
}

}  // namespace rummy
