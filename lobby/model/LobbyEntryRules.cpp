/*
 * Answers three independent questions about entering a lobby from the previous scene's index,
 * keeping no state.
 */
#include "lobby/model/LobbyEntryRules.h"

namespace lobby {

std::optional<LobbyEntryRules::PopupRequestArgs> LobbyEntryRules::popupRequest(bool isBonusClaim,
                                                                               int32_t prevSceneIndex,
                                                                               int32_t gameId) {
    // Tested first, so a claim made on the way back from a table still asks with gid 0.
    if (isBonusClaim)
        return PopupRequestArgs{0, 0};
    if (isGameTable(prevSceneIndex))
        return PopupRequestArgs{gameId, 1};
    return std::nullopt;
}

bool LobbyEntryRules::tracksLobbyData(int32_t prevSceneIndex) {
    return prevSceneIndex != 1 && prevSceneIndex != 2 && !isGameTable(prevSceneIndex);
}

bool LobbyEntryRules::targetDealAutoOpens(int32_t prevSceneIndex) {
    switch (prevSceneIndex) {
        case 0:
        case 1:
        case 2:
        case 5:
        case 7:
            return true;
        default:
            // Scenes 9 and up pass; 3, 4, 6, 8 and an absent index of -1 do not.
            return prevSceneIndex > 8;
    }
}

}  // namespace lobby
