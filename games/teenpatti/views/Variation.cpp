/*
 * Runs the choosing of a table's variation: the dealer gets a popup of choices with a time limit,
 * the others see an animation at the dealer's seat, and an indicator names the result. The
 * controller talks to a driver, which forwards its calls to a component on the scene layer and
 * passes presses back through callbacks. A selection starts in handleSelection, which settles the
 * offer before either display opens. Choosing, closing and running out of time all end with the
 * popup hidden, and only choosing reports a variation.
 */
#include "games/teenpatti/views/Variation.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/model/TeenpattiVariations.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"

namespace teenpatti {

namespace {

namespace CM = CommonMessage;
namespace TM = TeenpattiMessage;
using shell::WidgetBuilder;

constexpr engine::Color kPanel{0.10f, 0.12f, 0.17f, 0.95f};
constexpr engine::Color kBarFrame{0.25f, 0.27f, 0.32f, 1};
constexpr engine::Color kBarLine{0.95f, 0.75f, 0.20f, 1};
constexpr engine::Color kChoice{0.45f, 0.20f, 0.60f, 1};
constexpr engine::Color kIndicator{0.35f, 0.15f, 0.50f, 1};
constexpr float kBarWidth = 400;
// Three buttons and two gaps of 16 take 3 * 190 + 2 * 16 = 602, which fits the popup's width of
// 660.
constexpr engine::Vec2 kButtonSize{190, 56};
constexpr int kLabelSize = 20;

template <class T>
std::shared_ptr<T> stored() {
    return shell::GameData::instance().getSocketMessage<T>();
}

// Without a stored table record the tag is empty, so the tracking field built from it starts at
// the underscore.
std::string tableIdTag() {
    const auto info = stored<TM::TableInfo>();
    return info ? std::to_string(info->tableID) : "";
}

// The last template of the stake list with that id.
std::optional<CM::TemplateDetailResponse> templateWithId(int32_t templateId) {
    const auto all = stored<CM::GetAllTemplateResponse>();
    // Holds a copy, so the result doesn't depend on the stored list staying alive. It stays empty
    // when there is no list or no match, and null entries are skipped.
    std::optional<CM::TemplateDetailResponse> found;
    if (all && all->getAllTemplate)
        for (const auto& t : *all->getAllTemplate)
            if (t && t->templateID == templateId)
                found = *t;
    return found;
}

class VariationDriver : public VariationView {
  public:
    // The view's callbacks capture this driver's address, so the driver must stay alive while the
    // view can be pressed. They look up onChoice and onIndicator at the press, so the controller
    // may set those after creation.
    explicit VariationDriver(Variation& view) : view_(&view) {
        view.onChoice = [this](int32_t type) {
            if (onChoice)
                onChoice(type);
        };
        view.onIndicator = [this] {
            if (onIndicator)
                onIndicator();
        };
    }
    void showVariationIndicator(bool show, int32_t variationType, bool /*animate*/) override {
        with([&](Variation& v) { v.showIndicator(show, variationType); });
    }
    void showSelectingVariationAnim(bool show, PlayerView* dealer) override {
        with([&](Variation& v) { v.showSelecting(show, dealer); });
    }
    // No offer is passed on, and showPopup opens nothing without one, so this route serves to
    // close the popup; opening goes through handleVariationSelection.
    void showSelectVariationPopup(bool show, PlayerView* /*dealer*/, int32_t timeout) override {
        with([&](Variation& v) { v.showPopup(show, nullptr, timeout); });
    }
    void handleVariationSelection(int64_t dealerId, int64_t myId, PlayerView* dealer,
                                  int32_t timeoutMs) override {
        with([&](Variation& v) { v.handleSelection(dealerId, myId, dealer, timeoutMs); });
    }

  private:
    // Calls reach the view through the reference and are dropped once it yields none.
    template <class F>
    void with(F change) {
        if (Variation* view = view_.get())
            change(*view);
    }
    engine::Ref<Variation> view_;
};

}  // namespace

// The layer's new child node carries the component; the caller owns just the driver, which refers
// to it.
std::unique_ptr<VariationView> Variation::create(engine::Node& layer) {
    engine::Node& node = layer.addChild(kName);
    auto& view = node.addComponent<Variation>();
    view.build();
    return std::make_unique<VariationDriver>(view);
}

// False until the lobby list is stored. The private table code is passed as absent, not as zero,
// when there is no table record.
bool Variation::enabled() {
    const auto items = stored<CM::LobbyItemList>();
    if (!items)
        return false;
    const shell::BaseController* base = shell::BaseController::Instance();
    const bool atTable = base && base->currentSceneIndex() == shell::GameConstants::QXT_GAME_SCENE;
    const auto info = stored<TM::TableInfo>();
    return TeenpattiVariations::enabled(items->itemId, atTable,
                                        info ? std::optional<int64_t>(info->privateTableCode) : std::nullopt);
}

void Variation::build() {
    engine::Node& root = node();
    engine::Node& popup =
        WidgetBuilder::image(root, "SelectVariationPopup", {0, 60}, {660, 280}, kPanel).node();
    WidgetBuilder::text(popup, "Title", {0, 110}, {620, 36}, 26, "Choose the variation");
    buttons_ = &popup.addChild("Buttons");
    // The frame is 8 larger than the line both ways, which leaves a border of 4 on every side.
    engine::Image& frame = WidgetBuilder::image(popup, "TimeBar", {0, -110}, {kBarWidth + 8, 18}, kBarFrame);
    frame.setRaycastTarget(false);
    engine::Image& line =
        WidgetBuilder::image(frame.node(), "Line", {-kBarWidth / 2, 0}, {kBarWidth, 10}, kBarLine);
    line.setRaycastTarget(false);
    // With the pivot on the left edge, shrinking the x scale empties the bar from the right: at
    // scale 0.5 the line covers -200 to 0 instead of -200 to 200.
    line.node().setPivot({0, 0.5f});
    line_ = &line.node();
    engine::Text& timer = WidgetBuilder::text(popup, "Timer", {kBarWidth / 2 + 50, -110}, {80, 28}, 20);
    auto& ticker = timer.node().addComponent<shell::TimeTicker>();
    ticker.setText(&timer);
    ticker.setNoHours(true);
    ticker_ = &ticker;
    popup.setActive(false);
    popup_ = &popup;

    // The chosen variation, at the top of the table.
    engine::Button& indicator =
        WidgetBuilder::button(root, "VariationIndicator", {0, 300}, {280, 44}, "", kIndicator);
    indicatorText_ = WidgetBuilder::buttonLabel(indicator);
    if (engine::Text* label = indicatorText_.get())
        label->setFontSize(kLabelSize + 4);
    indicator.clicked.connect([this] {
        if (onIndicator)
            onIndicator();
        shell::ControllerServices::instance().clickSound();
    });
    indicator.node().setActive(false);
    indicator_ = &indicator.node();
}

void Variation::handleSelection(int64_t dealerId, int64_t myId, PlayerView* dealer, int32_t timeoutMs) {
    // Kept so that a later showSelecting without a dealer still finds the seat to stop.
    dealer_ = dealer;
    // A reference into the shared game data: a template found below is stored there for later
    // selections, and the pointer given to showPopup points into it.
    auto& stake = shell::TeenPattiGameData::instance().variationTemplateDetailResponse;
    if (!stake) {
        shell::ControllerServices::instance().log("=====NO TEMPLATE====");
        if (const auto info = stored<TM::TableInfo>())
            stake = templateWithId(info->templateId);
    }
    if (dealerId == myId)
        showPopup(true, stake ? &*stake : nullptr, timeoutMs);
    else if (dealer)
        showSelecting(true, dealer);
}

// The offer matters only when showing, so closing may pass null and a time of 0.
void Variation::showPopup(bool show, const CM::TemplateDetailResponse* offer, int64_t timeoutMs) {
    engine::Node* popup = popup_.get();
    if (!popup)
        return;
    if (!show) {
        bar_.kill();
        if (shell::TimeTicker* ticker = ticker_.get())
            ticker->reset();
        popup->setActive(false);
        return;
    }
    // open reads the list without checking it, so a missing or empty one must stop here.
    if (!offer || !offer->variationList || offer->variationList->empty())
        return;
    timeoutMs_ = timeoutMs;
    open(*offer);
}

void Variation::open(const CM::TemplateDetailResponse& offer) {
    engine::Node* popup = popup_.get();
    engine::Node* buttons = buttons_.get();
    engine::Node* line = line_.get();
    if (!popup || !buttons || !line)
        return;
    popup->setActive(true);
    const std::vector<int32_t>& list = *offer.variationList;
    // Choices past kMaxButtons get no button.
    const std::size_t n = std::min(TeenpattiVariations::kMaxButtons, list.size());
    // The buttons are made at the first opening at this table and kept as they are.
    if (!built_) {
        built_ = true;
        for (std::size_t i = 0; i < n; ++i) {
            const int32_t type = list[i];
            // Columns are -1, 0 and 1 times 206, and the fourth button starts the lower row: index
            // 4 lands at x 0, y -32.
            const float x = (static_cast<float>(i % 3) - 1) * (kButtonSize.x + 16);
            const float y = i < 3 ? 40.0f : -32.0f;
            engine::Button& b = WidgetBuilder::button(*buttons, std::to_string(type), {x, y}, kButtonSize,
                                                      TeenpattiVariations::name(type), kChoice);
            // The longest names ("HIGHEST JOKER", "Royal Teen Patti") keep inside the button.
            if (engine::Text* label = WidgetBuilder::buttonLabel(b))
                label->setFontSize(kLabelSize);
            b.clicked.connect([this, type] { choose(type); });
        }
        // Inside the first-opening branch, so reopening the popup sends no second record.
        TeenpattiTracking::send("SawSelectVariations", "", "", std::to_string(n));
    }
    // Whole seconds of the dealer's time; the bar empties over them, and the countdown reads the
    // time left as minutes and seconds.
    const int64_t seconds = std::max<int64_t>(0, timeoutMs_ / 1000);
    // An earlier run leaves the line shrunk, so it returns to full width before the new tween.
    line->setLocalScale({1, 1, 1});
    bar_.kill();
    if (shell::TimeTicker* ticker = ticker_.get()) {
        ticker->setTime(timeoutMs_);
        ticker->setTimeText(ticker->createTimeString(seconds));
        ticker->startCountdown();
    }
    // The tween can finish after the popup is gone, so it holds a reference to check, not a bare
    // pointer.
    engine::Ref<engine::Node> popupRef(popup);
    bar_ = engine()
               .tweens()
               .scaleX(*line, 0, static_cast<float>(seconds))
               .setEase(engine::Ease::Linear)
               .setTarget(line)
               .onComplete([popupRef] {
                   // Out of time: nothing is sent, the server decides.
                   if (engine::Node* p = popupRef.get())
                       p->setActive(false);
               });
}

void Variation::choose(int32_t variationType) {
    shell::ControllerServices::instance().clickSound();
    if (onChoice)
        onChoice(variationType);
    // Also stops the bar and resets the countdown.
    showPopup(false, nullptr, 0);
    // Named by the table and the game (teen patti), not the game number.
    shell::ControllerServices::instance().track(
        {tableIdTag() + "_" + std::to_string(shell::GameConstants::QXT_GAME_ID), "",
         std::to_string(variationType), "SelectedVariation", ""});
}

void Variation::showSelecting(bool show, PlayerView* dealer) {
    PlayerView* seat = dealer ? dealer : dealer_;
    if (seat)
        seat->showSelectingVariationAnim(show);
}

void Variation::showIndicator(bool show, int32_t variationType) {
    if (!enabled())
        return;
    // Type 0 keeps the text already there.
    if (show && variationType != 0)
        if (engine::Text* text = indicatorText_.get())
            text->setText(TeenpattiVariations::name(variationType));
    if (engine::Node* indicator = indicator_.get())
        indicator->setActive(show);
}

}  // namespace teenpatti
