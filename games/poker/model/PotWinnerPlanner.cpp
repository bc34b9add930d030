#include "games/poker/model/PotWinnerPlanner.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace poker {

namespace {

// One winner costs 7100 ms, two cost 10600.
int64_t potCost(std::size_t winners) {
    return static_cast<int64_t>(winners) * PotWinnerPlanner::kHighlightMs + PotWinnerPlanner::kPotMs;
}

// Starts after the winners already shown; when from equals the winner count nothing is added,
// which is how a short-form pot credits nobody.
void creditAll(const PotWinnerPlanner::Pot& pot, std::size_t from, PotWinnerPlanner::Plan& plan) {
    for (std::size_t i = from; i < pot.winners.size(); ++i) {
        const auto& w = pot.winners[i];
        plan.credits.push_back({w.entry, w.playerId, w.potAmount});
    }
}

}  // namespace

bool PotWinnerPlanner::Pot::shortForm() const {
    // all_of is true for an empty list, so the emptiness test keeps a pot without winners from
    // counting as short form.
    return !winners.empty() && std::all_of(winners.begin(), winners.end(), [](const Winner& w) {
        return w.winnerCardType == kShortFormMark;
    });
}

std::vector<PotWinnerPlanner::Pot> PotWinnerPlanner::group(const std::vector<Winner>& winners) {
    // Keyed by type, so a list naming a new pot in every entry costs n log n, not n squared.
    std::map<int32_t, Pot, std::greater<>> byType;
    for (const Winner& w : winners) {
        Pot& pot = byType.try_emplace(w.potType, Pot{w.potType, {}}).first->second;
        pot.winners.push_back(w);
    }
    std::vector<Pot> pots;
    pots.reserve(byType.size());
    for (auto& [type, pot] : byType)
        pots.push_back(std::move(pot));
    return pots;
}

int64_t PotWinnerPlanner::budgetMs(const std::vector<Pot>& pots) {
    int64_t total = kSequenceMs;
    for (const Pot& pot : pots)
        total += potCost(pot.winners.size());
    return total;
}

PotWinnerPlanner::Plan PotWinnerPlanner::whole(const std::vector<Pot>& pots) {
    Plan plan;
    plan.shown = pots;
    return plan;
}

PotWinnerPlanner::Plan PotWinnerPlanner::replay(const std::vector<Pot>& pots, int64_t timeLeftMs) {
    // Walk from the main pot (last) towards the first side pot; `kept` collects in that order.
    std::vector<Pot> kept;
    // The pot where the time ran out, and how many of its winners are still shown.
    std::optional<std::size_t> boundary;
    std::size_t boundaryShown = 0;
    int64_t t = timeLeftMs;
    for (std::size_t k = pots.size(); k-- > 0;) {
        const Pot& pot = pots[k];
        const int64_t cost = potCost(pot.winners.size());
        // The time left comes from the server and may be any number.
        if (t >= cost) {
            kept.push_back(pot);
            t -= cost;
            continue;
        }
        const int64_t oneWinner = potCost(1);
        if (t >= kPotMs && t < oneWinner) {
            Pot shortened = pot;
            for (Winner& w : shortened.winners)
                w.winnerCardType = kShortFormMark;
            kept.push_back(std::move(shortened));
            boundary = k;
            boundaryShown = pot.winners.size();
        } else if (t >= oneWinner) {
            std::size_t c = 1;
            while (c + 1 < pot.winners.size() && potCost(c + 1) <= t)
                ++c;
            Pot cut{pot.potType, {pot.winners.begin(), pot.winners.begin() + static_cast<std::ptrdiff_t>(c)}};
            kept.push_back(std::move(cut));
            boundary = k;
            boundaryShown = c;
        } else {
            boundary = k;
            boundaryShown = 0;
        }
        break;
    }

    Plan plan;
    plan.shown.assign(kept.rbegin(), kept.rend());
    // Pots before the boundary were never reached; the boundary pot's unshown winners are paid
    // directly, and its display goes only when none of its chips fly.
    if (!boundary)
        return plan;
    for (std::size_t k = 0; k <= *boundary; ++k) {
        if (k < *boundary) {
            creditAll(pots[k], 0, plan);
            plan.clearedPotTypes.push_back(pots[k].potType);
        } else {
            creditAll(pots[k], boundaryShown, plan);
            if (boundaryShown == 0)
                plan.clearedPotTypes.push_back(pots[k].potType);
        }
    }
    return plan;
}

}  // namespace poker
