/*
 * Passes the table flow's calls on to the views that draw them. Four views are built under the
 * table's layer in the constructor; the countdown bar and the popups stand on the shared popup
 * layers instead, and the table chips and the callbacks are assigned from outside. A call whose
 * view or callback is absent does nothing, except that moveLeaverChips still runs its completion.
 * What the player does travels back through the public callbacks, so the owner has to assign them
 * before the matching popup opens.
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
// Shared by the lost popup and the result popup.
constexpr float kTournamentPopupSeconds = 10;
}  // namespace

// Leaves the countdown bar out: bottomBar_ stays empty until makeDealsBottomBar runs.
RummyTableExtras::RummyTableExtras(engine::Node& layer) {
    // The header is looked up at the tap, not here, so the chip box can be built before a header
    // exists.
    chipBox_ = &DRChipContainer::create(layer, [] {
        if (table::GameHeader* header = table::GameHeader::Instance())
            header->onBuyBtnClick();
    });
    dealsRummy_ = &DealsRummy::create(layer);
    declareTimer_ = &RummyDeclareTimer::create(layer);
    RummyObjectiveController& objective = RummyObjectiveController::create(layer);
    // onObjectiveHelp is read when help is pressed, so the owner may assign or replace it after
    // construction.
    objective.onHelp = [this] {
        if (onObjectiveHelp)
            onObjectiveHelp();
    };
    objective_ = &objective;
}

RummyTableExtras::~RummyTableExtras() {
    // The bar stands on the popup canvas, which outlives the table.
    if (DealsRummyBottomBar* bar = bottomBar_.get())
        bar->node().destroy();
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

// Only the countdown needs the length of the pause; the deal view just goes to its final position.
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

void RummyTableExtras::makeDealsBottomBar(bool late) {
    // On the top popup layer the countdown reads over the result window; made with the table,
    // the notices the table opens there later stay over it.
    if (bottomBar_.get())
        return;
    // Without a popup layer nothing is stored, so a later call can still make the bar.
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    if (!layers || !layers->layer3())
        return;
    DealsRummyBottomBar& bar = DealsRummyBottomBar::create(*layers->layer3());
    if (late)
        bar.node().setSiblingIndex(0);
    // This reference stops a second bar from being made and lets the destructor find the one to
    // destroy.
    bottomBar_ = &bar;
}

// Values sent before makeDealsBottomBar has made the bar are dropped, not kept for it.
void RummyTableExtras::showDealsBottomBar(bool show, int64_t minBuyin, int64_t timeMs) {
    if (DealsRummyBottomBar* bar = bottomBar_.get())
        bar->setData(show, minBuyin, timeMs);
}

void RummyTableExtras::showTournamentResult(const RummyMessage::TrnPlayerDet& record, bool won) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    if (!layer)
        return;
    // The popup gets a copy of the callback as it is now; assigning onExitToLobby later does not
    // change a popup already set up.
    const std::function<void()> exit = onExitToLobby;
    if (!won) {
        auto& popup = DealsRummyTournamentLostPopup::on(*layer);
        popup.onExitToLobby = exit;
        // A loser's popup needs only the rank, while the winner's takes the whole record.
        popup.setData(record.rank, shell::GameConstants::QZ_GAME_SCENE);
        popup.showPopup(kTournamentPopupSeconds);
        return;
    }
    auto& popup = DealsRummyTournamentResultPopup::on(*layer);
    popup.onExitToLobby = exit;
    popup.setData(record, shell::GameConstants::QZ_GAME_SCENE);
    popup.showPopup(kTournamentPopupSeconds);
    // The chips land in the table's chip box.
    popup.onChipsLanded = onTournamentChipsLanded;
}

void RummyTableExtras::showExitAlert(int alertType) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    if (!layer)
        return;
    DealsRummyExitAlertPopup& alert = DealsRummyExitAlertPopup::on(*layer);
    alert.onYes = onExitAlertYes;
    alert.setAlertType(alertType);
    alert.showPopup(kExitAlertSeconds);
}

// The text goes to the box unchanged, even when it holds no value. The move into the header comes
// before the box shows, so the box first appears in its new place.
void RummyTableExtras::showChipBox(const std::optional<std::string>& text) {
    DRChipContainer* box = chipBox_.get();
    if (!box)
        return;
    // A rejoined table learns that it is a deals table from its record, after the scene started.
    if (chipBoxHome && !chipBoxInHeader_) {
        // Set only when chipBoxHome exists: a show that comes before the callback is assigned
        // leaves the move to a later show.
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

// The name and the points are not used here. The pot takes the chips at once, with no flight, as
// for a drop seen after a reconnection.
void RummyTableExtras::showLeaverChips(const std::string&, int32_t, int64_t chips) {
    if (RummyTableChips* table = tableChips.get())
        table->updateDroppedChipOnReconnection(chips);
}

// The completion must run on both paths, because the caller may be waiting for it. It is moved
// only in the branch with a chips view, so the other branch still holds it intact; run also
// accepts an empty one.
void RummyTableExtras::moveLeaverChips(int chair, Done done) {
    if (RummyTableChips* table = tableChips.get())
        table->moveLeaverChipsToDealer(chair, std::move(done));
    else
        run(done);
}

// The header is asked for on each call and not stored, so no reference to an old one is kept.
void RummyTableExtras::showResultWindowButton(bool show) {
    if (table::GameHeader* header = table::GameHeader::Instance())
        header->showResultWindowButton(show);
}

void RummyTableExtras::showResult(const RummyMessage::ScoreWindow& scoreWindow) {
    if (showResultWindow)
        showResultWindow(scoreWindow);
}

void RummyTableExtras::hideResult() {
    if (hideResultWindow)
        hideResultWindow();
}

// The completion is moved into the declare bar and no copy stays here, so what becomes of it after
// stopDeclareTimer is up to the bar.
void RummyTableExtras::showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) {
    if (RummyDeclareTimer* timer = declareTimer_.get())
        timer->showDeclareTimer(totalSeconds, secondsLeft, std::move(done));
}

void RummyTableExtras::stopDeclareTimer() {
    if (RummyDeclareTimer* timer = declareTimer_.get())
        timer->setActivateDeclareTime(false);
}

// No bar counts as not showing.
bool RummyTableExtras::isDeclareTimerShowing() const {
    const RummyDeclareTimer* timer = declareTimer_.get();
    return timer && timer->isShowing();
}

}  // namespace rummy
