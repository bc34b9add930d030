/*
 * Hands the flow's calls on to the deals views, the declare bar, the objective panel and the chips
 * on the table. The views it builds are held by references checked on each call, so a call for a
 * view that is gone does nothing. Callbacks are read at different times: the help button looks up
 * onObjectiveHelp when pressed, while the end popups and the exit alert get a copy when they are
 * shown. A won tournament also starts two timers, one for the prize's sound and one to report its
 * chips.
 */
#include "games/rummy/views/RummyTableExtras.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/views/DRChipContainer.h"
#include "games/rummy/views/DealsRummy.h"
#include "games/rummy/views/DealsRummyBottomBar.h"
#include "games/rummy/views/DealsRummyExitAlertPopup.h"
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
constexpr float kTournamentPopupSeconds = 10;
// The prize's chips fly after 1.6 s and land in the chip box a second later.
constexpr float kPrizeSoundSeconds = 1.6f, kPrizeLandSeconds = 2.6f;
// Separate keys let each of the two timers be scheduled and cancelled by itself.
constexpr const char* kPrizeSound = "RummyPrizeSound";
constexpr const char* kPrizeLand = "RummyPrizeLand";
}  // namespace

RummyTableExtras::RummyTableExtras(engine::Node& layer) {
    chipBox_ = &DRChipContainer::create(layer, [] {
        // Looked up at the press, so the box can be built before the header.
        if (table::GameHeader* header = table::GameHeader::Instance())
            header->onBuyBtnClick();
    });
    dealsRummy_ = &DealsRummy::create(layer);
    declareTimer_ = &RummyDeclareTimer::create(layer);
    bottomBar_ = &DealsRummyBottomBar::create(layer);
    RummyObjectiveController& objective = RummyObjectiveController::create(layer);
    // Captures this, so this object has to outlive the panel's button. onObjectiveHelp is read at
    // the press and may be set after construction.
    objective.onHelp = [this] {
        if (onObjectiveHelp)
            onObjectiveHelp();
    };
    objective_ = &objective;
}

void RummyTableExtras::showObjective(bool show) {
    if (RummyObjectiveController* o = objective_.get())
        o->setShown(show);
}

void RummyTableExtras::setObjective(int32_t handScore, bool firstSeq, bool secondSeq) {
    if (RummyObjectiveController* o = objective_.get())
        o->setData(handScore, firstSeq, secondSeq);
}

void RummyTableExtras::clearObjective() {
    if (RummyObjectiveController* o = objective_.get())
        o->clearData();
}

void RummyTableExtras::expandObjective() {
    if (RummyObjectiveController* o = objective_.get())
        o->ArrowBtnExpand();
}

void RummyTableExtras::onAppResume(int64_t pauseTimeMs) {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->setFinalPosition();
    if (DealsRummyBottomBar* bar = bottomBar_.get())
        bar->onAppResume(pauseTimeMs);
}

void RummyTableExtras::showDealInfo(const RummyMessage::DealInfo& dealInfo, bool animate) {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->setData(dealInfo, animate);
}

void RummyTableExtras::hideDealsView() {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->hideDealsView();
}

void RummyTableExtras::hideDealsStakeView() {
    if (DealsRummy* deals = dealsRummy_.get())
        deals->hideStakeView();
}

// The time is in milliseconds here, unlike the seconds that showDeclareTimer takes.
void RummyTableExtras::showDealsBottomBar(bool show, int64_t minBuyin, int64_t timeMs) {
    if (DealsRummyBottomBar* bar = bottomBar_.get())
        bar->setData(show, minBuyin, timeMs);
}

void RummyTableExtras::showTournamentResult(const RummyMessage::TrnPlayerDet& record, bool won) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    // Without the layer the whole call ends, so a won prize starts no timers either.
    if (!layer)
        return;
    // Copied now, so onExitToLobby has to be set before this call; a later change does not reach a
    // popup already shown.
    const std::function<void()> exit = onExitToLobby;
    if (!won) {
        auto& popup = DealsRummyTournamentLostPopup::on(*layer);
        popup.onExitToLobby = exit;
        popup.setData(record.rank, shell::GameConstants::QZ_GAME_SCENE);
        popup.showPopup(kTournamentPopupSeconds);
        // A lost tournament ends here, before the prize timers; of the record it needs just the
        // rank.
        return;
    }
    auto& popup = DealsRummyTournamentResultPopup::on(*layer);
    popup.onExitToLobby = exit;
    popup.setData(record, shell::GameConstants::QZ_GAME_SCENE);
    popup.showPopup(kTournamentPopupSeconds);
    // The chips land on the table's chip box, not on the popup, which may close first.
    // On the deals view, which lives as long as the table.
    DealsRummy* deals = dealsRummy_.get();
    engine::Node* root = deals ? &deals->node() : nullptr;
    if (!root)
        return;
    engine::Scheduler& scheduler = root->engine().scheduler();
    // A second result within 2.6 s would otherwise leave the first one's timers running and have
    // its chips reported as well.
    scheduler.cancel(*root, kPrizeSound);
    scheduler.cancel(*root, kPrizeLand);
    scheduler.invoke(*root, kPrizeSound, kPrizeSoundSeconds, [] {
        if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
            audio->playSound(shell::AudioPlayer::CHIPS_COLLECTION, 0);
    });
    // The record is a reference that may be gone when the timer fires, so the amount is copied.
    // The callback is copied too, so the timer does not need this object.
    const int64_t chipsWon = record.chipsWon;
    scheduler.invoke(*root, kPrizeLand, kPrizeLandSeconds, [landed = onTournamentChipsLanded, chipsWon] {
        if (landed)
            landed(chipsWon);
    });
}

void RummyTableExtras::showExitAlert(int alertType) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    if (!layer)
        return;
    DealsRummyExitAlertPopup& alert = DealsRummyExitAlertPopup::on(*layer);
    // The alert gets the callback and the type before it opens; a later change of onExitAlertYes
    // reaches it at the next call.
    alert.onYes = onExitAlertYes;
    alert.setAlertType(alertType);
    alert.showPopup(kExitAlertSeconds);
}

void RummyTableExtras::showChipBox(const std::optional<std::string>& text) {
    DRChipContainer* box = chipBox_.get();
    if (!box)
        return;
    // A rejoined table learns that it is a deals table from its record, after the scene started.
    if (chipBoxHome && !chipBoxInHeader_) {
        // Set before the call, so a showChipBox from inside chipBoxHome does not move the box
        // again. While chipBoxHome is unset the flag stays false, and a later call can still move
        // it.
        chipBoxInHeader_ = true;
        chipBoxHome(box->node());
    }
    box->show(text);
}

void RummyTableExtras::clearTableChips() {
    if (RummyTableChips* chips = tableChips.get())
        chips->clearTableChips();
}

void RummyTableExtras::collectAllChips(int chair, int64_t chipsWon) {
    if (RummyTableChips* chips = tableChips.get())
        chips->collectAllChips(chair, chipsWon);
}

// Adds the chips to the pot without a flight; the name and the points are not used.
void RummyTableExtras::showLeaverChips(const std::string&, int32_t, int64_t chips) {
    if (RummyTableChips* table = tableChips.get())
        table->updateDroppedChipOnReconnection(chips);
}

// Without the table's chips done still runs, so a flow waiting for it goes on.
void RummyTableExtras::moveLeaverChips(int chair, Done done) {
    if (RummyTableChips* table = tableChips.get())
        table->moveLeaverChipsToDealer(chair, std::move(done));
    else
        run(done);
}

void RummyTableExtras::showResultWindowButton(bool show) {
    if (table::GameHeader* header = table::GameHeader::Instance())
        header->showResultWindowButton(show);
}

// The score window is passed by reference; a handler that needs it after the call has to copy it.
void RummyTableExtras::showResult(const RummyMessage::ScoreWindow& scoreWindow) {
    if (showResultWindow)
        showResultWindow(scoreWindow);
}

void RummyTableExtras::hideResult() {
    if (hideResultWindow)
        hideResultWindow();
}

// Unlike in moveLeaverChips, done is not called when the view is gone.
void RummyTableExtras::showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) {
    if (RummyDeclareTimer* timer = declareTimer_.get())
        timer->showDeclareTimer(totalSeconds, secondsLeft, std::move(done));
}

void RummyTableExtras::stopDeclareTimer() {
    if (RummyDeclareTimer* timer = declareTimer_.get())
        timer->setActivateDeclareTime(false);
}

// A bar that is gone counts as not showing.
bool RummyTableExtras::isDeclareTimerShowing() const {
    const RummyDeclareTimer* timer = declareTimer_.get();
    return timer && timer->isShowing();
}

}  // namespace rummy
