#pragma once

#include <cstdint>
#include <optional>

namespace lobby {

// What a lobby does by the scene it was entered from ("PrevSceneIndex" of the load data; -1
// when absent): scenes 1 and 2 are the splash and sign-in, 5, 7 and 9 game tables, 3, 4, 6 and 8
// the other lobbies.
class LobbyEntryRules {
  public:
    struct PopupRequestArgs {
        int32_t gid = 0;
        int32_t contextType = 0;
        bool operator==(const PopupRequestArgs&) const = default;
    };

    // The server's popup list is asked for after a bonus claim (for any game) or on the way
    // back from a table (for this game); otherwise not.
    static std::optional<PopupRequestArgs> popupRequest(bool isBonusClaim, int32_t prevSceneIndex,
                                                        int32_t gameId);
    // The lobby-data event is not sent after a fresh login or from a table.
    static bool tracksLobbyData(int32_t prevSceneIndex);
    // The target deal opens by itself after the boot, splash, sign-in, a table or a later scene,
    // never when coming from another lobby.
    static bool targetDealAutoOpens(int32_t prevSceneIndex);
    static bool isGameTable(int32_t sceneIndex) {
        return sceneIndex == 5 || sceneIndex == 7 || sceneIndex == 9;
    }
};

}  // namespace lobby
