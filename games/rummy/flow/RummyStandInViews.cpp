/*
 * Builds the rummy table's smaller views and passes the table's calls on to them. The constructor
 * puts the exit alert and chip box under a root node of its own and the other views directly on
 * the layer. Each call looks its view up again and skips it if it is gone, so callers need no
 * checks. The table chips, the result window and the exits come from outside through public
 * members, which may be empty. Delayed steps go through the engine's scheduler under a node and a
 * name, so a repeated call can cancel the earlier step.
 */
#include "games/rummy/flow/RummyStandInViews.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/views/DRChipContainer.h"
#include "games/rummy/views/DealsRummy.h"
#include "games/rummy/views/DealsRummyBottomBar.h"
#include "games/rummy/views/DealsRummyTournamentLostPopup.h"
#include "games/rummy/views/DealsRummyTournamentResultPopup.h"
#include "games/rummy/views/RummyDeclareTimer.h"
#include "games/rummy/views/RummyObjectiveController.h"
#include "games/rummy/views/RummyTableChips.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "table/widgets/GameHeader.h"

namespace rummy {

namespace {
constexpr float kExitAlertSeconds = 10;
// The name ties a delayed call to its cancel, so both must use the same constant.
constexpr const char* kCloseExitAlert = "RummyCloseExitAlert";
constexpr float kTournamentPopupSeconds = 10;
// The prize's chips fly after 1.6 s and land in the chip box a second later.
constexpr float kPrizeSoundSeconds = 1.6f, kPrizeLandSeconds = 2.6f;
constexpr const char* kPrizeSound = "RummyPrizeSound";
constexpr const char* kPrizeLand = "RummyPrizeLand";
}  // namespace

// The button and help handlers capture this and read the callbacks only when they fire, so the
// callbacks can be set after construction, but this object must live as long as the handlers can
// fire.
RummyStandInViews::RummyStandInViews(engine::Node& layer) {
    engine::Node& root = layer.addChild(kRoot);
    root_ = &root;
    using shell::WidgetBuilder;
    engine::Node& alert = root.addChild("ExitAlert");
    exitAlertText_ = &WidgetBuilder::text(alert, "Message", {0, 40}, {600, 60}, 24);
    engine::Button& yes = WidgetBuilder::button(alert, "Yes", {-90, -40}, {150, 56}, "Yes");
    engine::Button& no =
        WidgetBuilder::button(alert, "No", {90, -40}, {150, 56}, "No", WidgetBuilder::kSecondaryButtonColor);
    // The alert is hidden before the callback runs, so a callback that shows the alert again is
    // not undone. alertType_ is the type given to the latest showExitAlert.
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

    // The header is looked up at the click, so it need not exist when the box is built.
    chipBox_ = &DRChipContainer::create(root, [] {
        if (table::GameHeader* header = table::GameHeader::Instance())
            header->onBuyBtnClick();
    });

    dealsRummy_ = &DealsRummy::create(layer);
    declareTimer_ = &RummyDeclareTimer::create(layer);
    bottomBar_ = &DealsRummyBottomBar::create(layer);
    RummyObjectiveController& objective = RummyObjectiveController::create(layer);
    objective.onHelp = [this] {
        if (onObjectiveHelp)
            onObjectiveHelp();
    };
    objective_ = &objective;
}

void RummyStandInViews::showObjective(bool show) {
    if (RummyObjectiveController* o = objective_.get())
        o->setShown(show);
}

void RummyStandInViews::setObjective(int32_t handScore, bool firstSeq, bool secondSeq) {
    if (RummyObjectiveController* o = objective_.get())
        o->setData(handScore, firstSeq, secondSeq);
}

void RummyStandInViews::clearObjective() {
    if (RummyObjectiveController* o = objective_.get())
        o->clearData();
}

void RummyStandInViews::expandObjective() {
    if (RummyObjectiveController* o = objective_.get())
        o->ArrowBtnExpand();
}

// Only the bottom bar needs the length of the pause; the deals view is put in its final position
// however long the app was away.
void RummyStandInViews::onAppResume(int64_t pauseTimeMs) {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->setFinalPosition();
    if (DealsRummyBottomBar* bar = bottomBar_.get())
        bar->onAppResume(pauseTimeMs);
}

void RummyStandInViews::showDealInfo(const RummyMessage::DealInfo& dealInfo, bool animate) {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->setData(dealInfo, animate);
}

void RummyStandInViews::hideDealsView() {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->hideDealsView();
}

void RummyStandInViews::hideDealsStakeView() {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->hideStakeView();
}

void RummyStandInViews::showDealsBottomBar(bool show, int64_t minBuyin, int64_t timeMs) {
    if (DealsRummyBottomBar* bar = bottomBar_.get())
        bar->setData(show, minBuyin, timeMs);
}

// Without popup layer 1 nothing happens, and a win's chips are not reported as landed either. A
// loss shows the rank only and schedules no prize steps.
void RummyStandInViews::showTournamentResult(const RummyMessage::TrnPlayerDet& record, bool won) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    if (!layer)
        return;
    // Each popup gets its own copy, so changing onExitToLobby later does not affect a popup
    // already open.
    const std::function<void()> exit = onExitToLobby;
    if (!won) {
        auto& popup = DealsRummyTournamentLostPopup::on(*layer);
        popup.onExitToLobby = exit;
        popup.setData(record.rank, shell::GameConstants::QZ_GAME_SCENE);
        popup.showPopup(kTournamentPopupSeconds);
        return;
    }
    auto& popup = DealsRummyTournamentResultPopup::on(*layer);
    popup.onExitToLobby = exit;
    popup.setData(record, shell::GameConstants::QZ_GAME_SCENE);
    popup.showPopup(kTournamentPopupSeconds);
    // The chips land on the table's chip box, not on the popup, which may close first.
    engine::Node* root = root_.get();
    if (!root)
        return;
    engine::Scheduler& scheduler = root->engine().scheduler();
    // A second win within 2.6 s replaces the steps still waiting, so the earlier prize is not
    // reported on top of the new one.
    scheduler.cancel(*root, kPrizeSound);
    scheduler.cancel(*root, kPrizeLand);
    scheduler.invoke(*root, kPrizeSound, kPrizeSoundSeconds, [] {
        if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
            audio->playSound(shell::AudioPlayer::CHIPS_COLLECTION, 0);
    });
    // record is a reference that may be gone when the chips land, so only the amount is captured.
    // The landing callback is likewise copied now, so one set after this point is not called for
    // this prize.
    const int64_t chipsWon = record.chipsWon;
    scheduler.invoke(*root, kPrizeLand, kPrizeLandSeconds, [landed = onTournamentChipsLanded, chipsWon] {
        if (landed)
            landed(chipsWon);
    });
}

// Type 2 asks about leaving for the lobby, and any other value asks about a new table. The type is
// kept because the Yes button hands it to onExitAlertYes.
void RummyStandInViews::showExitAlert(int alertType) {
    engine::Node* alert = exitAlert_.get();
    if (!alert)
        return;
    alertType_ = alertType;
    if (auto* t = exitAlertText_.get())
        t->setText(alertType == 2 ? "Leave the tournament for the lobby?"
                                  : "Leave the tournament for a new table?");
    alert->setActive(true);
    // The alert may be destroyed during the wait, so the delayed call holds a reference it can
    // test instead of the bare pointer.
    engine::Ref<engine::Node> ref(alert);
    // Yes and No hide the alert but leave its countdown running. Cancelling it here gives a
    // reopened alert its full time: shown at 0 s and again at 7 s, it closes at 17 s, not at 10 s.
    alert->engine().scheduler().cancel(*alert, kCloseExitAlert);
    alert->engine().scheduler().invoke(*alert, kCloseExitAlert, kExitAlertSeconds, [ref] {
        if (auto* a = ref.get())
            a->setActive(false);
    });
}

// chipBoxHome can move the box off root_ to another parent. The parent test then fails, so later
// calls only show the box where it is.
void RummyStandInViews::showChipBox(const std::optional<std::string>& text) {
    DRChipContainer* box = chipBox_.get();
    if (!box)
        return;
    // A rejoined table learns that it is a deals table from its record, after the scene started.
    if (chipBoxHome && box->node().parent() == root_.get())
        chipBoxHome(box->node());
    box->show(text);
}

// tableChips is not created here, so until it is set from outside the chip calls have no effect,
// apart from the completion in moveLeaverChips.
void RummyStandInViews::clearTableChips() {
    if (RummyTableChips* chips = tableChips.get())
        chips->clearTableChips();
}

void RummyStandInViews::collectAllChips(int chair, int64_t chipsWon) {
    if (RummyTableChips* chips = tableChips.get())
        chips->collectAllChips(chair, chipsWon);
}

// Only the amount is passed on; the other two arguments are not used by this view.
void RummyStandInViews::showLeaverChips(const std::string&, int32_t, int64_t chips) {
    if (RummyTableChips* table = tableChips.get())
        table->updateDroppedChipOnReconnection(chips);
}

// With no table chips there is no move to wait for, so done runs at once and a caller waiting on
// it can carry on.
void RummyStandInViews::moveLeaverChips(int chair, Done done) {
    if (RummyTableChips* table = tableChips.get())
        table->moveLeaverChipsToDealer(chair, std::move(done));
    else
        run(done);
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

// Both times are in seconds, unlike the bottom bar's, which are in milliseconds. done is handed to
// the timer and is not called from here.
void RummyStandInViews::showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) {
    if (RummyDeclareTimer* timer = declareTimer_.get())
        timer->showDeclareTimer(totalSeconds, secondsLeft, std::move(done));
}

void RummyStandInViews::stopDeclareTimer() {
    if (RummyDeclareTimer* timer = declareTimer_.get())
        timer->setActivateDeclareTime(false);
}

// A timer that no longer exists counts as not showing.
bool RummyStandInViews::isDeclareTimerShowing() const {
    const RummyDeclareTimer* timer = declareTimer_.get();
    return timer && timer->isShowing();
}

}  // namespace rummy
