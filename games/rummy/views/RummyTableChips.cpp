/*
 * Takes the chips of a game from the chairs to the pot and on to the winner. createChip shows a
 * loss at a chair and may send it on; collectAllChips brings the shown stacks to the centre, and
 * gather sends the total from there to the winner's seat. Each later step starts from the arrival
 * callback of the flight before it, so a flight that is stopped or replaced ends its chain there.
 * resetView and clearTableChips tidy the table after such a cut.
 */
#include "games/rummy/views/RummyTableChips.h"

#include "engine/AmountMath.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummySingleChipStack.h"
#include "shell/media/AudioPlayer.h"

namespace rummy {

namespace {
void play(const char* clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}
}  // namespace

RummyTableChips& RummyTableChips::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    RummyTableChips& chips = root.addComponent<RummyTableChips>();
    for (int chair = 0; chair < kChairs; ++chair)
        chips.players_[static_cast<std::size_t>(chair)] =
            &RummySingleChipStack::create(root, "PlayerChipStack" + std::to_string(chair), true);
    chips.dealer_ = &RummySingleChipStack::create(root, "DealerChipStack", false);
    chips.collecting_ = &RummySingleChipStack::create(root, "CollectingChipStack", false);
    return chips;
}

// Null for a chair outside 0 to 4, so callers can pass a chair number on unchecked and test the
// result.
RummySingleChipStack* RummyTableChips::playerStack(int chair) const {
    return chair >= 0 && chair < kChairs ? players_[static_cast<std::size_t>(chair)].get() : nullptr;
}

void RummyTableChips::createChip(int64_t score, int64_t chips, int chair, bool moveToDealer,
                                 std::function<void()> done) {
    RummySingleChipStack* stack = playerStack(chair);
    if (!stack) {
        if (done)
            done();
        return;
    }
    const engine::Vec2 at = PLAYER_CHIP_POS[static_cast<std::size_t>(chair)];
    stack->createChips(3, chips, score, at.x, at.y, false);
    play(shell::AudioPlayer::CHIPS_OUT_OF_PLAYER);
    const int playing = playingPlayers ? playingPlayers() : 0;
    // When nothing flies, done runs at once; otherwise it runs at the landing, and not at all if
    // the flight is stopped first. An unset playingPlayers counts as 0 players, so nothing flies.
    if (moveToDealer && !RummyGameData::Instance().everyOneDeclaring && playing > 1)
        moveMyChipsToDealer(chair, std::move(done), MOVE_TO_DEALER_DELAY);
    else if (done)
        done();
}

void RummyTableChips::moveMyChipsToDealer(int chair, std::function<void()> done, float startDelay) {
    RummySingleChipStack* stack = playerStack(chair);
    if (!stack || !stack->isShown()) {
        if (done)
            done();
        return;
    }
    // Read at the start, and the landing adds this amount. A hidden pot holds 0, so losses of 200
    // and 300 bring it to 200 and then 500.
    const int64_t amount = stack->currChipCount();
    engine::Ref<RummyTableChips> self(this);
    stack->moveChipsTo(
        startDelay, DEALER_CHIP_POS.x, DEALER_CHIP_POS.y,
        [self, amount, done = std::move(done)] {
            if (RummyTableChips* table = self.get())
                if (RummySingleChipStack* pot = table->dealer_.get())
                    pot->createChips(3, engine::AmountMath::add(pot->currChipCount(), amount), 0,
                                     DEALER_CHIP_POS.x, DEALER_CHIP_POS.y, true);
            if (done)
                done();
        },
        false);
}

// Has to run while the leaver still counts as playing; after that the chips stay at the chair and
// done runs at once.
void RummyTableChips::moveLeaverChipsToDealer(int chair, std::function<void()> done) {
    const bool playing = chairPlaying && chairPlaying(chair);
    if (playing && playingPlayers && playingPlayers() >= 2)
        moveMyChipsToDealer(chair, std::move(done), 0);
    else if (done)
        done();
}

void RummyTableChips::collectAllChips(int winnerChair, int64_t totalChips) {
    RummySingleChipStack* pot = dealer_.get();
    RummySingleChipStack* collecting = collecting_.get();
    if (!pot || !collecting)
        return;
    const bool potShown = pot->isShown();
    if (RummyGameData::isBetsRummy() && RummyGameData::isMaxBets() && !potShown)
        return;
    // Zeroes the label so that it counts up from 0 to the total. createChips then asks for no
    // images, so just the amount stands at the centre until gather adds the chips.
    collecting->setChipCount(0, false);
    collecting->createChips(0, totalChips, 0, CENTER_CHIP_POS.x, CENTER_CHIP_POS.y, true);
    engine::Ref<RummyTableChips> self(this);
    auto gathering = [self, winnerChair, totalChips] {
        if (RummyTableChips* table = self.get())
            table->gather(winnerChair, totalChips);
    };
    // With a pot shown, only its landing gathers. Without one, each shown chair stack does, so two
    // stacks call gather twice; the second call replaces the collecting stack's waiting flight,
    // and the winner is paid once.
    if (potShown)
        pot->moveChipsTo(0, CENTER_CHIP_POS.x, CENTER_CHIP_POS.y, gathering, false);
    for (auto& ref : players_)
        if (RummySingleChipStack* stack = ref.get(); stack && stack->isShown())
            stack->moveChipsTo(0, CENTER_CHIP_POS.x, CENTER_CHIP_POS.y,
                               potShown ? std::function<void()>() : std::function<void()>(gathering), false);
}

void RummyTableChips::gather(int winnerChair, int64_t totalChips) {
    RummySingleChipStack* collecting = collecting_.get();
    if (!collecting)
        return;
    play(shell::AudioPlayer::CHIPS_STACK_COLLIDE);
    collecting->setNumberOfChips(static_cast<int>(RummySingleChipStack::CHIP_IMAGES));
    collecting->animateChips();
    const engine::Vec2 to = chairPosition ? chairPosition(winnerChair) : CENTER_CHIP_POS;
    engine::Ref<RummyTableChips> self(this);
    collecting->moveChipsTo(
        COLLECT_DELAY, to.x, to.y,
        [self, winnerChair, totalChips] {
            play(shell::AudioPlayer::CHIPS_COLLECTION);
            if (RummyTableChips* table = self.get(); table && table->addToBalance)
                table->addToBalance(winnerChair, totalChips);
        },
        true);
}

void RummyTableChips::updateDroppedChipOnReconnection(int64_t droppedChips) {
    RummySingleChipStack* pot = dealer_.get();
    if (!pot)
        return;
    // A shown pot grows without counting, 300 and 200 becoming 500; a hidden one holds 0 and
    // starts with the dropped chips.
    if (pot->isShown())
        pot->appendChipCount(droppedChips);
    else
        pot->createChips(3, droppedChips, 0, DEALER_CHIP_POS.x, DEALER_CHIP_POS.y, true);
}

void RummyTableChips::resetView() {
    // Checked first, since chair stacks may still be flying to the centre during a collection, and
    // the next case would send them to the pot.
    if (RummySingleChipStack* collecting = collecting_.get(); collecting && collecting->isShown()) {
        clearTableChips();
        return;
    }
    bool chairShown = false;
    for (const auto& ref : players_)
        chairShown = chairShown || (ref && ref->isShown());
    if (chairShown) {
        // Hidden chairs return from the call at once. A flight already running starts anew from
        // where it stands, and the done it carried is not called.
        for (int chair = 0; chair < kChairs; ++chair)
            moveMyChipsToDealer(chair, nullptr, 0);
        return;
    }
    const RummySingleChipStack* pot = dealer_.get();
    // On its way to the centre the pot goes down from y 210 towards 100 in whole units, so from
    // 209 on it is below the 209.9 tested here.
    if (!pot || !pot->isShown() || pot->position().y < DEALER_CHIP_POS.y - 0.1f)
        clearTableChips();
}

void RummyTableChips::clearTableChips() {
    for (auto& ref : players_)
        if (RummySingleChipStack* stack = ref.get()) {
            // Killed before hiding, as a flight left running would still land and add its amount
            // to the pot or to the winner's balance.
            stack->killMoveAnimation();
            stack->hide();
        }
    for (RummySingleChipStack* stack : {dealer_.get(), collecting_.get()})
        if (stack) {
            stack->killMoveAnimation();
            stack->hide();
        }
}

}  // namespace rummy
