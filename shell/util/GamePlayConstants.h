#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace shell {

// Fixed values shared by the lobbies and tables of every game, and the seat rotation that keeps
// the user's own seat at the same place on screen.
class GamePlayConstants {
  public:
    static constexpr int32_t MY_SEAT_POS = 2;
    static constexpr int32_t GAME_ANNOUNCEMENTS_DURATION = 4;
    static constexpr int32_t NO_LIMIT_TABLE = 0;
    static constexpr int32_t NORMAL_GAME = 1;
    static constexpr int32_t PRIVATE_TABLE = 2;
    static constexpr int32_t OPTION_DEFAULT = 10;
    static constexpr int32_t OPTION_NO_LIMIT_NORMAL = 13;
    static constexpr int32_t TOURNAMENT_ALERT_JOIN_NEW_TABLE = 1;
    static constexpr int32_t TOURNAMENT_ALERT_EXIT_TO_LOBBY = 2;
    static constexpr int32_t EARN_CHIPS_FREE_CHIPS_LOBBY = 1;
    static constexpr int32_t EARN_CHIPS_FREE_CHIPS_GAMETABLE = 2;
    static constexpr int32_t SKIN_GP = 1;

    // Login progress.
    static constexpr const char* CONNECTING_TO_FACEBOOK_MESSAGE = "Connecting to Facebook";
    static constexpr const char* CONNECTING_TO_SERVER_MESSAGE = "Connecting to Server";
    static constexpr const char* VALIDATING_YOUR_LOGIN = "Validating your login";

    // Keys of scene-load data.
    static constexpr const char* SWITCH_TABLE = "switchTable";
    static constexpr const char* SEND_SETUP = "sendSetup";
    static constexpr const char* TABLE_INDEX = "tableIndex";
    static constexpr const char* ISMULTIPLELOGIN = "ISMULTIPLELOGIN";
    static constexpr const char* NFBID = "NFBID";
    static constexpr const char* NFBNAME = "NFBNAME";
    static constexpr const char* USER_SELECTED_TABLE_TYPE = "userSelectedTableType";
    static constexpr const char* USER_SELECTED_TEMPLATE_ID = "userSelectedTemplateId";

    // Local-storage keys and key parts.
    static constexpr const char* PRODUCT_ID = "productID";
    static constexpr const char* ORDER_ID = "orderID";
    static constexpr const char* LAST_PLAYED_ANTE = "lastPlayedAnte";
    static constexpr const char* HELP_INFO_SHOWN_COUNT = "helpInfoShownCount";

    // Image folders on the asset host (the host itself is a setting).
    static constexpr const char* AVATAR_IMAGE_URL = "/images/avatar/";
    static constexpr const char* BOT_IMAGE_URL = "/images/player/";
    static constexpr const char* CONTEXTUALDEAL_IMAGE_URL = "/images/contextualdeal/";
    static constexpr const char* TARGET_SKIN_URL = "/images/targeteddeals/";
    static constexpr const char* ADHOC_IMAGE_URL = "/images/adhoc";
    static constexpr const char* STOREPROMO_IMAGE_URL = "/images/storepromotion/";

    // Lobby button names.
    static constexpr const char* BTN_TEENPATTI = "TEEN PATTI";
    static constexpr const char* BTN_RUMMY = "RUMMY";
    static constexpr const char* BTN_POKER = "POKER";
    static constexpr const char* BTN_POKER_HIGH_STAKES = "Poker:HIGH STAKES";
    static constexpr const char* BTN_POKER_PLAYNOW = "Poker:PLAY NOW";
    static constexpr const char* BTN_PLAYNOW = "PLAY NOW";
    static constexpr const char* BTN_RUMMY_PLAYNOW = "Rummy:PLAY NOW";
    static constexpr const char* BTN_NOLIMIT = "NO LIMIT";
    static constexpr const char* BTN_HIGH_STAKES = "HIGH STAKES";
    static constexpr const char* BTN_PRIVATE = "PRIVATE TABLE";
    static constexpr const char* BTN_VARIATIONSLOBBY = "VARIATIONS";
    static constexpr const char* BTN_EXTREME_STAKES = "BET RUMMY";
    static constexpr const char* BTN_RUMMY_HOW_TO_PLAY = "Rummy:HOW TO PLAY";
    static constexpr const char* BTN_DEALS_RUMMY = "DEALS RUMMY";

    // Teen patti action and widget names.
    static constexpr const char* PACK = "pack";
    static constexpr const char* CHAL = "chal";
    static constexpr const char* BLIND = "blind";
    static constexpr const char* SHOW = "show";
    static constexpr const char* SIDE_SHOW = "sideshow";
    static constexpr const char* CHAT = "chat_btn";
    static constexpr const char* CHAT_MUTE = "chat_mute_icon";
    static constexpr const char* SMILEY = "emoticons_btn";

    // Social-network app event names.
    static constexpr const char* NTH_GAME_PLAYED = "nthGamePlayed";
    static constexpr const char* PURCHASE_WITHIN_X_HOURS = "purchaseWithinXHours";
    static constexpr const char* MORE_THAN_X_PURCHASE = "moreThanXPurchase";
    static constexpr const char* APP_INSTALLS = "appinstalls";
    static constexpr const char* PURCHASES = "purchases";
    static constexpr const char* FB_APP_EVENTS_LAUNCH = "fbAppEventsLaunch";

    // Moves the element at index i to index (i + places) modulo the count.
    // A negative shift returns a rotated copy and leaves the list alone (a shift of the whole
    // count or more returns the list's own order). A shift of 0 or more rotates the list in
    // place and returns nothing, so callers replace their list only when a copy comes back.
    template <class T>
    static std::optional<std::vector<T>> RotateList(std::vector<T>& list, int32_t places) {
        const std::size_t count = list.size();
        if (places < 0) {
            const auto shift = static_cast<std::size_t>(-static_cast<int64_t>(places));
            if (shift >= count)
                return list;
            std::vector<T> rotated;
            rotated.reserve(count);
            rotated.insert(rotated.end(), list.begin() + static_cast<std::ptrdiff_t>(shift), list.end());
            rotated.insert(rotated.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(shift));
            return rotated;
        }
        if (count < 2)
            return std::nullopt;
        // A shift past the count wraps, rather than reading outside the list.
        const auto shift = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(places) % count);
        std::rotate(list.begin(), list.end() - shift, list.end());
        return std::nullopt;
    }
};

}  // namespace shell
