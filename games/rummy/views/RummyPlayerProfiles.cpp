/*
 * Runs the chairs around the rummy table: most calls take a chair number, look up its
 * `RummyPlayerView` through `view` and pass the work on, and a chair without a view is skipped.
 * What the chairs share is kept here: one card view that flies for picks and discards, and one
 * canvas group that fades all the seats together. Flights are tweens on the card's node and fades
 * are tweens on this node, so either can be stopped without the other. The table chips and the
 * shuffle indicator are handed in by setters, and the calls that use them cope with their absence.
 */
#include "games/rummy/views/RummyPlayerProfiles.h"

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyPlayerView.h"
#include "games/rummy/views/RummyTableChips.h"
#include "games/rummy/views/SeatShuffleIndicator.h"
#include "shell/media/AudioPlayer.h"
#include "shell/util/GamePlayUtils.h"
#include "table/widgets/CardView.h"

namespace rummy {

// The chairs and the flying card are built under the same root, so a chair's local position can be
// used directly as the start or end of a flight. The canvas group sits on that root and so covers
// them all.
RummyPlayerProfiles& RummyPlayerProfiles::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    RummyPlayerProfiles& profiles = root.addComponent<RummyPlayerProfiles>();
    profiles.canvasGroup_ = &root.addComponent<engine::CanvasGroup>();
    for (int chair = 0; chair < kChairs; ++chair) {
        RummyPlayerView& view = RummyPlayerView::create(root, chair);
        const engine::Vec2 p = PLAYER_POSITION[static_cast<std::size_t>(chair)];
        view.node().setLocalPosition({p.x, p.y, 0});
        profiles.views_[static_cast<std::size_t>(chair)] = &view;
    }
    // Drawn over the chairs: the one card view of the other players' picks and discards.
    table::CardView& flying = table::CardView::create(root, "PickedCard");
    flying.placeJokerMark(RummyGameData::JOKER_MARK_AT, RummyGameData::JOKER_MARK_SIZE);
    flying.node().setActive(false);
    profiles.pickedCard_ = &flying;
    return profiles;
}

// Shows another player's pick as a card flying from a deck to the chair. It is display only: an
// empty or unknown chair shows nothing, and no callback tells when the card has landed.
void RummyPlayerProfiles::pickACard(int chair, const std::string& card, bool isOpenCard) {
    RummyPlayerView* seat = view(chair);
    table::CardView* flying = pickedCard_.get();
    if (!seat || !seat->occupied() || !flying)
        return;
    const RummyGameData& data = RummyGameData::Instance();
    // There is one card view for all flights, so a flight still under way is stopped before the
    // card is set up again. Otherwise its last step would hide the card in the middle of the new
    // flight.
    engine().tweens().killTarget(&flying->node());
    flying->node().setActive(true);
    if (isOpenCard) {
        flying->changeCard(table::CardData(card, data.isJokerCard(card), true), table::CardCategory::OPENCARD,
                           false);
        flying->setPosition(data.openDeckPosition);
        flying->displayAsOpenCard(false);
    } else {
        // A card from the closed deck is passed without the joker test that an open one gets. It
        // starts `closedDeckHeight` above the deck's position, at the top of the stack rather than
        // its foot.
        flying->changeCard(table::CardData(card, false, false), table::CardCategory::OPENCARD, true);
        flying->setPosition(data.closedDeckPosition.x,
                            data.closedDeckPosition.y + static_cast<float>(data.closedDeckHeight));
        flying->displayAsClosedCard(false);
    }
    flying->setCategoricView();
    flying->deckPerspectiveAnim(true, true, false);
    const engine::Vec3 to = seat->node().localPosition();
    engine::TweenManager& tw = engine().tweens();
    engine::Ref<table::CardView> ref(flying);
    tw.sequence()
        .append(tw.moveLocal(flying->node(), to, FLIGHT_SECONDS).setSnapping(true))
        .appendInterval(0.05f)
        .appendCallback([ref] {
            if (table::CardView* c = ref.get())
                c->node().setActive(false);
        })
        .setTarget(&flying->node())
        .setGroup(kRummyTweenGroup);
}

// The reverse flight, from the chair to the pile. `done` may run before this method returns, when
// there is nothing to fly, or later at the end of the flight, so a caller must be ready for both.
void RummyPlayerProfiles::discardACard(int chair, const std::string& card, Done done) {
    RummyPlayerView* seat = view(chair);
    table::CardView* flying = pickedCard_.get();
    if (!seat || !seat->occupied() || !flying) {
        // Nothing to fly, but the pile still takes the card.
        if (done)
            done();
        return;
    }
    const RummyGameData& data = RummyGameData::Instance();
    engine::TweenManager& tw = engine().tweens();
    tw.killTarget(&flying->node());
    flying->node().setActive(true);
    flying->changeCard(table::CardData(card, data.isJokerCard(card), true), table::CardCategory::HANDCARD,
                       false);
    flying->setCategoricView();
    flying->displayAsOpenCard(false);
    const engine::Vec3 from = seat->node().localPosition();
    flying->setPosition(from.x, from.y);
    flying->deckPerspectiveAnim(true, false, false);
    engine::Ref<table::CardView> ref(flying);
    const engine::Vec2 pile = RummyHandCards::kPilePosition;
    tw.sequence()
        .appendInterval(0.05f)
        .appendCallback([ref] {
            if (table::CardView* c = ref.get())
                c->deckPerspectiveAnim(false, true, false);
        })
        .append(tw.moveLocal(flying->node(), {pile.x, pile.y, 0}, FLIGHT_SECONDS).setSnapping(true))
        .appendCallback([ref, done] {
            // The flying card is hidden before `done` runs, so it does not lie over the card that
            // the pile then shows. `done` runs even if the card view is gone by then.
            if (table::CardView* c = ref.get())
                c->node().setActive(false);
            if (done)
                done();
        })
        .setTarget(&flying->node())
        .setGroup(kRummyTweenGroup);
}

// The card is hidden here directly, since a stopped flight can't be relied on to reach its own
// hiding step. The tweens are touched only while this component is attached to a node, but the
// hiding is done either way.
void RummyPlayerProfiles::clearPickedCard() {
    if (table::CardView* flying = pickedCard_.get()) {
        if (attachedNode())
            engine().tweens().killTarget(&flying->node());
        flying->node().setActive(false);
    }
}

// The range check for the whole class: a chair below 0 or from `kChairs` up gives null, as does a
// view that no longer exists. Callers test for null instead of checking the number themselves.
RummyPlayerView* RummyPlayerProfiles::view(int chair) const {
    return chair >= 0 && chair < kChairs ? views_[static_cast<std::size_t>(chair)].get() : nullptr;
}

// Chair 0 is the player's own.
void RummyPlayerProfiles::showHintBubble(bool show) {
    if (RummyPlayerView* mine = view(0))
        show ? mine->showNUJSpeachBubble() : mine->hideNUJSpeachBubble();
}

void RummyPlayerProfiles::setPlayer(int chair, const RummyMessage::Player& player, int64_t balance,
                                    bool animate) {
    if (RummyPlayerView* v = view(chair)) {
        v->setPlayerData(chair, player.userID, player.loginID.value_or(""), balance, animate);
        v->showPicture(player);
    }
}

void RummyPlayerProfiles::showStake(int chair, int64_t stake, bool animate) {
    RummyPlayerView* v = view(chair);
    if (!v)
        return;
    // A raise flies to the pot; a stake told again (a turn, a resume) is only shown.
    if (animate)
        v->showHSChipStack(stake, true);
    else
        v->showStake(stake);
}

bool RummyPlayerProfiles::isHSArrowVisible(int chair) const {
    const RummyPlayerView* v = view(chair);
    return v && v->isHSArrowVisible();
}

bool RummyPlayerProfiles::isPlayingPlayer(int chair) const {
    const RummyPlayerView* v = view(chair);
    return v && v->isPlayingPlayer();
}

void RummyPlayerProfiles::showHSArrowOnResume(int chair) {
    if (RummyPlayerView* v = view(chair))
        v->showHSArrowOnResume();
}

// Finds the chair by player id and stops at the first match; false means that nobody seated here
// has that id. An id of 0 is refused, or it could match a chair whose own id is 0.
bool RummyPlayerProfiles::showChatText(int64_t playerId, const std::string& text) {
    for (int chair = 0; chair < kChairs; ++chair)
        if (RummyPlayerView* v = view(chair); v && playerId != 0 && v->playerId() == playerId) {
            v->showChatText(text);
            return true;
        }
    return false;
}

// `setPlayer` on the view takes the whole player, so the chair's present seat, id and name are
// read back and handed in again with the new balance. The occupied test keeps a late update from
// filling an empty chair.
void RummyPlayerProfiles::updateBalance(int chair, int64_t balance) {
    if (RummyPlayerView* v = view(chair); v && v->occupied())
        v->setPlayer(v->seatId(), v->playerId(), v->nameText() ? v->nameText()->text() : "", balance);
}

// A playing leaver's chips have gone to the pot by now: the table sends them before it clears
// the chair, so they are never counted twice.
void RummyPlayerProfiles::clearPlayer(int chair, bool animate) {
    if (RummyPlayerView* v = view(chair))
        v->clearPlayerData(animate);
}

void RummyPlayerProfiles::resetAll() {
    for (int chair = 0; chair < kChairs; ++chair)
        if (RummyPlayerView* v = view(chair)) {
            v->resetPlayer();
            v->showStake(0);
        }
}

void RummyPlayerProfiles::setRole(int chair, Role role) {
    if (RummyPlayerView* v = view(chair))
        v->setPlaying(role == Role::Playing);
}

// The other rings are stopped first, so at most one runs. A chair out of range therefore just ends
// the current turn's ring.
void RummyPlayerProfiles::startTurnRing(int chair, int64_t secondsLeft, int64_t totalSeconds) {
    stopAllTurnRings();
    if (RummyPlayerView* v = view(chair))
        v->startTurn(static_cast<float>(secondsLeft), static_cast<float>(totalSeconds), chair == 0);
}

void RummyPlayerProfiles::stopAllTurnRings() {
    for (int chair = 0; chair < kChairs; ++chair)
        if (RummyPlayerView* v = view(chair))
            v->stopTurn();
}

// The icon is taken from all chairs before one gets it, so there are not two dealers when the deal
// moves on.
void RummyPlayerProfiles::showDealer(int chair, bool animate) {
    for (int c = 0; c < kChairs; ++c)
        if (RummyPlayerView* v = view(c))
            v->showDealerIcon(false);
    if (RummyPlayerView* v = view(chair))
        v->showDealerIcon(true, animate);
}

void RummyPlayerProfiles::clearDealer() {
    for (int chair = 0; chair < kChairs; ++chair)
        if (RummyPlayerView* v = view(chair)) {
            v->showDealerIcon(false);
            v->hideHSChipStakes();
        }
}

void RummyPlayerProfiles::showDropped(int chair, int32_t points, int64_t chips, bool createChips) {
    if (chair == 0)
        setMyScore(points);
    if (RummyPlayerView* v = view(chair)) {
        // Read before the banner is shown, so that the chips are judged by what the chair was
        // before the drop, even if the banner changes its state.
        const bool wasPlaying = v->isPlayingPlayer();
        v->showPlayerBanner(points, static_cast<int32_t>(RummyGameData::GameResultTypes::PLAYER_DROP), true,
                            true);
        // `this->` is needed: the parameter `createChips` hides the method of the same name.
        this->createChips(chair, wasPlaying, points, chips, createChips);
        shell::GamePlayUtils::playSound(shell::AudioPlayer::DROP);
    }
}

void RummyPlayerProfiles::showWinner(int chair, bool isRecon) {
    if (RummyPlayerView* v = view(chair))
        v->showWinner(isRecon);
}

void RummyPlayerProfiles::showTournamentWinner(int chair, bool gold) {
    if (RummyPlayerView* v = view(chair)) {
        if (gold)
            v->showGoldWinner();
        else
            v->showSilverWinner();
    }
}

void RummyPlayerProfiles::stopDealsWinAnim() {
    for (int chair = 0; chair < kChairs; ++chair)
        if (RummyPlayerView* v = view(chair))
            v->stopDealsWinAnim();
}

void RummyPlayerProfiles::showState(int chair, int32_t points, int64_t chips, int32_t status, bool animate,
                                    bool createChips) {
    // Everyone declaring: the losers' chairs stay bright until the results.
    if (RummyPlayerView* v = view(chair)) {
        const bool wasPlaying = v->isPlayingPlayer();
        v->showPlayerBanner(points, status, !RummyGameData::Instance().everyOneDeclaring, animate);
        this->createChips(chair, wasPlaying, points, chips, createChips);
    }
}

// Sends a loser's chips to the table when all the conditions hold: a chair that was playing,
// points above 0 and the caller's wish. With 20 points and 200 chips the chair's stake goes to 0
// and the table gets a chip for 200; with 0 points the stake stays as it is. The stake is cleared
// first so that the chips are not shown in both places.
void RummyPlayerProfiles::createChips(int chair, bool wasPlaying, int32_t points, int64_t chips,
                                      bool createChips) {
    RummyTableChips* table = tableChips_.get();
    if (!table || points <= 0 || !createChips || !wasPlaying)
        return;
    if (RummyPlayerView* v = view(chair))
        v->showStake(0);
    table->createChip(points, chips, chair, true, nullptr);
}

void RummyPlayerProfiles::setTableChips(RummyTableChips& chips) {
    tableChips_ = &chips;
}

// A chair must be both occupied and playing to count, so someone seated but waiting is left out.
int RummyPlayerProfiles::playingPlayers() const {
    int n = 0;
    for (int chair = 0; chair < kChairs; ++chair)
        if (const RummyPlayerView* v = view(chair); v && v->occupied() && v->isPlayingPlayer())
            ++n;
    return n;
}

void RummyPlayerProfiles::setMyScore(int32_t score) {
    if (RummyPlayerView* v = view(0))
        v->setMyScore(score);
}

void RummyPlayerProfiles::setShuffleIndicator(SeatShuffleIndicator& indicator) {
    shuffleIndicator_ = &indicator;
}

// Spins the needle between two chairs while the seats fade out, re-seats through `done`, and fades
// the seats in again once the needle has finished. The chairs are given to the needle before its
// frames are tested or the spin starts.
void RummyPlayerProfiles::shuffle(int startChair, int endChair, Done done) {
    SeatShuffleIndicator* needle = shuffleIndicator_.get();
    if (needle)
        needle->setShuffleSeatData(startChair, endChair);
    // Nothing to spin: re-seat at once rather than leave the seats faded out.
    if (!needle || needle->animFrames().empty()) {
        if (done)
            done();
        return;
    }
    engine::Ref<RummyPlayerProfiles> self(this);
    needle->startShufflingAnimation([self] {
        if (RummyPlayerProfiles* seats = self.get())
            seats->fadeIn(0.25f, nullptr, 0.5f);
    });
    // The seats stay for 1 s and fade for 0.5 s, so `done` runs about 1.5 s after the start, when
    // the seats can no longer be seen changing places.
    fadeOut(1, std::move(done), 0.5f);
}

void RummyPlayerProfiles::fadeOut(float startDelay, Done callback, float duration) {
    fade(0, startDelay, std::move(callback), duration);
}

void RummyPlayerProfiles::fadeIn(float startDelay, Done callback, float duration) {
    fade(1, startDelay, std::move(callback), duration);
}

// `to` is the alpha to reach, 0 for hidden and 1 for full. Without a canvas group the callback
// runs at once, skipping the delay, so that a re-seat waiting on it still happens.
void RummyPlayerProfiles::fade(float to, float startDelay, Done callback, float duration) {
    engine::CanvasGroup* group = canvasGroup_.get();
    if (!group) {
        if (callback)
            callback();
        return;
    }
    engine()
        .tweens()
        .fade(static_cast<engine::AlphaTarget&>(*group), to, duration)
        .setDelay(startDelay)
        .setTarget(&node())
        .onComplete([callback = std::move(callback)] {
            if (callback)
                callback();
        });
}

// Ends a shuffle that was cut off. The fades are stopped before the alpha is set, or one still
// running would write over the 1 and could leave the seats faded.
void RummyPlayerProfiles::onResume() {
    if (SeatShuffleIndicator* needle = shuffleIndicator_.get())
        needle->stopAnimations();
    engine().tweens().killTarget(&node());
    if (engine::CanvasGroup* group = canvasGroup_.get())
        group->setAlpha(1);
}

float RummyPlayerProfiles::seatsAlpha() const {
    const engine::CanvasGroup* group = canvasGroup_.get();
    return group ? group->alpha() : 1;
}

}  // namespace rummy
