/*
 * Builds and runs the lobby's player bar: picture, name, balances, the way back to the main lobby
 * and the buy button. updateChips picks the balance group that fits the scene and the stored
 * conversion flag, and updateChipsBonus counts on from the amounts it last saw. For the conversion
 * show the bar moves to a popup layer, animateToken flies the coins off and reports to
 * ConversionAnimPopup, animateChip counts the chips up, and resetChipsPosition puts everything
 * back. Balances and rates come from the answers stored in GameData, which may not have arrived
 * yet.
 */
#include "lobby/widgets/LobbyPlayerProfile.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "lobby/LobbyParentController.h"
#include "lobby/model/ConversionMath.h"
#include "lobby/popups/ConversionAnimPopup.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/assets/Art.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"
#include "shell/widgets/LabelTick.h"

namespace lobby {

namespace {
namespace CM = CommonMessage;
using shell::GameConstants;
using shell::WidgetBuilder;

// The local-storage flag for a tooltip already shown. A changed key would show the tooltip once
// more to players who have seen it.
constexpr const char* kTooltipKey = "BackToLobby_tooltip";
// The balance groups' places inside the bar, and the chip group's height in each lobby.
// Three rows in the bar's 110 units: the name, the chips (the coins), and in the teen patti lobby
// the hammers below them; the chip group's lobby offsets below move it up or down.
constexpr engine::Vec3 kGroupPosition{110, -10, 0};
// From the group's y of -10, the teen patti chips lie at -10 + 12 = 2 and the hammers 38 lower, at
// -36; elsewhere the chips lie at -20.
constexpr float kHammerRowBelow = 38;
constexpr float kChipYTeenPatti = 12, kChipYElsewhere = -10;
// The notice lifts the teen patti lobby's coins 25 from their own place: that place lies so far
// below the chip row that they rise onto it, clear of the name above.
constexpr float kTokenRise = 25;
// y is -10 + 12 - 25 = -23.
constexpr engine::Vec3 kTokenPosition{kGroupPosition.x, kGroupPosition.y + kChipYTeenPatti - kTokenRise, 0};
constexpr engine::Color kCoinColor{0.95f, 0.75f, 0.20f, 1};
constexpr engine::Color kChipColor{0.85f, 0.20f, 0.25f, 1};
constexpr engine::Color kHammerColor{0.55f, 0.60f, 0.70f, 1};

// One balance group: its icon and its counting label.
engine::Node& group(engine::Node& parent, const std::string& name, engine::Color color, const char* picture,
                    engine::Image** icon, shell::LabelTick** count, const std::string& countName) {
    engine::Node& g = parent.addChild(name);
    g.setSize({220, 40});
    g.setLocalPosition(kGroupPosition);
    // The icon is made before the label because getToken hands out the group's first child.
    engine::Image& i = WidgetBuilder::image(g, name + "Icon", {-90, 0}, {34, 34}, color);
    if (picture)
        shell::Art::show(i, std::string_view(picture));
    engine::Text& t = WidgetBuilder::text(g, countName, {20, 0}, {180, 40}, 30, "0");
    shell::LabelTick& tick = t.node().addComponent<shell::LabelTick>();
    tick.setText(&t);
    // The icon is optional, and two of the three groups pass null for it; count is written
    // unchecked and must be given.
    if (icon)
        *icon = &i;
    *count = &tick;
    return g;
}

// A round button whose picture carries its sign: the label's sign goes.
void showIcon(engine::Button& button, const char* picture) {
    // Without a picture the button keeps its sign, "<" or "+", so it can still be recognised.
    auto* face = button.node().getComponent<engine::Image>();
    if (face && shell::Art::show(*face, picture))
        if (engine::Text* label = WidgetBuilder::buttonLabel(button))
            label->setText("");
}

// Null as long as no such answer is stored, so the result is tested before use; the same holds for
// features.
std::shared_ptr<CM::AccountDetailResponse> account() {
    return shell::GameData::instance().getSocketMessage<CM::AccountDetailResponse>();
}
std::shared_ptr<CM::ABFeatures> features() {
    return shell::GameData::instance().getSocketMessage<CM::ABFeatures>();
}
// The main lobby is left out on purpose: the tooltip that asks this points to the way back there.
bool isGameLobby(int scene) {
    return scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
           scene == GameConstants::POKER_LOBBY_SCENE;
}
}  // namespace

void LobbyPlayerProfile::build(engine::Node& root) {
    root.setSize(kSize);
    root.setTag(kTag);
    root.addComponent<engine::Image>().setColor(WidgetBuilder::kPanelColor);
    Parts p;
    engine::Button& back = WidgetBuilder::button(root, "BackToLobby", {-230, 0}, {80, 80}, "<",
                                                 WidgetBuilder::kSecondaryButtonColor);
    p.backToLobby = &back;
    showIcon(back, "BackToLobbyIcon");
    engine::Node& tooltip = root.addChild("BackToLobby_tooltip");
    tooltip.setLocalPosition({-150, -90, 0});
    tooltip.setSize({260, 50});
    WidgetBuilder::image(tooltip, "Bubble", {0, 0}, {260, 50}, WidgetBuilder::kPanelColor);
    WidgetBuilder::text(tooltip, "TooltipText", {0, 0}, {250, 44}, 24, "All games here");
    tooltip.setActive(false);
    p.backToLobbyTooltip = &tooltip;
    p.playerImage = &WidgetBuilder::image(root, "PlayerImage", {-140, 0}, {84, 84}, {0.35f, 0.42f, 0.55f, 1});
    shell::Art::show(*p.playerImage, "DefaultPlayerPic");
    p.playerName = &WidgetBuilder::text(root, "PlayerName", {60, 32}, {300, 36}, 28);
    engine::Image* chipIcon = nullptr;
    shell::LabelTick* tick = nullptr;
    p.tokens = &group(root, "Tokens", kCoinColor, "CoinIcon", nullptr, &tick, "TokenCount");
    p.tokens->setLocalPosition(kTokenPosition);
    // Each group call overwrites tick, so it has to be stored before the next one.
    p.tokenCount = tick;
    p.hammers = &group(root, "Hammers", kHammerColor, "HammerIcon", nullptr, &tick, "HammerCount");
    // Only the teen patti lobby shows them: under its chip row, inside the bar.
    p.hammers->setLocalPosition(kGroupPosition + engine::Vec3{0, kChipYTeenPatti - kHammerRowBelow, 0});
    p.hammerCount = tick;
    // The chips get no picture here, since it depends on the game; updateChips sets it. The group
    // also stays at kGroupPosition, because awake records that place and chipRow adds the lobby's
    // offset to it.
    p.chips = &group(root, "Chips", kChipColor, nullptr, &chipIcon, &tick, "ChipCount");
    p.chipImage = chipIcon;
    p.chipCount = tick;
    engine::Button& buy = WidgetBuilder::button(root, "BuyButton", {235, -10}, {70, 70}, "+");
    p.buyButton = &buy;
    showIcon(buy, "BuyIcon");
    // Added after the groups are placed: awake reads their positions from the parts.
    auto& bar = root.addComponent<LobbyPlayerProfile>(p);
    back.clicked.connect([&bar] { bar.backToLobbyClicked(); });
    buy.clicked.connect([&bar] { bar.buyChipsClicked(); });
}

// Records the resting places before anything moves the groups. Read after chipRow had been
// applied, the chip offset would be counted twice.
void LobbyPlayerProfile::awake() {
    instance_ = this;
    if (engine::Node* chips = parts_.chips.get())
        chipPosition_ = chips->localPosition();
    if (engine::Node* tokens = parts_.tokens.get())
        tokenPosition_ = tokens->localPosition();
}

void LobbyPlayerProfile::start() {
    const engine::Vec2 size = node().sizeDelta();
    // A factor of 0.5 would make a centred bar touch the edges. The larger ones leave an eighth of
    // its width free at the left and 0.21 of its height at the top, about 23 units for a height of
    // 110.
    node().setLocalPosition({static_cast<float>(shell::GameData::LEFT_END) + 0.625f * size.x,
                             static_cast<float>(shell::GameData::TOP_END) - 0.71f * size.y, 0});
    if (engine::Text* name = parts_.playerName.get())
        name->setText(profileName(shell::UserData::instance().firstName));
}

// Asks for the picture each time the bar is enabled, not just once; players with another kind of
// login keep the default picture until setAvatar brings one.
void LobbyPlayerProfile::onEnable() {
    const shell::UserData& user = shell::UserData::instance();
    if (user.isFBLogin())
        if (shell::ImageDownloader* images = shell::ImageDownloader::Instance())
            if (engine::Image* picture = parts_.playerImage.get())
                images->downloadMyFBProfilePic(*picture);
}

void LobbyPlayerProfile::onDestroy() {
    // A newer bar may already have registered itself, and its entry must survive the end of this
    // one.
    if (instance_.get() == this)
        instance_ = nullptr;
}

// Gives -1 when there is no controller to ask.
int LobbyPlayerProfile::scene() {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base ? base->currSceneIndex() : -1;
}

// Starts from the recorded place, not the current one, so repeated calls do not add up: from y -10
// the row is at 2 in the teen patti lobby and at -20 elsewhere, however often it is set.
engine::Vec3 LobbyPlayerProfile::chipRow(int scene) const {
    const float lift = scene == GameConstants::QXT_LOBBY_SCENE ? kChipYTeenPatti : kChipYElsewhere;
    return {chipPosition_.x, chipPosition_.y + lift, 0};
}

// The main lobby shows coins only. A game lobby shows coins until its conversion flag is stored,
// and chips from then on; the hammers appear in the teen patti lobby alone.
void LobbyPlayerProfile::updateChips(bool onPurchase) {
    const int s = scene();
    if (engine::Button* back = parts_.backToLobby.get())
        back->node().setActive(s != GameConstants::MAIN_LOBBY_SCENE);
    // Has to follow the plain rule above, which it overrides for a session opened into rummy.
    QZtoXJupgrade();
    engine::Node* tokens = parts_.tokens.get();
    engine::Node* chips = parts_.chips.get();
    engine::Node* hammers = parts_.hammers.get();
    const auto acc = account();
    if (s == GameConstants::MAIN_LOBBY_SCENE) {
        if (tokens)
            tokens->setActive(true);
        if (hammers)
            hammers->setActive(false);
        if (chips)
            chips->setActive(false);
        shell::LabelTick* count = parts_.tokenCount.get();
        // After a purchase the number comes from the account answer, otherwise from the main
        // lobby's own answer. If the one needed is not stored, the label keeps its old number.
        if (onPurchase && acc && count)
            count->setTick(acc->chipsStck, false, false);
        if (!onPurchase && count)
            if (const auto lobby = shell::GameData::instance().getSocketMessage<CM::XJMainLobbyResponse>())
                count->setTick(lobby->tokens, false, false);
        return;
    }
    // The key is null for a scene without a conversion. Such a scene, like a session opened into
    // rummy, goes straight to chips.
    const char* key = LobbyParentController::conversionKey(s);
    const bool coinsFirst =
        !LobbyParentController::openedIntoRummy() && key && !shell::LocalStorageUtility::getBooleanValue(key);
    if (coinsFirst) {
        if (tokens)
            tokens->setActive(true);
        // The coins are worked out from the chip balance and the exchange rate; if either is
        // missing, the group shows with its last number.
        const auto rates = features();
        if (acc && rates)
            if (shell::LabelTick* count = parts_.tokenCount.get())
                count->setTick(ConversionMath::coinsFor(acc->chipsStck, rates->exchangeRate), false, false);
        if (chips)
            chips->setActive(false);
        if (tokens && chips)
            tokens->setLocalPosition(chips->localPosition());
    } else {
        if (tokens)
            tokens->setActive(false);
        if (chips)
            chips->setActive(true);
    }
    // Set on every update, as the picture follows the current gameId.
    if (engine::Image* icon = parts_.chipImage.get())
        if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
            shell::Art::show(*icon, util->getChip(shell::GameData::instance().gameId));
    if (chips)
        chips->setLocalPosition(chipRow(s));
    if (hammers)
        hammers->setActive(s == GameConstants::QXT_LOBBY_SCENE);
    // Labels in hidden groups are set too, so they already hold the right number when their group
    // is shown.
    if (acc) {
        if (shell::LabelTick* count = parts_.chipCount.get())
            count->setTick(acc->chipsStck, false, false);
        if (shell::LabelTick* count = parts_.hammerCount.get())
            count->setTick(acc->forceToken, false, false);
    }
}

// Counts from the amount of the previous call to the new one: with 500 remembered and 800 in the
// account, the label runs from 500 to 800, and 800 is remembered for the next call.
void LobbyPlayerProfile::updateChipsBonus() {
    const auto acc = account();
    if (!acc)
        return;
    if (scene() == GameConstants::MAIN_LOBBY_SCENE) {
        if (shell::LabelTick* count = parts_.tokenCount.get()) {
            // The start value has to be in place before setTick begins to count from it.
            count->setInitialValue(oldChipsAmt_, true);
            count->setTick(acc->chipsStck, true, false);
        }
        // Only the chip amount is remembered here. The hammer amount keeps its old value, so the
        // next call in a game lobby counts the hammers on from there.
        oldChipsAmt_ = acc->chipsStck;
        return;
    }
    if (shell::LabelTick* count = parts_.chipCount.get()) {
        count->setInitialValue(oldChipsAmt_, true);
        count->setTick(acc->chipsStck, true, false);
    }
    if (shell::LabelTick* count = parts_.hammerCount.get()) {
        count->setInitialValue(oldHammerCount_, true);
        count->setTick(acc->forceToken, true, false);
    }
    oldChipsAmt_ = acc->chipsStck;
    oldHammerCount_ = acc->forceToken;
}

// Leaves other sessions alone. In one opened into rummy, the way back shows only with a stored
// upgrade offer and outside the main lobby, so callers apply their own rule first and then call
// this.
void LobbyPlayerProfile::QZtoXJupgrade() {
    if (!LobbyParentController::openedIntoRummy())
        return;
    if (engine::Button* back = parts_.backToLobby.get())
        back->node().setActive(LobbyParentController::upgradeOfferStored() &&
                               scene() != GameConstants::MAIN_LOBBY_SCENE);
}

// Shows the hint at most once per stored flag, and only while the button it points to is switched
// on. A call that fails one of these tests does not use up the flag, so a later visit can still
// show it.
void LobbyPlayerProfile::showBackToLobbyTooltip() {
    engine::Button* back = parts_.backToLobby.get();
    if (!back || !back->node().activeSelf() || !isGameLobby(scene()) ||
        shell::LocalStorageUtility::getBooleanValue(kTooltipKey))
        return;
    if (engine::Node* tooltip = parts_.backToLobbyTooltip.get())
        tooltip->setActive(true);
    shell::LocalStorageUtility::storeLocally(kTooltipKey, true);
}

// An empty value or "na" means there is none. Picture and name are tested apart, so a player with
// a name but no picture still gets the name.
void LobbyPlayerProfile::setAvatar(const std::string& avatarImg, const std::string& avatarName) {
    if (!avatarImg.empty() && avatarImg != "na")
        if (shell::ImageDownloader* images = shell::ImageDownloader::Instance())
            if (engine::Image* picture = parts_.playerImage.get())
                images->loadImage(shell::ImageURLGenerator::getAvatarURL(avatarImg), *picture, "avatar",
                                  false);
    if (!avatarName.empty() && avatarName != "na")
        if (engine::Text* name = parts_.playerName.get())
            name->setText(avatarName);
}

void LobbyPlayerProfile::backToLobbyClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    auto& services = shell::ControllerServices::instance();
    services.busyCursor(true);
    auto& game = shell::GameData::instance();
    // A gameId outside 1 to 3 is sent as 0; 2 stays 2, while 7 becomes 0.
    const int32_t gid = game.gameId >= 1 && game.gameId <= 3 ? game.gameId : 0;
    CM::XJMainLobbyRequest request = game.getXjMainLobbyRequest(gid);
    // The sender may be unset; the button animation and the tracking below run all the same.
    if (services.sendMessage)
        services.sendMessage(request);
    login::NumberData::popupLocation = 1;
    if (LobbyParentController* lobby = LobbyParentController::Instance())
        lobby->ShowBtnShrinkAnim();
    const auto acc = account();
    services.track({"", "", shell::GamePlayUtils::instance().getTrackGameID(), "TappedOtherGames",
                    acc ? std::to_string(acc->chipsStck) : ""});
}

void LobbyPlayerProfile::buyChipsClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    if (shell::ParentController* controller = shell::ParentController::Instance()) {
        controller->sendStoreTracking();
        controller->showStorePopup(false, false);
    }
}

void LobbyPlayerProfile::moveToPopupLayer2() {
    if (shell::PopupLayer* layers = shell::PopupLayer::Instance())
        if (engine::Node* layer2 = layers->layer(2)) {
            // Remembers the parent only when coming from elsewhere. A second call, as when
            // animateToken follows enableTokensView, would otherwise record layer 2 as the bar's
            // own place and it would never return.
            if (node().parent() != layer2)
                ownLayer_ = node().parent();
            node().setParent(layer2, true);
            node().setSiblingIndex(100);
        }
}

// Can be called repeatedly: the remembered parent is cleared at once, so a second call changes
// nothing. If that parent is gone, the bar stays where it is.
void LobbyPlayerProfile::returnToOwnLayer() {
    engine::Node* own = ownLayer_.get();
    ownLayer_ = nullptr;
    if (own && node().parent() != own)
        node().setParent(own, true);
}

// Flies the coins from the bar to kTokenTarget, then hands their number to ConversionAnimPopup.
// Without a balance or rates that number is 0, but the flight still runs.
void LobbyPlayerProfile::animateToken() {
    if (scene() == GameConstants::MAIN_LOBBY_SCENE)
        return;
    // Clears away an earlier run first. It also switches the way back on and the coins off, so
    // both are set again after it.
    resetChipsPosition(false);
    if (engine::Button* back = parts_.backToLobby.get())
        back->node().setActive(false);
    moveToPopupLayer2();
    // Read after the change of layer, because the target is given in the layer's units while the
    // coins move in the bar's. With the bar at x -400 and a target at x 0, the coins go to x 400
    // inside the bar.
    const engine::Vec3 p = node().localPosition();
    int64_t t = 0;
    const auto acc = account();
    const auto rates = features();
    if (acc && rates) {
        t = ConversionMath::coinsFor(acc->chipsStck, rates->exchangeRate);
        if (shell::LabelTick* count = parts_.tokenCount.get())
            count->setTick(t, false, false);
    }
    engine::Node* tokens = parts_.tokens.get();
    if (!tokens)
        return;
    tokens->setActive(true);
    // Lifts the coins from y -23 to 2, the row where this lobby shows its chips.
    if (scene() == GameConstants::QXT_LOBBY_SCENE)
        tokens->setLocalPosition(tokens->localPosition() + engine::Vec3{0, kTokenRise, 0});
    auto& tweens = engine().tweens();
    tokenAnimSequence_ = tweens.sequence();
    tokenAnimSequence_.append(
        tweens.moveLocal(*tokens, {kTokenTarget.x - p.x, kTokenTarget.y - p.y, 0}, 0.5f));
    // Growing runs together with the move, not after it.
    tokenAnimSequence_.join(tweens.scale(*tokens, 1.6f, 0.5f));
    tokenAnimSequence_.setDelay(0.5f);
    tokenAnimSequence_.setTarget(this);
    tokenAnimSequence_.setGroup(ConversionAnimPopup::kTweenGroup);
    // The callback runs later, so it holds a Ref and looks the popup up only then; either may be
    // gone by that time.
    engine::Ref<engine::Node> coins(tokens);
    tokenAnimSequence_.onComplete([coins, t] {
        if (engine::Node* c = coins.get())
            c->setActive(false);
        if (ConversionAnimPopup* popup = ConversionAnimPopup::Instance())
            popup->tokensArrived(t);
    });
    // resetChipsPosition kills tokenJumpTween_ but not tokenAnimSequence_, so the running sequence
    // has to be kept under this name as well.
    tokenJumpTween_ = tokenAnimSequence_;
}

void LobbyPlayerProfile::animateChip() {
    if (scene() == GameConstants::MAIN_LOBBY_SCENE)
        return;
    if (engine::Node* chips = parts_.chips.get())
        chips->setActive(true);
    const auto acc = account();
    // The rates are only tested for being there; the number counted up from 0 is the chip balance
    // itself.
    if (acc && features())
        if (shell::LabelTick* count = parts_.chipCount.get()) {
            count->setInitialValue(0, true);
            count->setTick(acc->chipsStck, true, false);
        }
}

// Ends the conversion show and puts the bar in order. The bar goes back to its own parent before
// the lobby sets its position, as a position counts from the parent.
void LobbyPlayerProfile::resetChipsPosition(bool showTooltip) {
    returnToOwnLayer();
    if (LobbyParentController* lobby = LobbyParentController::Instance())
        lobby->resetPlayerProfilePosition();
    // Killed before the places below are written, or a running tween would carry the coins off
    // again.
    tokenJumpTween_.kill();
    chipJumpTween_.kill();
    engine::Node* tokens = parts_.tokens.get();
    // Undoes the growth to 1.6 from animateToken, also when it was stopped halfway.
    if (tokens)
        tokens->setLocalScale(1.0f);
    // The chips go back to their row in this lobby, where every later visit shows them.
    if (engine::Node* chips = parts_.chips.get())
        chips->setLocalPosition(chipRow(scene()));
    if (tokens) {
        tokens->setLocalPosition(tokenPosition_);
        tokens->setActive(false);
    }
    // The way back comes back with the bar: hidden, a game lobby would keep no way to the main
    // lobby and the tooltip below could never show.
    if (engine::Button* back = parts_.backToLobby.get())
        back->node().setActive(scene() != GameConstants::MAIN_LOBBY_SCENE);
    // Must come after the button is switched on and before the tooltip, which shows only if the
    // button is still on.
    QZtoXJupgrade();
    if (showTooltip)
        showBackToLobbyTooltip();
}

engine::Node* LobbyPlayerProfile::getChipIcon() const {
    engine::Image* icon = parts_.chipImage.get();
    return icon ? &icon->node() : nullptr;
}

// Stops the show without tidying the coins: they keep the place and size they had reached until
// resetChipsPosition restores them.
void LobbyPlayerProfile::killConversionAnimation() {
    tokenAnimSequence_.kill();
    tokenJumpTween_.kill();
    chipJumpTween_.kill();
    returnToOwnLayer();
    if (ConversionAnimPopup* popup = ConversionAnimPopup::Instance())
        popup->killConversionAnimation();
}

// Despite the name this is the place of the coins. It is local to the bar and so is taken through
// the bar's transform; without coins the result is a zero vector.
engine::Vec2 LobbyPlayerProfile::getChipPosition() const {
    engine::Node* tokens = parts_.tokens.get();
    if (!tokens)
        return {};
    const engine::Vec3 p = tokens->localPosition();
    return node().transformPoint({p.x, p.y});
}

// The first child is the coin icon, not the whole group.
engine::Node* LobbyPlayerProfile::getToken() const {
    engine::Node* tokens = parts_.tokens.get();
    return tokens ? tokens->child(0) : nullptr;
}

void LobbyPlayerProfile::enableTokensView() {
    moveToPopupLayer2();
    // Set after the change of parent, so the bar ends at full size whatever scale it had before.
    node().setLocalScale(1.0f);
    if (engine::Node* tokens = parts_.tokens.get())
        tokens->setActive(true);
}

}  // namespace lobby
