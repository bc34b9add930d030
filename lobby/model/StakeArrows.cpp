/*
 * Answers the stake bar's questions from two lists: all templates, and the candidates copied from
 * them for one table size. The searches never sort, so "next" means next in the server's order.
 */
#include "lobby/model/StakeArrows.h"

#include <algorithm>

namespace lobby {

StakeArrows::StakeArrows(std::vector<StakeTemplate> stakes, int32_t players) : stakes_(std::move(stakes)) {
    // Copies from the member, since the parameter has just been moved from.
    std::copy_if(stakes_.begin(), stakes_.end(), std::back_inserter(candidates_),
                 [&](const StakeTemplate& t) { return t.maxPlayer == players; });
}

std::optional<int32_t> StakeArrows::anteFor(int32_t chipStack) const {
    if (chipStack > 0)
        return chipStack;
    if (stakes_.empty())
        return std::nullopt;
    const StakeTemplate& first = stakes_.front();
    const bool firstIsCandidate = !candidates_.empty() &&
                                  candidates_.front().templateID == first.templateID &&
                                  candidates_.front().maxPlayer == first.maxPlayer;
    // With no candidates the first template's ante still stands, though both arrows are then off.
    if (firstIsCandidate || candidates_.empty())
        return first.ante;
    return candidates_.front().ante;
}

std::optional<StakeTemplate> StakeArrows::nextUp(int32_t lastAnte) const {
    auto found = std::find_if(candidates_.begin(), candidates_.end(),
                              [&](const StakeTemplate& t) { return t.ante > lastAnte; });
    if (found == candidates_.end())
        return std::nullopt;
    return *found;
}

std::optional<StakeTemplate> StakeArrows::nextDown(int32_t lastAnte) const {
    // Searching from the back gives the nearest lower stake in a rising list: with 10, 50, 100 and
    // a last ante of 100 it finds 50, not 10.
    auto found = std::find_if(candidates_.rbegin(), candidates_.rend(),
                              [&](const StakeTemplate& t) { return t.ante < lastAnte; });
    if (found == candidates_.rend())
        return std::nullopt;
    return *found;
}

StakeArrows::NextStake StakeArrows::nextStake(int32_t lastAnte, int64_t chips) const {
    const auto next = nextUp(lastAnte);
    if (!next)
        return NextStake::None;
    // Chips equal to the minimum buy-in are enough.
    return chips >= next->minBuyin ? NextStake::Affordable : NextStake::TooDear;
}

}  // namespace lobby
