/*
 * Shows the deal count and the stake per point as two small panels, and either animates them from
 * the table's middle or places them directly. `create` builds the panels hidden at their final
 * place; `setData` then writes the texts, picks `grow` or `setFinalPosition`, and turns the nodes
 * on. Both paths end at `finalX`, and both first stop tweens still running on the view.
 */
#include "games/rummy/views/DealsRummy.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
// Above the closed deck, which stands in the middle while the deal's figures show there.
constexpr float kDealsY = 180, kStakeY = 136;

float finalX() {
    return static_cast<float>(shell::GameData::LEFT_END) + 80;
}

engine::Node& panel(engine::Node& root, const char* name, float y) {
    engine::Node& view = root.addChild(name);
    view.setLocalPosition({finalX(), y, 0});
    WidgetBuilder::image(view, "Background", {0, 0}, {150, 38}, WidgetBuilder::kPanelColor);
    return view;
}
}  // namespace

DealsRummy& DealsRummy::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    DealsRummy& view = root.addComponent<DealsRummy>();
    engine::Node& deals = panel(root, "dealsView", kDealsY);
    view.dealNum_ = &WidgetBuilder::text(deals, "txtDealNum", {0, 0}, {145, 34}, 22);
    engine::Node& stake = panel(root, "stakeView", kStakeY);
    view.stakeValue_ = &WidgetBuilder::text(stake, "txtStakeValue", {0, 0}, {145, 34}, 22);
    view.dealsView_ = &deals;
    view.stakeView_ = &stake;
    root.setActive(false);
    return view;
}

// 1000 still goes through the grouped form; 1001 is the first value to take the short one.
std::string DealsRummy::stakeText(int64_t chipsPerPoint) {
    return (chipsPerPoint <= 1000
                ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chipsPerPoint))
                : shell::ConversionUtility::getNormalizedNumber(chipsPerPoint, 4, 2)) +
           "/pt";
}

// Does nothing on a table that is not deals rummy, so callers need not check the game type first.
void DealsRummy::setData(const RummyMessage::DealInfo& info, bool isAnimate) {
    if (!RummyGameData::isDealsRummy())
        return;
    if (engine::Text* t = dealNum_.get())
        t->setText("Deal " + std::to_string(info.currentDeal) + "/" + std::to_string(info.totalDeals));
    if (engine::Text* t = stakeValue_.get())
        t->setText(stakeText(info.chipsPerPoint));
    engine::Node* deals = dealsView_.get();
    engine::Node* stake = stakeView_.get();
    if (!deals || !stake)
        return;
    if (isAnimate) {
        // The stake grows in with deal 1 only. On an animated deal 2 of 3 just the deal panel
        // replays, and the stake stays where it stands.
        if (info.currentDeal == 1)
            grow(*stake);
        grow(*deals);
    } else {
        setFinalPosition();
    }
    // The root starts inactive and the hide methods switch off single panels, so all three nodes
    // are turned on again here.
    node().setActive(true);
    deals->setActive(true);
    stake->setActive(true);
}

void DealsRummy::grow(engine::Node& view) {
    engine::TweenManager& tweens = engine().tweens();
    // Tweens left from an earlier call would go on changing the scale and x that are reset below.
    tweens.killTarget(&view);
    view.setLocalPosition({0, view.localPosition().y, 0});
    view.setLocalScale(0);
    // The delays form a sequence: the scale starts at 1 and ends at 1.4, and the move starts at
    // 2.4 and ends at 3.4. The panel therefore rests full size in the middle for 1 before it
    // leaves.
    tweens.scale(view, 1, 0.4f).setDelay(1);
    tweens.moveLocalX(view, finalX(), 1).setDelay(2.4f);
}

void DealsRummy::setFinalPosition() {
    for (const auto& ref : {dealsView_, stakeView_})
        if (engine::Node* view = ref.get()) {
            engine().tweens().killTarget(view);
            view->setLocalPosition({finalX(), view->localPosition().y, 0});
            view->setLocalScale(1);
        }
}

void DealsRummy::hideDealsView() {
    if (engine::Node* view = dealsView_.get())
        view->setActive(false);
}

void DealsRummy::hideStakeView() {
    if (engine::Node* view = stakeView_.get())
        view->setActive(false);
}

}  // namespace rummy
