/*
 * Shows the claim button for the no-limit bonus with its game count and a pulsing glow, and turns
 * each claim response into that display. The driver handed out by create() passes responses down
 * to the component and the component's three callbacks up to its holder. A response first decides
 * whether the button is visible, then update() writes the count and restarts the glow, and last
 * the result may be announced through showBonus or showCountLeft. Visibility also depends on the
 * stored table info, which is read afresh for each response.
 */
#include "games/teenpatti/views/NoLimitBonusBtn.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"

namespace teenpatti {

namespace {

namespace CM = CommonMessage;
namespace TM = TeenpattiMessage;
using shell::WidgetBuilder;

constexpr engine::Color kButton{0.15f, 0.45f, 0.70f, 1};
constexpr engine::Color kGlow{1, 1, 1, 1};

template <class T>
std::shared_ptr<T> stored() {
    return shell::GameData::instance().getSocketMessage<T>();
}

void track(const std::string& st1, const std::string& st2, const std::string& st3, const std::string& name) {
    shell::ControllerServices::instance().track({st1, st2, st3, name, TeenpattiTracking::userChips()});
}

class NoLimitDriver : public NoLimitBonusView {
  public:
    explicit NoLimitDriver(NoLimitBonusBtn& view) : view_(&view) {
        // Each forwarder tests the driver's own callback at the moment of the call, so the holder
        // may set or replace it after create() has returned.
        view.onClaim = [this] {
            if (onClaim)
                onClaim();
        };
        view.showCountLeft = [this](int32_t count) {
            if (showCountLeft)
                showCountLeft(count);
        };
        view.showBonus = [this](const std::string& message, int64_t amount) {
            if (showBonus)
                showBonus(message, amount);
        };
    }
    void onMessage(bool /*isServer*/, CM::ClaimNoLimitBonusResponse& response) override {
        if (NoLimitBonusBtn* view = view_.get())
            view->onMessage(response);
    }

  private:
    engine::Ref<NoLimitBonusBtn> view_;
};

}  // namespace

std::unique_ptr<NoLimitBonusView> NoLimitBonusBtn::create(engine::Node& layer) {
    engine::Node& node = layer.addChild(kName);
    auto& view = node.addComponent<NoLimitBonusBtn>();
    view.build();
    return std::make_unique<NoLimitDriver>(view);
}

bool NoLimitBonusBtn::noLimitTable() {
    const auto info = stored<TM::TableInfo>();
    // A limit of zero or less counts as none, and one missing limit is enough: chaalLimit 500 with
    // potLimit 0 gives true. Without stored table info the result is false, so the button stays
    // hidden.
    return info && (info->chaalLimit <= 0 || info->potLimit <= 0);
}

void NoLimitBonusBtn::build() {
    engine::Node& root = node();
    // At the left edge, below the jackpot meter.
    engine::Image& glow = WidgetBuilder::image(root, "Glow", {-560, 60}, {120, 120}, kGlow);
    // The glow shares the button's centre and is 120 wide against 100, so it forms a rim of 10
    // units on each side. It takes no raycasts, because it is decoration and must not catch taps.
    glow.setRaycastTarget(false);
    glow.node().setActive(false);
    glow_ = &glow;
    engine::Button& button = WidgetBuilder::button(root, "BonusButton", {-560, 60}, {100, 100}, "", kButton);
    WidgetBuilder::text(button.node(), "Title", {0, 25}, {96, 24}, 14, "BONUS");
    text_ = &WidgetBuilder::text(button.node(), "Count", {0, -10}, {96, 40}, 32);
    button.clicked.connect([this] { press(); });
    button.node().setActive(false);
    button_ = &button.node();
}

void NoLimitBonusBtn::onMessage(CM::ClaimNoLimitBonusResponse& response) {
    const bool noLimit = noLimitTable();
    const bool shown = noLimit && response.nolimitBonusEnabled;
    if (engine::Node* button = button_.get())
        button->setActive(shown);
    if (engine::Image* glow = glow_.get(); glow && !shown)
        glow->node().setActive(false);
    // Must follow the setActive() call above, since update() lights the glow only if the button is
    // already active. With the bonus disabled, countVal_ keeps its earlier value.
    if (response.nolimitBonusEnabled)
        update(response.gcount, response.bonusEnable);
    if (noLimit && response.showpopup) {
        // Zero or fewer chips leads to the count alone, a positive amount to the bonus text. With
        // gcount 7, chips 0 calls showCountLeft(7), while chips 5000 calls showBonus with "Next
        // bonus is available after 7 games" and 5000.
        if (response.chips <= 0) {
            if (showCountLeft)
                showCountLeft(response.gcount);
        } else if (showBonus) {
            showBonus("Next bonus is available after " + std::to_string(response.gcount) + " games",
                      response.chips);
        }
        // The stored answer never opens the popup again.
        response.showpopup = false;
    }
    track("SourceChips", std::to_string(response.gcount), std::to_string(countVal_), "NoLimitBonus");
}

void NoLimitBonusBtn::update(int32_t count, bool bonusReady) {
    countVal_ = count;
    // The old pulse has to end before the colour is reset below, or it would go on fading the
    // image.
    pulse_.kill();
    if (engine::Text* text = text_.get())
        text->setText(std::to_string(count));
    engine::Image* glow = glow_.get();
    if (!glow)
        return;
    // A killed fade can leave the glow at any alpha, so the next pulse needs full white to start
    // from.
    glow->setColor(kGlow);
    const engine::Node* button = button_.get();
    glow->node().setActive(bonusReady && button && button->activeSelf());
    // A ready bonus pulses with Yoyo loops: 0.5 seconds out and 0.5 seconds back, one second for a
    // full pulse.
    if (!bonusReady)
        return;
    // The button's own pulse, in no table group: a round's end leaves it running.
    pulse_ =
        engine().tweens().fade(*glow, 0, kPulseSeconds).setLoops(-1, engine::LoopType::Yoyo).setTarget(glow);
}

// Changes nothing on the button itself; the count and the glow follow when a response reaches
// onMessage().
void NoLimitBonusBtn::press() {
    shell::ControllerServices::instance().clickSound();
    if (onClaim)
        onClaim();
    track("NoLimitBonus", "", std::to_string(countVal_), "ClickedBonus");
}

}  // namespace teenpatti
