#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace shell {

// Identifiers of games, scenes and login channels, table sizes, bonus and reminder kinds, the
// configuration keys, and the endpoints of both editions.
class GameConstants {
  public:
    // Games.
    static constexpr int16_t QXT_GAME_ID = 1;  // teen patti
    static constexpr int16_t QZ_GAME_ID = 2;   // rummy
    static constexpr int16_t POKER_GAME_ID = 3;
    static constexpr int16_t SEEP_GAME_ID = 4;
    static constexpr int16_t TWENTYNINE_GAME_ID = 5;

    // Scenes; 0 is the boot scene. Seep shares the poker scenes.
    static constexpr int16_t SPLASH_SCENE = 1;
    static constexpr int16_t SIGNIN_SCENE = 2;
    static constexpr int16_t MAIN_LOBBY_SCENE = 3;
    static constexpr int16_t QXT_LOBBY_SCENE = 4;
    static constexpr int16_t QXT_GAME_SCENE = 5;
    static constexpr int16_t QZ_LOBBY_SCENE = 6;
    static constexpr int16_t QZ_GAME_SCENE = 7;
    static constexpr int16_t POKER_LOBBY_SCENE = 8;
    static constexpr int16_t SEEP_LOBBY_SCENE = 8;
    static constexpr int16_t POKER_GAME_SCENE = 9;
    static constexpr int16_t SEEP_GAME_SCENE = 9;
    static constexpr int16_t TWENTYNINE_LOBBY_SCENE = 10;
    static constexpr int16_t TWENTYNINE_GAME_SCENE = 11;

    static constexpr int32_t LOGIN_CHANNEL_GUEST_PLAYSTORE = 1;
    static constexpr int32_t LOGIN_CHANNEL_FB_PLAYSTORE = 2;
    static constexpr int32_t LOGIN_CHANNEL_GUEST_IOS = 3;
    static constexpr int32_t LOGIN_CHANNEL_FB_IOS = 4;

    static constexpr int32_t TWO_PLAYER_TABLE = 2;
    static constexpr int32_t FIVE_PLAYER_TABLE = 5;

    static constexpr int32_t SPECIAL_BONUS = 1;
    static constexpr int32_t WELCOME_BONUS = 2;
    static constexpr int32_t FACEBOOK_BONUS = 3;
    static constexpr int32_t DAILY_BONUS = 4;

    // Mega-bonus reminder kinds.
    static constexpr int32_t MegaBonus_1Hour = 0;
    static constexpr int32_t MegaBonus_IntroNoti = 1;
    static constexpr int32_t MegaBonus_Collect = 2;

    static constexpr int32_t TOTAL_USER_PATHS = 4;

    static constexpr const char* AFCurrency = "INR";
    static constexpr const char* APPLE_ID = "";

    // Configuration keys, in the order a configuration lists them.
    static constexpr const char* SOCKET_SERVER = "server";
    static constexpr const char* SOCKET_PORT = "port";
    static constexpr const char* INVITE_URL = "inviteURL";
    static constexpr const char* WEB_COLLECTOR = "webCollectorURL";
    static constexpr const char* AUTOMATION = "automation";
    static constexpr const char* AUTOMATIONFILENAME = "JSONFileName";
    static constexpr const char* AUTOMATIONREPEATCOUNT = "atmtnrepeatCnt";
    static constexpr std::array<const char*, 7> AVAILABLE_CONFIGURATIONS = {
        SOCKET_SERVER, SOCKET_PORT,        INVITE_URL,           WEB_COLLECTOR,
        AUTOMATION,    AUTOMATIONFILENAME, AUTOMATIONREPEATCOUNT};

    // Application identifiers of the rummy edition; every other identifier runs the multi-game edition.
    static constexpr const char* QZ_PACKAGE_ANDROID = "com.brennick.palvane.playstore";
    static constexpr const char* QZ_PACKAGE_IOS = "com.brennick.palvane.ios";

    // Deployment settings: the endpoints of both editions and the attribution ids. The values here
    // are stand-ins; the application replaces them at start-up, before the configuration is chosen.
    // Multi-game edition.
    static inline std::string SOCKET_SERVER_URL = "game.kestova.example";
    static inline std::string SOCKET_SERVER_PORT = "443";
    static inline std::string INVITE_URL_VALUE = "https://invite.kestova.example";
    static inline std::string WEBCOLLECTOR_URL = "https://invite.kestova.example/wc";
    static inline std::string TERMS_AND_CONDITIONS_URL =
        "https://www.kestova.example/html/terms-of-service.html";
    static inline std::string PRIVACY_POLICY_URL = "https://www.kestova.example/html/privacy-policy.html";
    // Rummy edition.
    static inline std::string QZ_SOCKET_SERVER_URL = "game.palvane.example";
    static inline std::string QZ_SOCKET_SERVER_PORT = "443";
    static inline std::string QZ_INVITE_URL_VALUE = "https://invite.palvane.example";
    static inline std::string QZ_WEBCOLLECTOR_URL = "https://invite.palvane.example/wc";
    static inline std::string QZ_TERMS_AND_CONDITIONS_URL =
        "https://www.palvane.example/html/terms-of-service.html";
    static inline std::string QZ_PRIVACY_POLICY_URL = "https://www.palvane.example/html/privacy-policy.html";
    // The maker's ids at the attribution services (the developer key is 21 letters and digits).
    static inline std::string AFAppID;
    static inline std::string NAN_ID;
};

}  // namespace shell
