#include "games/rummy/flow/RummyStandInViews.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage.h"
#include "games/rummy/views/RummyTableChips.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/GameHeader.h"

namespace rummy {

namespace {
constexpr float kExitAlertSeconds = 10;
constexpr const char* kCloseExitAlert = "RummyCloseExitAlert";
}  // namespace

RummyStandInViews::RummyStandInViews(engine::Node& layer) {
    engine::Node& root = layer.addChild(kRoot);
    using shell::WidgetBuilder;
    engine::Node& alert = root.addChild("ExitAlert");
    exitAlertText_ = &WidgetBuilder::text(alert, "Message", {0, 40}, {600, 60}, 24);
    engine::Button& yes = WidgetBuilder::button(alert, "Yes", {-90, -40}, {150, 56}, "Yes");
    engine::Button& no =
        WidgetBuilder::button(alert, "No", {90, -40}, {150, 56}, "No", WidgetBuilder::kSecondaryButtonColor);
    yes.clicked.connect([this] {
        if (auto* a = exitAlert_.get())
            a->setActive(false);
        if (onExitAlertYes)
            onExitAlertYes(alertType_);
    });
    no.clicked.connect([this] {
        if (auto* a = exitAlert_.get())
            a->setActive(false);
    });
    alert.setActive(false);
    exitAlert_ = &alert;

    engine::Node& chips = root.addChild("ChipBox");
    chipBoxText_ = &WidgetBuilder::text(chips, "mainChipCount", {-420, 320}, {200, 36}, 22);
    chips.setActive(false);
    chipBox_ = &chips;
}

void RummyStandInViews::showExitAlert(int alertType) {
    engine::Node* alert = exitAlert_.get();
    if (!alert)
        return;
    alertType_ = alertType;
    if (auto* t = exitAlertText_.get())
        t->setText(alertType == 2 ? "Leave the tournament for the lobby?"
                                  : "Leave the tournament for a new table?");
    alert->setActive(true);
    engine::Ref<engine::Node> ref(alert);
    alert->engine().scheduler().cancel(*alert, kCloseExitAlert);
    alert->engine().scheduler().invoke(*alert, kCloseExitAlert, kExitAlertSeconds, [ref] {
        if (auto* a = ref.get())
            a->setActive(false);
    });
}

void RummyStandInViews::showChipBox(const std::optional<std::string>& text) {
    if (auto* c = chipBox_.get())
        c->setActive(true);
    if (text)
        if (auto* t = chipBoxText_.get())
            t->setText(*text);
}

void RummyStandInViews::clearTableChips() {
    if (RummyTableChips* chips = tableChips.get())
        chips->clearTableChips();
}

void RummyStandInViews::collectAllChips(int chair, int64_t chipsWon) {
    if (RummyTableChips* chips = tableChips.get())
        chips->collectAllChips(chair, chipsWon);
}

void RummyStandInViews::showLeaverChips(const std::string&, int32_t, int64_t chips) {
    if (RummyTableChips* table = tableChips.get())
        table->updateDroppedChipOnReconnection(chips);
}

void RummyStandInViews::showResultWindowButton(bool show) {
    if (table::GameHeader* header = table::GameHeader::Instance())
        header->showResultWindowButton(show);
}

void RummyStandInViews::showResult(const RummyMessage::ScoreWindow& scoreWindow) {
    if (showResultWindow)
        showResultWindow(scoreWindow);
}

void RummyStandInViews::hideResult() {
    if (hideResultWindow)
        hideResultWindow();
}

void RummyStandInViews::showDeclareTimer(int64_t, int64_t, Done) {
    declareShowing_ = true;
}

}  // namespace rummy
