/*
 * Hands out one shared instance per component type name, building it from a loaded template on
 * first request. The constructor joins the type table to the paths in the category lists.
 * getLoaded first checks the map of earlier instances; when that gives nothing live it looks up
 * the path, has GameLoader build the template and remembers the component found on it. A failure
 * on the way is logged and returned as null with nothing new remembered, so a later request starts
 * over. The template must be loaded beforehand, since nothing here begins a load.
 */
#include "shell/assets/PrefabInstantiator.h"

#include "engine/Templates.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/popups/BasePopup.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace shell {

namespace {

// Component type and its template's file name; the full path is the list entry with that name.
constexpr std::pair<const char*, const char*> kRows[] = {
    {"ConfirmationPopup", "ConfirmationPopup"},
    {"FBSigninGrp", "fSignGrp"},
    {"NoLimit_BootSel", "NoLimitBootGroup"},
    {"ChatWindowScript", "chatWindow"},
    {"PaymentSuccessPopupScript", "TransactionSuccessful"},
    {"PaymentFailurePopupScript", "TransactionFailed"},
    {"AdhocBasePopup", "AdhocZoom"},
    {"AdhocIconScript", "AdhocIcon"},
    {"TableIdScript", "tableId"},
    {"DisconnectionPopup", "DisconnectionPopup"},
    {"SettingsScript", "SettingsPopup"},
    {"BackMenu", "BackMenu"},
    {"RateUsScript", "RatingPopup"},
    {"StoreScript", "store"},
    {"AboutScript", "AboutUsPopup"},
    {"lobbyBonusScript", "BonusItem"},
    {"LobbyHeader", "LobbyHeader"},
    {"GameHeader", "GameHeader"},
    {"BonusWindow", "BonusPopup"},
    {"BuyNowChipsScript", "BuyNowGrp"},
    {"LobbyPlayerProfile", "LobbyPlayerProfile"},
    {"LobbySprites", "LobbySprites"},
    {"PlayNowButtons", "PlayNowButtons"},
    {"TargetDealScript", "TargetedDealFeature"},
    {"TargetDealPopupScript", "targetdealpopup"},
    {"NotEnoughChipsPopup", "notEnoughChipsPrefab"},
    {"InformationPopup", "InformationPopup"},
    {"TableAnnouncementView", "AnnouncementsView"},
    {"ChatButton", "ChatButton"},
    {"SignalStrengthIndicator", "SignalStrengthIndicator"},
    {"ContextualDealScript", "ContextualdealFeature"},
    {"ContextualDealPopup", "ContextualDealPopup"},
    {"NfbloginScript", "nfbloginpopup"},
    {"MandatoryUpdate", "MandatoryupdatePopup"},
    {"MaintanancePopup", "MaintenancePopup"},
    {"StorePromoScript", "StorePromoPopup"},
    {"ConversionPopup", "ConversionPopup"},
    {"CustomMessagePopupScript", "CustomMessagePopup"},
    {"ConversionInfoPopupScript", "ConversionInfoPopup"},
    {"ConversionAnimPopup", "ConversionAnimPopup"},
    {"ConvertionChipAnimation", "ConvertionChipAnimation"},
    {"AssetLoadingContent", "AssetLoadingContent"},
    {"ChipsFlying", "ChipsFlying"},
    {"Variation_bootSel", "VariationBootGroup"},
    {"ZaprInformationPopup", "ZaprPermissionPopup"},
    {"BonusPopUpIFScript", "BonusPopUpIF"},
    {"EnterCodePopUpIF", "EnterCodePopUpIF"},
    {"InviteFriendsScript", "InviteFriendsPopUpIF"},
    {"SuccessfullChipsAddedPopUpIF", "SuccessfullChipsAddedPopUpIF"},
    {"FreeChipsLobbyBtn", "FreeChips"},
    {"VideoAdLobbyButton", "VideoAdsLobbyBtn"},
    {"AwesomeVideoAdsPopup", "AwesomeVideoAdsPopup"},
    {"FreeChipsVideoAdsPopup", "FreeChipsVideoAdsPopup"},
    {"NumberFetchingPopupScript", "NumberFetchingPopup"},
    {"OtpPopup", "OtpPopup"},
    {"MegaBonusPopUp", "MegaBonusPopup"},
    {"MegaBonusView", "MegaBonusView"},
    {"MegaBonusGotBonus", "MegaBonusGotBonusPopup"},
    {"SwitchPopupScript", "SwitchGameGrp"},
    {"SwitchGameMinScript", "SwitchGameMin"},
    {"SwithLobbyPopupScript", "SwitchLobbyGrp"},
    {"SwitchGameBonusPopup", "SwitchGameBonusPopup"},
    {"SwitchGameGotBonusPopup", "SwitchGameGotBonusPopup"},
    {"RummyTableChips", "RummyTableChips"},
    {"BetRummyNuj", "BetRummyNuj"},
    {"DealsRummyTournamentResultPopup", "DealsRummyTournamentResultPopup"},
    {"DealsRummyTournamentLostPopup", "DealsRummyTournamentLostPopup"},
    {"DealsRummyExitAlertPopup", "DealsRummyExitAlertPopup"},
    {"ExtreamHighStakes", "BetRummy"},
    {"RummyGamePlayButtons", "RummyGamePlayButtons"},
    {"RummyResultPopup", "RummyScoreWindow"},
    {"BetsRummyInfoScript", "betsRummyInfoPopup"},
    {"RummyObjectiveController", "RummyObjective"},
    {"RummySprites", "RummySprites"},
    {"SeatShuffleIndicator", "SeatShuffle"},
    {"RummyHelpScript", "RummyHelpPopup"},
    {"RummyDeckView", "RummyDeckView"},
    {"RummyPlayerProfiles", "RummyPlayerProfiles"},
    {"RummyHandCards", "RummyHandCards"},
    {"RummyDeclareTimer", "RummyDeclareTimer"},
    {"PickACardNuj", "PickACardNuj"},
    {"RummyDiscardedCardsPopup", "RummyDiscardedCardsPopup"},
    {"RummyLobbyContextualDealPopup", "RummyLobbyContextualDealPopup"},
    {"RummyDeckLoader", "RummyDeckLoaders"},
    {"WelcomeNewQZ", "WelcomeNewQZ"},
    {"QZtoXJNuj", "QZtoXJNuj"},
    {"DealsRummyPopup", "DealsRummyPopup"},
    {"DealsRummy", "DealsRummy"},
    {"DRChipContainer", "DRChipContainer"},
    {"InfoHelp", "InfoPopup"},
    {"NolimitCountPopup", "NolimitbonusCountpopup"},
    {"JackPotInsurancePopup", "JP_InsurancePopup"},
    {"ForceShowPopup", "forceShowPopup"},
    {"ForceCardUseConfirmPopup", "forceCardUseConfirmPopup"},
    {"JackpotWinningPopup", "JP_Winnerpopup"},
    {"NoLimitBonusBtn", "nolimitbonusBtn"},
    {"tablepotscript", "tablepot"},
    {"Sideshowdisplay", "sideshowdisplay"},
    {"JackpotScript", "NJackpot"},
    {"VariationIndicatorScript", "VariationIndication"},
    {"BottomBarGamePlayButtons", "gamePlayBottomBar"},
    {"TeenpattiPlayerViews", "TeenpattiPlayerViews"},
    {"ForceTokensDisplay", "forceSideShowDisplay"},
    {"CardDealing", "cardDealingLayer"},
    {"SideShowScript", "SideShowLayer"},
    {"ShowTextBg", "showtextbg"},
    {"JackpotHint", "jackpothint"},
    {"Variation", "Variations"},
    {"PokerNoLimitBootSelScript", "PokerNoLimitBootGroup"},
    {"PokerInfoHelp", "PokerInfoPopup"},
    {"BasicCardBack", "BasicCardBack"},
    {"PotHolder", "PotHolder"},
    {"CommunityCards", "CommunityCards"},
    {"PokerTableController", "pokerTableController"},
    {"WinBanner", "winBanner"},
    {"PokerPlayerProfiles", "PokerPlayerProfiles"},
    {"TableContents", "TableContents"},
    {"HandCardsThrow", "pokercardDealingLayer"},
    {"PokerBottomBar", "pokerGameBottomBar"},
    {"AutoRefillButton", "AutoRefillButton"},
    {"MainChipContainer", "MainChipContainer"},
    {"TeenPattiSprites", "TeenPattiSprites"},
    {"AutoRefillMask", "AutoRefillMask"},
    {"ReturningBonusPopup", "ReturningBonusPopup"},
};

// A remembered component can still be reachable while it, or the node that carries it, is on its
// way out, so both are tested. attachedNode() is checked before node() is used, because a
// component without a node must not get that far.
bool isLive(const engine::Ref<engine::Component>& ref) {
    engine::Component* c = ref.get();
    return c && !c->isDestroying() && c->attachedNode() && !c->node().isDestroying();
}

}  // namespace

// The function-local static is built on the first call, so the constructor and its walk over the
// lists run once per process.
PrefabInstantiator& PrefabInstantiator::Instance() {
    static PrefabInstantiator instance;
    return instance;
}

// Indexes the listed paths by file name and then gives each table row its full path. emplace keeps
// the first entry for a key, so a file name that occurs in several lists resolves to the earliest
// list, with the common one ahead of the game and help lists.
PrefabInstantiator::PrefabInstantiator() {
    const GameLoaderConstants lists;
    std::map<std::string, std::string, std::less<>> byFileName;
    for (const auto* list :
         {&lists.CommonPrefabList, &lists.RummyPrefabList, &lists.TeenpattiPrefabList, &lists.PokerPrefabList,
          &lists.HelpRummyPrefabList, &lists.HelpTeenpattiPrefabList, &lists.HelpPokerPrefabList})
        for (const auto& path : *list)
            byFileName.emplace(engine::Templates::fileName(path), path);
    for (const auto& [type, file] : kRows) {
        // With "Prefabs/Common/chatWindow" in a list, the row for ChatWindowScript gets that whole
        // path; a file name found in no list is kept bare, as "chatWindow".
        std::string path = byFileName.count(file) ? byFileName.at(file) : std::string(file);
        // These two live in the common list under their bare names; the loader finds either form.
        if (std::string_view(type) == "SwitchGameBonusPopup" ||
            std::string_view(type) == "SwitchGameGotBonusPopup")
            path = std::string("Prefabs/Common/") + file;
        PREDEFINED_PREFABS.emplace_back(type, std::move(path));
    }
}

// Scans the rows in order and returns a copy of the first match. getLoaded needs this only when it
// has no live instance, so the linear search is not repeated for a type already in use.
std::optional<std::string> PrefabInstantiator::pathFor(std::string_view typeName) const {
    for (const auto& [type, path] : PREDEFINED_PREFABS)
        if (type == typeName)
            return path;
    return std::nullopt;
}

// An entry whose component has gone stays in the map but reads as null here, which makes getLoaded
// build a new instance and overwrite it.
engine::Component* PrefabInstantiator::liveInstance(std::string_view typeName) const {
    auto it = prefabs.find(typeName);
    return it != prefabs.end() && isLive(it->second) ? it->second.get() : nullptr;
}

// The find callback carries the concrete type from getLoadedPrefab, so this body can stay out of
// the header and work with plain components. The returned pointer belongs to the scene tree, and
// callers should ask again later instead of storing it, because the node may be destroyed with its
// parent.
engine::Component* PrefabInstantiator::getLoaded(std::string_view typeName,
                                                 const std::function<engine::Component*(engine::Node&)>& find,
                                                 engine::Node* parentObj, bool isActive) {
    engine::Component* instance = liveInstance(typeName);
    if (!instance) {
        // An undeclared type stops here, before the loader is touched. A new popup or view
        // therefore needs a row in the table above as well as a template.
        const auto path = pathFor(typeName);
        if (!path) {
            CommonUtility::setErrorLog("Prefab " + std::string(typeName) +
                                       " has not declared in PrefabInstantiator.PREDEFINED_PREFABS");
            return nullptr;
        }
        GameLoader* loader = GameLoader::Instance();
        if (!loader) {
            CommonUtility::setErrorLog("Prefab " + std::string(typeName) + ": no asset loader");
            return nullptr;
        }
        // The template is built as a root first and moved under parentObj further down, so new and
        // reused instances go through the same parenting step. A request without a parent leaves a
        // new instance at the root.
        auto made = loader->instantiate(*path, nullptr);
        if (!made) {
            CommonUtility::setErrorLog("Prefab " + std::string(typeName) + ": " + made.error());
            return nullptr;
        }
        // The lookup starts from the root node of the built template, and the type asked for must
        // be the one that find returns from there.
        instance = find(**made);
        if (!instance) {
            // Nothing is kept, so the next request tries again.
            (*made)->destroy();
            CommonUtility::setErrorLog("Prefab " + std::string(typeName) +
                                       ": the template has no such component");
            return nullptr;
        }
        // Stored only after the component was found. Assignment, unlike emplace, also replaces a
        // dead entry left under the same type name.
        prefabs[std::string(typeName)] = instance;
    }
    // Without a parent, isActive has no effect and the instance keeps its current place and active
    // state.
    if (parentObj) {
        engine::Node& n = instance->node();
        n.setParent(parentObj, false);
        // For a popup, a request with isActive true still ends inactive while isStorePrefChanged
        // is false; the caller must open it through the popup's own methods. Other components take
        // isActive as given.
        if (dynamic_cast<BasePopup*>(instance) && !GameData::instance().isStorePrefChanged)
            isActive = false;
        n.setActive(isActive);
    }
    return instance;
}

}  // namespace shell
