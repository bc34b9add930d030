/*
 * Counts, in one pass over the server's entries, what the lobby must offer or show; repeated types
 * add up, and other types count for nothing.
 */
#include "lobby/model/PopupListPlan.h"

namespace lobby {

PopupListPlan PopupListPlan::plan(const std::optional<std::vector<std::optional<int32_t>>>& types,
                                  bool isSwitchGame, bool isSwitchLobbyShown) {
    PopupListPlan result;
    if (!types)
        return result;
    for (const auto& type : *types) {
        // An empty entry equals no type, so it adds nothing.
        if (type == kVideoAd)
            ++result.videoAdOffers;
        if (isSwitchGame)
            continue;
        if (type == kRateUs && !isSwitchLobbyShown)
            ++result.rateUsShows;
        if (type == kInvite)
            ++result.inviteShows;
    }
    return result;
}

}  // namespace lobby
