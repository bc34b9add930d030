/*
 * Runs the teen patti lobby, from the server's item list to an open table. Item ids become strip
 * buttons, and a press either goes straight to the table step or first asks for a stake list. That
 * list comes back through handleNLBootRes, which fills the matching picker; the player's choice
 * there leads to the same table step. The chip check happens in that step, before the table scene
 * opens. TeenPattiGameData carries the chosen template, the buy-in and the pickers' tracking texts
 * between these calls.
 */
#include "lobby/TeenpattiLobbyController.h"

#include <any>

#include "engine/Engine.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/NoLimit_BootSel.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "lobby/widgets/Variation_bootSel.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AvatarList.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/util/GamePlayConstants.h"

namespace lobby {

namespace {
namespace CM = CommonMessage;
using shell::GameConstants;
using shell::GamePlayConstants;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}
std::shared_ptr<CM::AccountDetailResponse> account() {
    return shell::GameData::instance().getSocketMessage<CM::AccountDetailResponse>();
}
// False until the feature message has arrived. When true, the no-limit button asks for the stake
// list first, and no-limit templates are looked up in that list.
bool variableBoots() {
    const auto features = shell::GameData::instance().getSocketMessage<CM::ABFeatures>();
    return features && features->nlVariableBoot;
}
}  // namespace

TeenpattiLobbyController* TeenpattiLobbyController::Instance() {
    return dynamic_cast<TeenpattiLobbyController*>(ParentController::Instance());
}

// Unknown ids get no button. The position reported for variations is the one in the server's list,
// not on the strip: {1, 5, 9} reports 2, although 5 is skipped and the button is the second of
// two. Without a 9 the output is left untouched.
std::vector<PlayButtonData> TeenpattiLobbyController::buttonsFor(const std::vector<int32_t>& items,
                                                                 std::optional<int>* variationsPos) {
    std::vector<PlayButtonData> buttons;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PlayButtonData data;
        switch (items[i]) {
            case 1:
                data.buttonName = GamePlayConstants::BTN_PLAYNOW;
                break;
            case 2:
                data.buttonName = GamePlayConstants::BTN_NOLIMIT;
                data.superBonusText = "Play and get\nSuper bonus";
                break;
            case 8:
                data.buttonName = GamePlayConstants::BTN_PRIVATE;
                break;
            case 9:
                data.buttonName = GamePlayConstants::BTN_VARIATIONSLOBBY;
                data.isNew = true;
                if (variationsPos)
                    *variationsPos = static_cast<int>(i);
                break;
            default:
                continue;
        }
        data.showMegaBonusTag = megaBonusTagOn(items[i], shell::GameConstants::QXT_GAME_ID);
        buttons.push_back(std::move(data));
    }
    return buttons;
}

void TeenpattiLobbyController::onEnable() {
    LobbyParentController::onEnable();
    // The lobby's logo and name banner are scene art this template leaves out; the strip fades in.
    LogoAnimFunc(nullptr, nullptr, "teenpatti");
}

void TeenpattiLobbyController::onSceneLoad(const Dictionary& loadData) {
    LobbyParentController::onSceneLoad(loadData);
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->updateChips(false);
    getPredefinedChatData();
    const auto& game = shell::GameData::instance();
    // A pending game switch or mega bonus passes through the lobby straight to the table, so this
    // comes last, after the base's load steps and the chip refresh.
    if (game.isSwitchGame || game.isMegaBonus)
        switchGameTable(GameConstants::QXT_GAME_SCENE);
}

void TeenpattiLobbyController::handleAccDetResponce(const CM::AccountDetailResponse& a) {
    LobbyParentController::handleAccDetResponce(a);
    const int64_t remaining =
        shell::GameData::instance().makeBonusTimeAbsolute(a.timeduration, engine().clock());
    shell::LobbyPopupRoles::instance().setLobbyBonusTime(remaining);
    addBonusWindow();
}

// Sets up the variations picker before the strip, and does so even when the item list is missing.
// Without a list or a strip it then leaves the buttons alone.
void TeenpattiLobbyController::addPlayNowButtons() {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    if (Variation_bootSel* picker = shell::PrefabInstantiator::Instance().getLoadedPrefab<Variation_bootSel>(
            layers ? layers->layer(1) : nullptr, false)) {
        setVariationBootSel(picker);
        engine::Ref<TeenpattiLobbyController> self(this);
        // The picker may call back later, so the lobby is held through a Ref and checked. The boot
        // options argument is false because the stake is already chosen; true would ask for the
        // list again.
        picker->onVariationChosen = [self](int32_t tableIndex, const CM::TemplateDetailResponse& t) {
            if (TeenpattiLobbyController* lobby = self.get())
                lobby->gotoGameTable(tableIndex, false, false, GamePlayConstants::OPTION_DEFAULT, false,
                                     t.templateID);
        };
    }
    const auto list = shell::GameData::instance().getSocketMessage<CM::LobbyItemList>();
    PlayNowButtons* strip = playNowButtons();
    if (!list || !strip)
        return;
    std::optional<int> variations;
    const auto buttons = buttonsFor(list->itemId.value_or(std::vector<int32_t>{}), &variations);
    // The position is kept for the tracking of a later press on the variations button; a list
    // without that button keeps the earlier value.
    if (variations)
        variationsButtonPosIndex_ = *variations;
    strip->setButtons(buttons);
}

void TeenpattiLobbyController::playNowButtonClicked(const std::string& btnName) {
    if (btnName == GamePlayConstants::BTN_PLAYNOW) {
        gotoGameTable(GamePlayConstants::NORMAL_GAME);
    } else if (btnName == GamePlayConstants::BTN_NOLIMIT) {
        gotoGameTable(GamePlayConstants::NO_LIMIT_TABLE);
    } else if (btnName == GamePlayConstants::BTN_VARIATIONSLOBBY) {
        services().busyCursor(true);
        // The answer returns to handleNLBootRes with variation set and recon clear, and that
        // branch fills and shows the picker.
        sendNLBootRequest(true, false);
        services().track(
            {"Variations", "", chipsText(), "ClickedVariations", std::to_string(variationsButtonPosIndex_)});
    }
}

// Entry for the plain strip buttons, with template 0 for "none chosen". No-limit with variable
// boots stops at the stake request; other cases go on to the chip check and the table.
void TeenpattiLobbyController::gotoGameTable(int32_t tableIndex) {
    const bool noLimit = tableIndex == GamePlayConstants::NO_LIMIT_TABLE;
    gotoGameTable(tableIndex, false, noLimit, GamePlayConstants::OPTION_DEFAULT, noLimit && variableBoots(),
                  0);
}

// Last step before the table scene. The template id is stored first, so it is set even when the
// call ends early with a stake request or the store popup.
void TeenpattiLobbyController::gotoGameTable(int32_t tableIndex, bool isPremium, bool /*showUserOption*/,
                                             int32_t tableType, bool showBootOptions, int32_t templateId) {
    auto& tp = shell::TeenPattiGameData::instance();
    tp.templateId = templateId;
    const bool noLimit = tableIndex == GamePlayConstants::NO_LIMIT_TABLE;
    services().track({"", templateId == 0 ? "-1" : std::to_string(templateId),
                      noLimit ? "NoLimit" : "PlayNow", "LobbyClick", chipsText()});
    services().busyCursor(true);
    // No table opens on this path: the player's pick from the returned list calls this method
    // again with a template id and this flag false.
    if (showBootOptions) {
        sendNLBootRequest(false, false);
        return;
    }
    // Private tables skip the chip check and clear the shared buy-in, so a value from an earlier
    // table does not carry over.
    if (tableIndex == GamePlayConstants::PRIVATE_TABLE) {
        tp.teenpattiMaxBuyIn = 0;
    } else {
        const int64_t min = getMinChipsRequired(tableIndex, isPremium, noLimit, templateId);
        const auto a = account();
        // A missing account counts as 0 chips, so a positive requirement then opens the store.
        // With 500 required, 499 chips open the store and 500 open the table.
        const int64_t chips = a ? a->chipsStck : 0;
        if (chips < min) {
            // The player stays in the lobby here, so the busy cursor set above has to be taken off
            // before the store shows.
            services().busyCursor(false);
            showStorePopup(true, false);
            return;
        }
        if (min == 0)
            tp.teenpattiMaxBuyIn = 0;
    }
    openGameTable(GameConstants::QXT_GAME_SCENE, tableIndex, tableType, templateId);
}

// Looks in one of two stored lists. No-limit with variable boots matches by template id in the
// boot list; otherwise the first template with the same limit kind and premium flag wins and the
// id plays no part. Null entries are passed over, and an empty result means no match or no list.
std::optional<CM::TemplateDetailResponse> TeenpattiLobbyController::getTemplateDetail(int32_t tableType,
                                                                                      bool isPremium,
                                                                                      bool isNolimit,
                                                                                      int32_t templateId) {
    auto& game = shell::GameData::instance();
    if (isNolimit && variableBoots()) {
        const auto boots = game.getSocketMessage<CM::NLBootResponse>();
        if (!boots) {
            // This lobby never stores the boot list itself: the server side decides then.
            showLog(CLASSNAME + " : no stored NLBootResponse for no-limit template " +
                    std::to_string(templateId));
            return std::nullopt;
        }
        if (boots->getAllTemplate)
            for (const auto& t : *boots->getAllTemplate)
                if (t && t->templateID == templateId)
                    return *t;
        return std::nullopt;
    }
    const auto all = game.getSocketMessage<CM::GetAllTemplateResponse>();
    if (!all || !all->getAllTemplate)
        return std::nullopt;
    auto& tp = shell::TeenPattiGameData::instance();
    for (const auto& t : *all->getAllTemplate) {
        if (!t)
            continue;
        if (t->templateID == game.currTemplateID)
            tp.teenpattiMaxBuyIn = t->maxBuyin;
        if (t->fixedLimit == tableType && t->permium == isPremium)
            return *t;
    }
    return std::nullopt;
}

int64_t TeenpattiLobbyController::getMinChipsRequired(int32_t templateType, bool isPremium, bool isNolimit,
                                                      int32_t templateId) {
    const auto t = getTemplateDetail(templateType, isPremium, isNolimit, templateId);
    // With no template found the requirement is 0, so gotoGameTable does not stop the player for
    // lack of chips and clears the shared buy-in.
    if (!t)
        return 0;
    shell::TeenPattiGameData::instance().teenpattiMaxBuyIn = t->maxBuyin;
    return t->maxBuyin;
}

// Sorts one message type into three uses by its flags. The test for variation with recon must come
// before the one for variation alone, or a reconnect would open the picker instead of just
// restoring the stored template.
void TeenpattiLobbyController::handleNLBootRes(const CM::NLBootResponse& r) {
    if (r.gameId != GameConstants::QXT_GAME_ID)
        return;
    if (r.variation && r.recon) {
        const shell::GameModule* game = shell::GameRegistry::instance().forGame(GameConstants::QXT_GAME_ID);
        // With no registered game module, or no template id stored by it, the saved variation
        // template stays as it is.
        if (const auto templateId = game ? game->storedTableTemplateId() : std::nullopt)
            shell::TeenPattiGameData::instance().variationTemplateDetailResponse =
                getSelectedVariationTemplate(*templateId, r);
        return;
    }
    if (r.variation) {
        if (Variation_bootSel* picker = variationBootSel()) {
            const auto a = account();
            // The picker takes the answer first, since its tracking text is read on the next line
            // and the popup is shown with that content. A missing account is passed on as an empty
            // optional.
            picker->NLResponce(r, a ? std::optional<CM::AccountDetailResponse>(*a) : std::nullopt);
            shell::TeenPattiGameData::instance().variationTemplateValStr = picker->variationTemplateValStr();
            picker->showPopup(0);
        }
        return;
    }
    if (NoLimit_BootSel* picker = noLimiBootSel()) {
        picker->setNoLimitContent(r.getAllTemplate, r.eligibleTemplateId, "No Limit- Choose Boot",
                                  r.megaBonusTemplate);
        // Kept in shared state because selectedNoLimitTemplate sends this text with its tracking
        // when a stake is pressed.
        shell::TeenPattiGameData::instance().noLimitTemplateValStr = picker->noLimitTemplateValStr();
    }
}

void TeenpattiLobbyController::selectedNoLimitTemplate(const CM::TemplateDetailResponse& t, bool isEligible) {
    auto& tp = shell::TeenPattiGameData::instance();
    if (isEligible) {
        gotoGameTable(GamePlayConstants::NO_LIMIT_TABLE, false, false,
                      GamePlayConstants::OPTION_NO_LIMIT_NORMAL, false, t.templateID);
    } else {
        // Must be set before the popup call, which takes no argument and reads the amount from the
        // shared state.
        tp.teenpattiMaxBuyIn = t.maxBuyin;
        showNotEnoughChipsPopup();
    }
    services().track(
        {"Lobby", std::to_string(t.templateID), tp.noLimitTemplateValStr, "ClickedNLBoot", chipsText()});
    // Written again at the end because gotoGameTable sets the shared buy-in to 0 when it finds no
    // stored template; this puts back the chosen stake's value.
    tp.teenpattiMaxBuyIn = t.maxBuyin;
}

void TeenpattiLobbyController::showNotEnoughChipsPopup() {
    openNotEnoughChips(shell::TeenPattiGameData::instance().teenpattiMaxBuyIn);
}

// Absent image or name fields reach the profile bar as empty strings; without a bar the list is
// ignored.
void TeenpattiLobbyController::handleAvatarList(const CM::AvatarList& list) {
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->setAvatar(list.curAvatarImg.value_or(""), list.curAvatarName.value_or(""));
}

// Fixes the game id for the base's request. Its name hides the base method in this class, so the
// call must be qualified.
void TeenpattiLobbyController::sendNLBootRequest(bool isVariation, bool recon) {
    LobbyParentController::sendNLBootRequest(GameConstants::QXT_GAME_ID, isVariation, recon);
}

}  // namespace lobby
