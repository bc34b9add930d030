#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lobby {

// What a lobby does with the server's popup list, read by each entry's type: the video-ad
// routine always runs (its offers are the type-9 entries); rate-us (type 1) and invite (type 5)
// follow only outside a game switch, and rate-us not once the switch-lobby popup was opened here.
struct PopupListPlan {
    static constexpr int32_t kRateUs = 1;
    static constexpr int32_t kInvite = 5;
    static constexpr int32_t kVideoAd = 9;

    int videoAdOffers = 0;
    // One show (and one shown event) per entry; the popup itself ignores a second show.
    int rateUsShows = 0;
    int inviteShows = 0;

    // types: none for a missing list; none inside it for an empty entry.
    static PopupListPlan plan(const std::optional<std::vector<std::optional<int32_t>>>& types,
                              bool isSwitchGame, bool isSwitchLobbyShown);
};

}  // namespace lobby
