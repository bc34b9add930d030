/*
 * Shows what each of the five chairs has bet in the round: a chip, an amount and a caption for the
 * last action. One Bet record per chair holds pointers to nodes built once, and the other methods
 * work on these records by chair number. playPlayerBet stores the new total at once, even while
 * chips are still flying; betLanded then brings label and caption up to date, or setAllBetPos does
 * so when the flight was cut short. A bet is hidden, fully shown, or reduced to its caption after
 * its chips went to the pot.
 */
#include "games/poker/views/PokerTableBets.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/views/PokerChipLabel.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"

namespace poker {

namespace {
// New chips leave from just beside the seat's own.
constexpr float kFromSeatOffset = 40;
// Between each chair and the middle of the table.
constexpr std::array<engine::Vec2, PokerTableBets::kChairs> kBetPositions{
    {{280, 5}, {315, -140}, {-122, -142}, {-315, -140}, {-230, 5}}};
}  // namespace

PokerTableBets& PokerTableBets::create(engine::Node& parent) {
    engine::Node& n = parent.addChild("TableContents");
    PokerTableBets& bets = n.addComponent<PokerTableBets>();
    for (int32_t chair = 0; chair < kChairs; ++chair) {
        const PokerChipLabel made = PokerChipLabel::create(n, "Bet" + std::to_string(chair),
                                                           betPosition(chair), 20, 18, kShortFormAbove);
        Bet& b = bets.bets_[static_cast<std::size_t>(chair)];
        b.node = made.node;
        b.chip = made.chip;
        b.amountNode = made.amount;
        b.label = made.label;
        b.caption = &shell::WidgetBuilder::text(*made.node, "Caption", {0, -20}, {110, 18}, 14);
        // The chips a second action adds, on their way from the seat to the bet.
        b.small = PokerChipLabel::create(n, "SmallBet" + std::to_string(chair), betPosition(chair), 20, 18,
                                         kShortFormAbove);
    }
    return bets;
}

// The place is local to the "TableContents" node. A chair outside 0 to 4 gives the origin instead
// of reading past the table of positions.
engine::Vec2 PokerTableBets::betPosition(int32_t chair) {
    return chair >= 0 && chair < kChairs ? kBetPositions[static_cast<std::size_t>(chair)]
                                         : engine::Vec2{0, 0};
}

std::string PokerTableBets::getBetDisplayStr(int32_t betType) {
    switch (betType) {
        case PokerGameData::e_SmallBlind:
            return "S.Blind";
        case PokerGameData::e_BigBlind:
            return "B.Blind";
        case PokerGameData::e_Call:
            return "Call";
        case PokerGameData::e_Raise:
            return "Raise";
        case PokerGameData::e_AllIn:
            return "All In";
        case PokerGameData::e_Check:
            return "Check";
        case PokerGameData::e_Bet:
            return "Bet";
        default:
            return "";
    }
}

// The range check for a chair number sits here and in the const overload, so callers need only
// test for null before they use the record.
PokerTableBets::Bet* PokerTableBets::bet(int32_t chair) {
    return chair >= 0 && chair < kChairs ? &bets_[static_cast<std::size_t>(chair)] : nullptr;
}

const PokerTableBets::Bet* PokerTableBets::bet(int32_t chair) const {
    return chair >= 0 && chair < kChairs ? &bets_[static_cast<std::size_t>(chair)] : nullptr;
}

engine::Node* PokerTableBets::betNode(int32_t chair) const {
    const Bet* b = bet(chair);
    return b ? b->node : nullptr;
}

engine::Node* PokerTableBets::smallBetNode(int32_t chair) const {
    const Bet* b = bet(chair);
    return b ? b->small.node : nullptr;
}

int64_t PokerTableBets::amount(int32_t chair) const {
    const Bet* b = bet(chair);
    return b ? b->amount : 0;
}

std::string PokerTableBets::caption(int32_t chair) const {
    const Bet* b = bet(chair);
    return b ? b->caption->text() : std::string();
}

// The parent node and the caption are left alone. Hiding the chip and amount under an active node
// is what makes the state where the caption stands by itself.
void PokerTableBets::showChips(Bet& b, bool on) {
    b.chip->setActive(on);
    b.amountNode->setActive(on);
}

void PokerTableBets::playPlayerBet(int32_t chair, int64_t amount, int64_t betAmount, int32_t betType,
                                   bool isTurn, const engine::Node* from) {
    Bet* b = bet(chair);
    // Returns before anything is touched, so an action without chips neither stops a running
    // flight nor changes the caption.
    if (!b || betAmount <= 0)
        return;
    // Read before the chips and node are switched on below, which would make it true each time. An
    // all-in reduced to its caption counts as not shown, so chips added to it fly as a first bet.
    const bool wasShown = b->node->activeSelf() && b->chip->activeSelf();
    engine::TweenManager& tweens = engine().tweens();
    engine::Node& n = *b->node;
    engine::Node& small = *b->small.node;
    // Either node may still be flying from the previous action. Both tweens are stopped first, or
    // the old one would keep moving a node that is placed anew here.
    tweens.killTarget(&n);
    tweens.killTarget(&small);
    small.setActive(false);
    // The total is stored ahead of the label, so gathering the bet in mid-flight already takes the
    // full amount.
    b->amount = amount;
    b->pendingCaption.reset();
    showChips(*b, true);
    const engine::Vec2 at = betPosition(chair);
    n.setLocalPosition({at.x, at.y, 0});
    n.setActive(true);
    const std::string caption = getBetDisplayStr(betType);
    if (from) {
        // New chips leave from just beside the seat's own: a first bet carries itself there; a
        // bet already shown waits for the added chips and then counts up to its new total.
        const engine::Vec3 start = from->position();
        // With 50 on the table and 150 added, the small chip flies showing 150 while the bet still
        // reads 50, and the landing counts it up to 200. With nothing shown before, the bet's own
        // node flies and already reads its total.
        engine::Node& flying = wasShown ? small : n;
        if (wasShown) {
            b->small.label->setInitialValue(betAmount, true);
            small.setActive(true);
        } else {
            b->label->setInitialValue(amount, true);
        }
        flying.setPosition({start.x + kFromSeatOffset, start.y, 0});
        b->pendingCaption = caption;
        // The flying node is the tween's target, which is how killTarget finds this flight later.
        // The callback holds a Ref because the component can be gone before the flight ends.
        tweens.moveLocal(flying, {at.x, at.y, 0}, kBetFlightSeconds)
            .setTarget(&flying)
            .setGroup(PokerTableView::kTweenGroup)
            .onComplete([self = engine::Ref<PokerTableBets>(this), chair, counts = wasShown] {
                if (PokerTableBets* t = self.get())
                    t->betLanded(chair, counts);
            });
    } else {
        b->label->setInitialValue(amount, true);
    }
    // A check, or an action while the chair's turn still runs, does not change the caption here;
    // if chips fly, pendingCaption brings it in when they land.
    if (betType != PokerGameData::e_Check && !isTurn)
        b->caption->setText(caption);
}

void PokerTableBets::betLanded(int32_t chair, bool countUp) {
    Bet* b = bet(chair);
    if (!b)
        return;
    // The small chip is hidden whichever node flew. For a first bet it was already inactive.
    b->small.node->setActive(false);
    // The target is the stored total, not the sum of label and added chips, so the count ends on
    // the figure last given to playPlayerBet.
    if (countUp)
        b->label->setTick(b->amount, true, false);
    if (b->pendingCaption)
        b->caption->setText(*b->pendingCaption);
    b->pendingCaption.reset();
}

void PokerTableBets::setAllBetPos() {
    for (int32_t chair = 0; chair < kChairs; ++chair) {
        Bet& b = bets_[static_cast<std::size_t>(chair)];
        engine::Node& n = *b.node;
        // Tweens are stopped before the nodes are placed, otherwise a flight that resumes would
        // pull the bet away from its position again.
        engine().tweens().killTarget(&n);
        engine().tweens().killTarget(b.small.node);
        b.small.node->setActive(false);
        const engine::Vec2 at = betPosition(chair);
        n.setLocalPosition({at.x, at.y, 0});
        // A flight cut short ends as it would have: the total and the caption shown at once.
        if (n.activeSelf() && b.chip->activeSelf())
            b.label->setInitialValue(b.amount, true);
        if (b.pendingCaption)
            b.caption->setText(*b.pendingCaption);
        b.pendingCaption.reset();
    }
}

void PokerTableBets::clearBetTypeOnTurn(int32_t chair) {
    if (Bet* b = bet(chair))
        b->caption->setText("");
}

// Looks at the bet's node alone, so an all-in that has only its caption left still counts as
// visible.
bool PokerTableBets::getIsBetAmtVisible(int32_t chair) const {
    const Bet* b = bet(chair);
    return b && b->node->activeSelf();
}

// Hides the chips as it reads them, so a second call for the same bet returns 0. The stored amount
// and the caption are not changed.
int64_t PokerTableBets::betTakenForAnimation(int32_t chair) {
    Bet* b = bet(chair);
    if (!b || !b->node->activeSelf() || !b->chip->activeSelf())
        return 0;
    const int64_t taken = b->amount;
    showChips(*b, false);
    return taken;
}

void PokerTableBets::resetBetView() {
    for (Bet& b : bets_) {
        b.small.node->setActive(false);
        b.pendingCaption.reset();
        // An all-in is known by its caption, which ties this test to the text in getBetDisplayStr.
        // The search respects case: "All In" matches, but "Call" does not, as it holds a small
        // "all".
        if (b.node->activeSelf() && b.caption->text().find("All") != std::string::npos) {
            showChips(b, false);
            continue;
        }
        b.node->setActive(false);
    }
}

void PokerTableBets::BetViewAllInReset() {
    for (int32_t chair = 0; chair < kChairs; ++chair)
        BetViewAllInReset(chair);
}

void PokerTableBets::BetViewAllInReset(int32_t chair) {
    if (chair < 0 || chair >= kChairs)
        return;
    Bet& b = bets_[static_cast<std::size_t>(chair)];
    engine().tweens().killTarget(b.node);
    engine().tweens().killTarget(b.small.node);
    b.small.node->setActive(false);
    b.pendingCaption.reset();
    // The chips are switched on again under a node that is about to be hidden. This ends the state
    // with the caption alone, so the chair's next bet starts from a plain hidden record.
    showChips(b, true);
    b.caption->setText("");
    b.amount = 0;
    b.node->setActive(false);
}

}  // namespace poker
