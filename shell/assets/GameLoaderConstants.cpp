/*
 * Maps the asset categories to bundle names and back, holds the list of template paths each
 * category loads, and picks the loading-screen text. The path lists and the download address are
 * filled when an object is built, while the other lookups are static and need no object. A name
 * table indexed by the enum's value ties the two directions of the name lookup together. Only the
 * loading message touches lasting state, a local-storage entry that silences the game text after
 * its first use.
 */
#include "shell/assets/GameLoaderConstants.h"

#include <array>
#include <set>
#include <stdexcept>

#include "shell/util/LocalStorageUtility.h"

namespace shell {

namespace {

using Cat = GameLoaderConstants::GameAssetCategory;

// The position of a name is the numeric value of its category, so the order must follow
// GameAssetCategory: index 3 holds the rummy help bundle because k_eRummyHelpAssets is 3. A new
// category needs its name at its own index and a larger array size. A size raised without a name
// would leave a null pointer that getAssetCategory then compares.
constexpr std::array<const char*, 8> kGroupNames = {
    GameLoaderConstants::kAssetBundleManifest,      GameLoaderConstants::kCommonAssetBundleName,
    GameLoaderConstants::kRummyAssetBundleName,     GameLoaderConstants::kHelpRummyBundleName,
    GameLoaderConstants::kTeenpattiAssetBundleName, GameLoaderConstants::kHelpTeenpattiBundleName,
    GameLoaderConstants::kPokerAssetBundleName,     GameLoaderConstants::kHelpPokerBundleName,
};

// Guards the table index. The enum has a fixed int32_t base, so a cast can give it a value no
// enumerator has.
bool inTable(Cat cat) {
    // The check is made on the signed value: -1 fails v >= 0 here, whereas converted to
    // std::size_t first it would become a huge index. With eight names, 7 passes and 8 does not.
    const auto v = static_cast<int32_t>(cat);
    return v >= 0 && v < static_cast<int32_t>(kGroupNames.size());
}

}  // namespace

// The lists are ordinary members, so each object carries its own copy of them.
GameLoaderConstants::GameLoaderConstants() {
    // The origin is read once, here. A deployment that sets ASSET_SERVER_ORIGIN has to do so
    // before building the object, and without a trailing slash, since the slash is added in this
    // line.
    kAssetBundleURL = ASSET_SERVER_ORIGIN + "/AssetBundles/v4";
    // The help lists use bare names with no folder. Loader keeps templates by their last path
    // component, so a bare name and a full path are reached the same way.
    HelpTeenpattiPrefabList = {
        "InfoPopup",
    };
    HelpRummyPrefabList = {
        "RummyHelpPopup",
    };
    HelpPokerPrefabList = {
        "PokerInfoPopup",
    };
    // The strings of the shell's popups must match those ShellTemplates registers, which is why
    // "AssetLoadingContent" stands without a folder in both places. Since loaded templates are
    // kept by file name, two entries ending in the same component would share one key, even from
    // different lists.
    CommonPrefabList = {
        "Prefabs/Common/Popups/ConfirmationPopup",
        "Prefabs/Common/Lobby/fSignGrp",
        "Prefabs/Common/Lobby/NoLimitBootGroup",
        "Prefabs/Common/chatWindow",
        "Prefabs/Common/Popups/TransactionSuccessful",
        "Prefabs/Common/Popups/TransactionFailed",
        "Prefabs/Common/Lobby/AdhocZoom",
        "Prefabs/Common/Lobby/AdhocIcon",
        "Prefabs/Common/Game/tableId",
        "Prefabs/Common/Popups/DisconnectionPopup",
        "Prefabs/Common/Popups/SettingsPopup",
        "Prefabs/Common/Game/BackMenu",
        "Prefabs/Common/Popups/RatingPopup",
        "Prefabs/Common/Popups/store/store",
        "Prefabs/Common/Popups/AboutUsPopup",
        "Prefabs/Common/Lobby/BonusItem",
        "Prefabs/Common/Lobby/LobbyHeader",
        "Prefabs/Common/Game/GameHeader",
        "Prefabs/Common/Popups/BonusPopup",
        "Prefabs/Common/Lobby/BuyNowGrp",
        "Prefabs/Common/Lobby/LobbyPlayerProfile",
        "Prefabs/Common/Lobby/LobbySprites",
        "Prefabs/Common/Lobby/PlayNowButtons",
        "Prefabs/Common/Lobby/TargetedDealFeature",
        "Prefabs/Common/Popups/targetdealpopup",
        "Prefabs/Common/Popups/notEnoughChipsPrefab",
        "Prefabs/Common/Popups/InformationPopup",
        "Prefabs/Common/Game/AnnouncementsView",
        "Prefabs/Common/Game/ChatButton",
        "Prefabs/Common/Game/SignalStrengthIndicator",
        "Prefabs/Common/Game/ContextualdealFeature",
        "Prefabs/Common/Game/ContextualDealPopup",
        "Prefabs/Common/Popups/nfbloginpopup",
        "Prefabs/Common/MandatoryupdatePopup",
        "Prefabs/Common/MaintenancePopup",
        "Prefabs/Common/Popups/store/StorePromoPopup",
        "Prefabs/Common/Popups/RummyLobbyContextualDealPopup",
        "Prefabs/Common/Popups/ConversionInfoPopup",
        "Prefabs/Common/Popups/ConversionPopup",
        "Prefabs/Common/Popups/CustomMessagePopup",
        "Prefabs/Common/Popups/ConversionAnimPopup",
        "Prefabs/Common/Lobby/ChipsFlying",
        "Prefabs/Common/Lobby/ConvertionChipAnimation",
        "Prefabs/Common/TeenPattiSprites",
        "Prefabs/Common/Popups/InviteFriends/BonusPopUpIF",
        "Prefabs/Common/Popups/InviteFriends/EnterCodePopUpIF",
        "Prefabs/Common/Popups/InviteFriends/InviteFriendsPopUpIF",
        "Prefabs/Common/Popups/InviteFriends/SuccessfullChipsAddedPopUpIF",
        "Prefabs/Common/Popups/InviteFriends/FreeChips",
        "Prefabs/Common/VideoAdsLobbyBtn",
        "Prefabs/Common/Popups/AwesomeVideoAdsPopup",
        "Prefabs/Common/Popups/FreeChipsVideoAdsPopup",
        "Prefabs/Common/Popups/ZaprPermissionPopup",
        "Prefabs/Common/SwitchGameGrp",
        "Prefabs/Common/SwitchGameMin",
        "Prefabs/Common/SwitchLobbyGrp",
        "SwitchGameBonusPopup",
        "SwitchGameGotBonusPopup",
        "Prefabs/Common/Lobby/ReturningBonusPopup",
        "AssetLoadingContent",
        "Prefabs/Common/Popups/PopupPrefab",
        "Prefabs/Common/Lobby/PlayButton",
        "Prefabs/Common/Popups/MegaBonusPopup",
        "Prefabs/Common/Popups/NumberFetchingPopup",
        "Prefabs/Common/Popups/OtpPopup",
        "Prefabs/Common/Popups/MegaBonusGotBonusPopup",
        "Prefabs/Common/Game/MegaBonusView",
    };
    // Four of these are absent from madeInCode and so are expected from the bundle:
    // NolimitbonusCountpopup, forceShowPopup, forceCardUseConfirmPopup and VariationBootGroup.
    TeenpattiPrefabList = {
        "Prefabs/TeenPatti/NolimitbonusCountpopup",
        "Prefabs/TeenPatti/JP_InsurancePopup",
        "Prefabs/TeenPatti/forceShowPopup",
        "Prefabs/TeenPatti/forceCardUseConfirmPopup",
        "Prefabs/TeenPatti/JP_Winnerpopup",
        "Prefabs/TeenPatti/nolimitbonusBtn",
        "Prefabs/TeenPatti/tablepot",
        "Prefabs/TeenPatti/sideshowdisplay",
        "Prefabs/TeenPatti/NJackpot",
        "Prefabs/TeenPatti/VariationIndication",
        "Prefabs/TeenPatti/gamePlayBottomBar",
        "Prefabs/TeenPatti/TeenpattiPlayerViews",
        "Prefabs/TeenPatti/forceSideShowDisplay",
        "Prefabs/TeenPatti/cardDealingLayer",
        "Prefabs/TeenPatti/SideShowLayer",
        "Prefabs/TeenPatti/showtextbg",
        "Prefabs/TeenPatti/jackpothint",
        "Prefabs/TeenPatti/Variations",
        "Prefabs/TeenPatti/VariationBootGroup",
    };
    // Every entry here also stands in madeInCode by its file name. A rummy template added to this
    // list alone would count as one its bundle must hold.
    RummyPrefabList = {
        "Prefabs/Rummy/RummyTableChips",
        "Prefabs/Rummy/BetRummyNuj",
        "Prefabs/Rummy/BetRummy",
        "Prefabs/Rummy/RummyGamePlayButtons",
        "Prefabs/Rummy/RummyScoreWindow",
        "Prefabs/Rummy/betsRummyInfoPopup",
        "Prefabs/Rummy/RummyObjective",
        "Prefabs/Rummy/RummySprites",
        "Prefabs/Rummy/SeatShuffle",
        "Prefabs/Rummy/RummyDeckView",
        "Prefabs/Rummy/RummyPlayerProfiles",
        "Prefabs/Rummy/RummyHandCards",
        "Prefabs/Rummy/RummyDeclareTimer",
        "Prefabs/Rummy/PickACardNuj",
        "Prefabs/Rummy/RummyDiscardedCardsPopup",
        "Prefabs/Rummy/RummyDeckLoaders",
        "Prefabs/Rummy/DealsRummyPopup",
        "Prefabs/Rummy/DealsRummy",
        "Prefabs/Rummy/DRChipContainer",
        "Prefabs/Rummy/DealsRummyTournamentResultPopup",
        "Prefabs/Rummy/DealsRummyTournamentLostPopup",
        "Prefabs/Rummy/DealsRummyExitAlertPopup",
        "Prefabs/Rummy/DealsRummyBottomBar",
        "Prefabs/Rummy/WelcomeNewQZ",
        "Prefabs/Rummy/QZtoXJNuj",
        "Prefabs/Rummy/RummyCardView",
        "Prefabs/Rummy/RummyResultWindowRow",
        "Prefabs/Rummy/DealsRummyResultWindowRow",
        "Prefabs/Rummy/ResultWindowCard",
        "Prefabs/Rummy/RummySingleChipStack",
        "Prefabs/Rummy/RummyGroupHolder",
        "Prefabs/Rummy/RummyPlayerView",
    };
    // As with rummy, all of these file names are repeated in madeInCode, so a rename has to be
    // made in both places.
    PokerPrefabList = {
        "Prefabs/Poker/PokerNoLimitBootGroup",
        "Prefabs/Poker/BasicCardBack",
        "Prefabs/Poker/PotHolder",
        "Prefabs/Poker/CommunityCards",
        "Prefabs/Poker/pokerTableController",
        "Prefabs/Poker/winBanner",
        "Prefabs/Poker/PokerPlayerProfiles",
        "Prefabs/Poker/TableContents",
        "Prefabs/Poker/pokercardDealingLayer",
        "Prefabs/Poker/pokerGameBottomBar",
        "Prefabs/Poker/AutoRefillButton",
        "Prefabs/Poker/MainChipContainer",
        "Prefabs/Poker/AutoRefillMask",
    };
}

// Matches the whole file name, case included. "chatWindow" gives true, but
// "Prefabs/Common/chatWindow" gives false, so the caller must cut the folder off first.
bool GameLoaderConstants::madeInCode(std::string_view fileName) {
    // Listed templates this client has no template for, by file name: the scene or widget that
    // shows each piece makes it in code, or the desktop has no use for it. No bundle holds them,
    // and their absence is no failed load; any other listed template missing from its bundle is.
    static const std::set<std::string, std::less<>> names = {
        // The tables' common pieces and the game-switch offers, made by the table base, the lobby
        // base and their widgets.
        "tableId",
        "AnnouncementsView",
        "ChatButton",
        "SignalStrengthIndicator",
        "MegaBonusView",
        "chatWindow",
        "BackMenu",
        "GameHeader",
        "SwitchGameGrp",
        "SwitchGameMin",
        "SwitchLobbyGrp",
        // The lobbies' and tables' fixed looks and flights, made by the widgets that use them.
        "LobbySprites",
        "TeenPattiSprites",
        "ChipsFlying",
        "VideoAdsLobbyBtn",
        // Never asked for: the coin-to-chip notice flies its own chips, and the desktop's ads
        // report no fill, so the free-chips video popup never opens.
        "ConvertionChipAnimation",
        "FreeChipsVideoAdsPopup",
        // Teen patti's table, built by its controller.
        "JP_InsurancePopup",
        "JP_Winnerpopup",
        "nolimitbonusBtn",
        "tablepot",
        "sideshowdisplay",
        "NJackpot",
        "VariationIndication",
        "gamePlayBottomBar",
        "TeenpattiPlayerViews",
        "forceSideShowDisplay",
        "cardDealingLayer",
        "SideShowLayer",
        "showtextbg",
        "jackpothint",
        "Variations",
        // Rummy's table, built by its controller.
        "RummyTableChips",
        "BetRummyNuj",
        "BetRummy",
        "RummyGamePlayButtons",
        "RummyScoreWindow",
        "betsRummyInfoPopup",
        "RummyObjective",
        "RummySprites",
        "SeatShuffle",
        "RummyDeckView",
        "RummyPlayerProfiles",
        "RummyHandCards",
        "RummyDeclareTimer",
        "PickACardNuj",
        "RummyDiscardedCardsPopup",
        "RummyDeckLoaders",
        "DealsRummyPopup",
        "DealsRummy",
        "DRChipContainer",
        "DealsRummyTournamentResultPopup",
        "DealsRummyTournamentLostPopup",
        "DealsRummyExitAlertPopup",
        "DealsRummyBottomBar",
        "WelcomeNewQZ",
        "QZtoXJNuj",
        "RummyCardView",
        "RummyResultWindowRow",
        "DealsRummyResultWindowRow",
        "ResultWindowCard",
        "RummySingleChipStack",
        "RummyGroupHolder",
        "RummyPlayerView",
        // Poker's table, built by its controller.
        "PokerNoLimitBootGroup",
        "BasicCardBack",
        "PotHolder",
        "CommunityCards",
        "pokerTableController",
        "winBanner",
        "PokerPlayerProfiles",
        "TableContents",
        "pokercardDealingLayer",
        "pokerGameBottomBar",
        "AutoRefillButton",
        "MainChipContainer",
        "AutoRefillMask",
    };
    // The set's transparent comparator, std::less<>, lets the string_view be looked up directly,
    // without building a std::string for each call.
    return names.count(fileName) > 0;
}

// Returns a reference to a member list, so the result is valid only as long as this object lives.
const std::vector<std::string>& GameLoaderConstants::prefabList(GameAssetCategory category) const {
    switch (category) {
        case Cat::k_eCommonAssets:
            return CommonPrefabList;
        case Cat::k_eRummyAssets:
            return RummyPrefabList;
        case Cat::k_eRummyHelpAssets:
            return HelpRummyPrefabList;
        case Cat::k_eTeenpattiAssets:
            return TeenpattiPrefabList;
        case Cat::k_eTeenpattiHelpAssets:
            return HelpTeenpattiPrefabList;
        case Cat::k_ePokerAssets:
            return PokerPrefabList;
        case Cat::k_ePokerHelpAssets:
            return HelpPokerPrefabList;
        // The manifest lands here together with values outside the enum, because it has a bundle
        // name but no templates to load.
        default:
            throw std::invalid_argument("Error ! Asset Category not known to GameLoader::loadAssetsAsync");
    }
}

// The range is checked before indexing, as the array's operator[] does no check of its own.
// Category 5 gives "xjteenpattihelp"; category 8 throws with the number in its text.
std::string GameLoaderConstants::getAssetGroupName(GameAssetCategory cat) {
    if (!inTable(cat))
        throw std::invalid_argument("Unknown Asset Category : " + std::to_string(static_cast<int32_t>(cat)));
    return kGroupNames[static_cast<std::size_t>(cat)];
}

// The inverse of getAssetGroupName. The whole text is compared, so "xjpoker" stops at index 6 and
// is never taken for "xjpokerhelp" at 7. An empty or differently cased name matches nothing and
// throws.
GameLoaderConstants::GameAssetCategory GameLoaderConstants::getAssetCategory(std::string_view groupName) {
    for (std::size_t i = 0; i < kGroupNames.size(); ++i)
        if (groupName == kGroupNames[i])
            return static_cast<Cat>(i);
    throw std::invalid_argument("Unknown GameAsset Group : " + std::string(groupName));
}

// The catalogue, common and three game bundles count as packaged, the help bundles do not. A value
// outside the enum gives false here, where the name lookup would throw.
bool GameLoaderConstants::isAssetBundlePackaged(GameAssetCategory cat) {
    switch (cat) {
        case Cat::k_eManifest:
        case Cat::k_eCommonAssets:
        case Cat::k_eRummyAssets:
        case Cat::k_eTeenpattiAssets:
        case Cat::k_ePokerAssets:
            return true;
        default:
            return false;
    }
}

// getLoadingMessage relies on this to tell help bundles from games, so a new help category must be
// added here to get the help texts.
bool GameLoaderConstants::isHelpCategory(GameAssetCategory cat) {
    return cat == Cat::k_eRummyHelpAssets || cat == Cat::k_eTeenpattiHelpAssets ||
           cat == Cat::k_ePokerHelpAssets;
}

// Written as a list of exceptions: teen patti, poker and the three help bundles give true, and so
// would a newly added category. No range check is made, so the caller must pass a category from
// the table.
bool GameLoaderConstants::shouldShowProgressPopup(GameAssetCategory cat) {
    return cat != Cat::k_eManifest && cat != Cat::k_eCommonAssets && cat != Cat::k_eRummyAssets;
}

// The result has the shape of kDownloadPrefsFormat but is put together by hand, so the two must
// change together. "xjpoker" gives "Download_xjpoker_status". The name is not checked against the
// table.
std::string GameLoaderConstants::downloadPrefsKey(std::string_view bundleName) {
    return "Download_" + std::string(bundleName) + "_status";
}

// Not a pure lookup: asking for a game's loading text can use it up, so call this only when the
// text is about to be shown. The order of the checks decides which bad arguments throw.
std::string GameLoaderConstants::getLoadingMessage(ProgressActionType actionType, GameAssetCategory cat) {
    if (!inTable(cat))
        throw std::invalid_argument("getLoadingMessage : Unknown GameAsset Category");
    const bool game =
        cat == Cat::k_eRummyAssets || cat == Cat::k_eTeenpattiAssets || cat == Cat::k_ePokerAssets;
    // The catalogue and the common bundle have no text. They return before the action type is
    // looked at, so an unknown action throws only for games and help.
    if (!game && !isHelpCategory(cat))
        return "";
    if (actionType != ProgressActionType::k_eLoading && actionType != ProgressActionType::k_eDownloading)
        throw std::invalid_argument("Unknown ProgressActionType");
    // Help texts are settled before the stored entry is read, so they appear on every load and
    // leave the game's first-time message untouched.
    if (isHelpCategory(cat))
        return actionType == ProgressActionType::k_eLoading ? kMessageLoadingHelp : kMessageDownloadingHelp;
    // A download returns its text without writing the entry. A game that is downloaded and then
    // loaded for the first time therefore still shows both messages.
    if (actionType == ProgressActionType::k_eDownloading)
        return kMessageDownloadingGame;
    // One entry serves all three games: once rummy's loading text has been given, poker's first
    // load gets empty text too. Only the entry's presence counts, not its value.
    if (LocalStorageUtility::hasEntry(kSecondLaunchKey))
        return "";
    // Written before the text is returned, so the next loading request finds the entry whether or
    // not this text reached the screen.
    LocalStorageUtility::storeLocally(kSecondLaunchKey, int32_t{1});
    return kMessageLoadingGame;
}

}  // namespace shell
