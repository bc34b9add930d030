/*
 * Draws the table's jackpot and turns the controller's calls into widget changes. create adds the
 * view to the layer, builds its widgets hidden and hands back a driver that forwards calls as long
 * as the view exists. The user's share takes the longest path: showShare flies it out from the
 * pot, counts it into the meter and then shows the hint. Closing the hint raises a stored count,
 * which in time stops both the share and the hint. Broadcasts and the consolation popup run apart
 * from that chain.
 */
#include "games/teenpatti/views/JackpotScript.h"

#include "engine/AmountMath.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/model/JackpotTexts.h"
#include "games/teenpatti/views/JackPotInsurancePopup.h"
#include "games/teenpatti/views/JackpotWinningPopup.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "shell/assets/Art.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/widgets/LabelTick.h"
#include "table/players/PlayerImageFetcher.h"
#include "table/widgets/SeatView.h"
#include "table/widgets/TablePot.h"

namespace teenpatti {

namespace {

namespace TM = TeenpattiMessage;
using LS = shell::LocalStorageUtility;
using shell::WidgetBuilder;

constexpr engine::Color kMeter{0.45f, 0.10f, 0.12f, 1};
constexpr engine::Color kGold{1.0f, 0.82f, 0.20f, 1};
constexpr engine::Color kPanel{0.10f, 0.12f, 0.17f, 0.95f};
constexpr engine::Color kBanner{0.50f, 0.12f, 0.55f, 0.95f};
constexpr engine::Color kDefaultPicture{0.30f, 0.32f, 0.38f, 1};
// Offset from the pot's local position to where the share starts: a pot at (0, 50) puts the share
// at (-10, -47). Without a pot it serves as the position itself.
constexpr engine::Vec3 kShareStart{-10, -97, 0};

template <class T>
std::shared_ptr<T> stored() {
    return shell::GameData::instance().getSocketMessage<T>();
}

// How often killHint has closed the hint, or a number above the limit once the user ticked Don't
// show again. Callers stop only when it is greater than kCountAllowed: with a limit of 3, counts 0
// to 3 pass and 4 does not.
int32_t hintCount() {
    return LS::getIntValue(JackpotTexts::kHintKey);
}

void hide(const engine::Ref<engine::Node>& node) {
    if (engine::Node* n = node.get())
        n->setActive(false);
}

// The table's one instance of a popup, on the first popup layer.
template <class T>
T* sharedPopup() {
    return shell::PrefabInstantiator::Instance().getLoadedPopup<T>(1, false);
}

bool visible(const engine::Ref<engine::Node>& node) {
    engine::Node* n = node.get();
    return n && n->activeSelf();
}

// The caller of create owns this object, while the view belongs to its scene node, so changes go
// through with, which does nothing once the view is gone.
class JackpotDriver : public JackpotView {
  public:
    explicit JackpotDriver(JackpotScript& view) : view_(&view) {}
    void showTotalJackpot(int64_t value, bool show) override {
        with([&](JackpotScript& v) { v.showTotalJackpot(value, show); });
    }
    void showJackpotWinnerPopup(int64_t amount) override {
        with([&](JackpotScript& v) { v.showConsolation(amount); });
    }
    void showBroadCastMessage(const std::vector<std::string>& params, const std::string& message,
                              const CommonMessage::JackpotBroadcastCriteria& criteria) override {
        shell::ControllerServices::instance().log("JackpotScript : showBroadCastMessage : " + message);
        with([&](JackpotScript& v) {
            v.showBroadcast(params, criteria.fbUid, criteria.playerImageUrl.value_or(""));
        });
    }
    void handleHintCloseTime() override {
        with([](JackpotScript& v) { v.handleHintCloseTime(); });
    }
    void showHint(bool show) override {
        with([&](JackpotScript& v) { v.showHint(show); });
    }
    void showWinnerBanner(const std::string& name, const std::string& amount,
                          const std::string& pictureUrl) override {
        with([&](JackpotScript& v) { v.showWinnerBanner(name, amount, pictureUrl); });
    }
    void showWinningText(bool show) override {
        with([&](JackpotScript& v) { v.showWinningText(show); });
    }
    // Gives the meter's position even while it is hidden; there is no value only when the view or
    // the meter no longer exists.
    std::optional<engine::Vec3> jackpotTotalPosition() const override {
        const JackpotScript* view = view_.get();
        const engine::Node* meter = view ? view->meter() : nullptr;
        if (!meter)
            return std::nullopt;
        return meter->position();
    }
    void showWintextAnimation() override {
        // Copied out before the reset below; a second call then passes -1, which showShare
        // ignores.
        const int64_t share = jackPotSplit;
        // Used up: the same pot never adds its share twice.
        jackPotSplit = -1;
        with([&](JackpotScript& v) { v.showShare(share); });
    }

  private:
    template <class F>
    void with(F change) {
        if (JackpotScript* view = view_.get())
            change(*view);
    }
    engine::Ref<JackpotScript> view_;
};

}  // namespace

std::unique_ptr<JackpotView> JackpotScript::create(engine::Node& layer, table::TablePot& pot) {
    engine::Node& node = layer.addChild(kName);
    auto& view = node.addComponent<JackpotScript>();
    // Kept as a plain pointer that showShare reads on later calls, so the pot has to outlive this
    // view.
    view.pot = &pot;
    view.build();
    return std::make_unique<JackpotDriver>(view);
}

void JackpotScript::build() {
    engine::Node& root = node();
    // The meter, at the top left of the table, just below the header.
    engine::Node& meter = WidgetBuilder::image(root, "JackpotMeter", {-470, 240}, {230, 56}, kMeter).node();
    WidgetBuilder::text(meter, "Title", {0, 14}, {220, 24}, 16, "JACKPOT").setColor(kGold);
    engine::Text& value = WidgetBuilder::text(meter, "Value", {0, -11}, {220, 30}, 24);
    auto& tick = value.node().addComponent<shell::LabelTick>();
    tick.setText(&value);
    // Short from 999,999,999 on.
    tick.setThresholdValue(999999998);
    meterValue_ = &tick;
    meter.setActive(false);
    meter_ = &meter;

    engine::Node& share = root.addChild("WinningText");
    share.addComponent<engine::CanvasGroup>();
    shareText_ = &WidgetBuilder::text(share, "Text", {0, 0}, {200, 36}, 28);
    shareText_.get()->setColor(kGold);
    share.setActive(false);
    share_ = &share;

    // Under the meter and clear of the left chair's dealer mark; the button's caption on one line
    // beside its tick.
    engine::Node& hint = WidgetBuilder::image(root, "JackpotHint", {-400, 158}, {360, 92}, kPanel).node();
    WidgetBuilder::text(hint, "Text", {0, 20}, {340, 44}, 16,
                        "Win pots here and part of each win goes into the jackpot.");
    engine::Button& dontShow =
        WidgetBuilder::button(hint, "DontShowButton", {0, -24}, {220, 32}, "Don't show again",
                              WidgetBuilder::kSecondaryButtonColor);
    if (engine::Text* caption = WidgetBuilder::buttonLabel(dontShow))
        caption->setFontSize(16);
    engine::Image& mark = WidgetBuilder::image(dontShow.node(), "Tick", {-96, 0}, {16, 16}, kGold);
    mark.setRaycastTarget(false);
    mark.node().setActive(false);
    tick_ = &mark.node();
    // Only the mark changes here. The choice is read and stored when the hint closes, so a second
    // tap still takes it back.
    dontShow.clicked.connect([this] {
        if (engine::Node* t = tick_.get())
            t->setActive(!t->activeSelf());
    });
    hint.setActive(false);
    hint_ = &hint;

    // The winner's banner, across the top.
    engine::Node& banner = WidgetBuilder::image(root, "JackpotWinner", {0, 200}, {480, 90}, kBanner).node();
    engine::Image& picture = WidgetBuilder::image(banner, "Picture", {-190, 0}, {70, 70}, kDefaultPicture);
    picture.setRaycastTarget(false);
    picture_ = &picture;
    bannerName_ = &WidgetBuilder::text(banner, "Text1", {40, 15}, {380, 30}, 22);
    bannerAmount_ = &WidgetBuilder::text(banner, "Text2", {40, -18}, {380, 30}, 24);
    bannerAmount_.get()->setColor(kGold);
    banner.setActive(false);
    banner_ = &banner;
}

// A meter already on screen ticks on to the new value. A hidden one is switched on and given the
// value as its starting point, so it does not run up from an old number.
void JackpotScript::showTotalJackpot(int64_t value, bool show) {
    engine::Node* meter = meter_.get();
    shell::LabelTick* tick = meterValue_.get();
    if (!meter || !tick)
        return;
    if (!show) {
        meter->setActive(false);
        return;
    }
    if (meter->activeSelf()) {
        tick->setTick(value, true, false);
        return;
    }
    meter->setActive(true);
    tick->setInitialValue(value, true);
}

// The run lasts 2.5 seconds. The share travels for 1.5, rests until 2.0, then rises 40 units and
// fades while the meter takes the amount, and the hint follows. Past the hint limit the whole run
// is skipped, including the count into the meter.
void JackpotScript::showShare(int64_t share) {
    engine::Node* group = share_.get();
    if (share < 0 || !group || hintCount() > JackpotTexts::kCountAllowed)
        return;
    if (engine::Text* text = shareText_.get())
        text->setText(JackpotTexts::shareText(share));
    const engine::Vec3 from = pot ? engine::Vec3{pot->node().localPosition() + kShareStart} : kShareStart;
    group->setLocalPosition(from);
    group->setActive(true);
    auto* alpha = group->getComponent<engine::CanvasGroup>();
    // An earlier run ends with the group faded to 0, so it has to be made opaque again.
    alpha->setAlpha(1);
    // Stopping the earlier run keeps its callbacks from adding the old share and its moves from
    // pulling against the new ones.
    shareRun_.kill();
    engine::TweenManager& tweens = engine().tweens();
    shareRun_ = tweens.sequence();
    shareRun_.insert(0, tweens.moveLocal(*group, {-200, -80, 0}, 1.5f));
    shareRun_.insertCallback(2.0f, [this, share] {
        // The meter counts up by the share as it flies in.
        if (shell::LabelTick* tick = meterValue_.get())
            showTotalJackpot(engine::AmountMath::add(tick->getCurrentChipCount(), share), true);
    });
    shareRun_.insert(2.0f, tweens.moveLocal(*group, {-200, -40, 0}, 0.5f));
    shareRun_.insert(2.0f, tweens.fade(*alpha, 0, 0.5f).setEase(engine::Ease::Linear));
    shareRun_.appendCallback([this] { showHint(true); });
    shareRun_.setGroup(PlayerView::kTweenGroup).setTarget(group);
}

void JackpotScript::showWinningText(bool show) {
    if (engine::Node* group = share_.get())
        group->setActive(show);
}

// Either way the running timer goes first: a hint hidden here must not be closed and counted
// later, and one shown again gets its full 15 seconds. Hiding it here leaves the stored count
// alone; only killHint changes it.
void JackpotScript::showHint(bool show) {
    hintTimer_.kill();
    engine::Node* hint = hint_.get();
    if (!hint)
        return;
    if (!show) {
        hint->setActive(false);
        return;
    }
    if (hintCount() > JackpotTexts::kCountAllowed)
        return;
    hint->setLocalScale({0, 0, 1});
    hint->setActive(true);
    engine::TweenManager& tweens = engine().tweens();
    tweens.scale(*hint, engine::Vec3{1, 1, 1}, 0.2f).setTarget(hint);
    // Not a table animation: the end of the round only shortens it.
    hintTimer_ = tweens.delayedCall(kHintSeconds, [this] { killHint(); }).setTarget(this);
    TeenpattiTracking::send("SawJackpotHelp", "", "", "");
}

// The counted way to close the hint. A tick stores the limit plus one, which blocks the hint from
// then on; otherwise the count goes up by one. With a limit of 3 and a count of 1, a plain close
// stores 2 and a ticked one stores 4.
void JackpotScript::killHint() {
    hintTimer_.kill();
    hide(hint_);
    // The tick has its own active flag, so hiding the hint around it first does not lose the
    // choice.
    const bool ticked = visible(tick_);
    LS::storeLocally(JackpotTexts::kHintKey, ticked ? JackpotTexts::kCountAllowed + 1 : hintCount() + 1);
    TeenpattiTracking::send("ClosedAboutPopup", "", ticked ? "1" : "3", "");
}

// Replaces whatever is left of the timer with 5 seconds from now. A hint that is not on screen
// gets no timer, since killHint would then count a closing that did not happen.
void JackpotScript::handleHintCloseTime() {
    if (!visible(hint_))
        return;
    hintTimer_.kill();
    hintTimer_ = engine().tweens().delayedCall(kHintAfterRound, [this] { killHint(); }).setTarget(this);
}

void JackpotScript::showConsolation(int64_t amount) {
    JackpotWinningPopup* popup = sharedPopup<JackpotWinningPopup>();
    if (!popup)
        return;
    popup->jackpotScript = this;
    popup->setAmount(amount);
    popup->forceShowPopup(kPopupSeconds);
    TeenpattiTracking::send("SawAboutPopup", "", "", "");
}

void JackpotScript::openInsurance() {
    shell::ControllerServices::instance().clickSound();
    if (JackPotInsurancePopup* insurance = sharedPopup<JackPotInsurancePopup>())
        insurance->forceShowPopup(0);
}

// Drops the banner when no table info is stored, when the table has no jackpot, while the hint is
// open, or when params yield no banner. A call to showWinnerBanner through the driver skips these
// checks.
void JackpotScript::showBroadcast(const std::vector<std::string>& params, int64_t fbUid,
                                  const std::string& botImage) {
    const auto info = stored<TM::TableInfo>();
    if (!info || !info->jackpotEnabled || visible(hint_))
        return;
    if (const auto banner = JackpotTexts::banner(params))
        showWinnerBanner(banner->name, banner->amount, JackpotTexts::pictureUrl(params, fbUid, botImage));
}

void JackpotScript::showWinnerBanner(const std::string& name, const std::string& amount,
                                     const std::string& pictureUrl) {
    engine::Node* node = banner_.get();
    if (!node)
        return;
    // Without this, the timer of an earlier winner would hide the new banner early: one that came
    // 3 seconds later would show for only 2.
    bannerTimer_.kill();
    node->setActive(true);
    loadPicture(pictureUrl);
    if (engine::Text* t = bannerName_.get())
        t->setText(name + " has won Jackpot");
    if (engine::Text* t = bannerAmount_.get())
        t->setText(amount);
    bannerTimer_ = engine().tweens().delayedCall(kBannerSeconds, [this] { hide(banner_); }).setTarget(node);
}

void JackpotScript::loadPicture(const std::string& url) {
    engine::Image* picture = picture_.get();
    if (!picture)
        return;
    // The default picture until the winner's arrives; a failed fetch leaves it.
    picture->setSprite(nullptr);
    picture->setColor(kDefaultPicture);
    shell::Art::show(*picture, table::SeatView::kDefaultPicture);
    if (url.empty())
        return;
    // The fetch may finish after the banner is gone, so the callback holds a reference it can test
    // instead of the bare pointer.
    engine::Ref<engine::Image> ref(picture);
    table::PlayerImageFetcher::fetch(table::PlayerImageDataSmall(std::nullopt, 0, 0, url),
                                     [ref](table::PlayerImageDataSmall& result) {
                                         engine::Image* image = ref.get();
                                         if (!image || !result.getPixmap())
                                             return;
                                         image->setSprite(*result.getPixmap());
                                         // The default picture's dark colour would tint the photo;
                                         // white leaves its own colours.
                                         image->setColor(engine::Color::white());
                                     });
}

}  // namespace teenpatti
