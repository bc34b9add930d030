#include "games/poker/views/PokerSeatView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/poker/model/PokerCardCode.h"
#include "games/poker/views/PokerCardFlip.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/assets/Art.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/widgets/LabelTick.h"
#include "table/model/NameText.h"
#include "table/widgets/CardView.h"
#include "table/widgets/DealerMark.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/TurnTimer.h"
#include "table/widgets/WinSparkles.h"

namespace poker {

namespace {
constexpr std::array<const char*, 6> kStateTexts{"JOINED", "LEFT", "OPENCARDS", "DEALME", "FOLDED", "BLIND"};
// Clockwise round the table from the top right; the player's chair (2) at the bottom.
constexpr std::array<engine::Vec2, 5> kChairs{{{297, 160}, {476, -37}, {-3, -188}, {-467, -37}, {-276, 160}}};
// In the seat: the fold's mark, the check mark without and with a bet in front of the seat, and
// the two hole cards, towards the table's middle.
constexpr std::array<engine::Vec2, 5> kPackPos{{{-94, -29}, {-94, -17}, {123, -14}, {93, -15}, {96, -29}}};
constexpr std::array<engine::Vec2, 5> kCheckPos{
    {{-119, -133}, {-115, -116}, {-135, 35}, {104, -116}, {30, -133}}};
constexpr std::array<engine::Vec2, 5> kCheckAlignUpPos{
    {{-110, -123}, {-167, -72}, {-124, 81}, {104, 67}, {40, -129}}};
constexpr std::array<engine::Vec2, 5> kHandPos{{{-53, -26}, {-53, -17}, {194, -14}, {144, -16}, {144, -26}}};
// A hole card's width per layout step: the player's cards spread wider than the others'.
constexpr float kMySpread = 1.55f, kOthersSpread = 1.7f;
// The others' cards are the player's at 0.72.
constexpr engine::Vec2 kMyCard{60, 80}, kOthersCard{60 * 0.72f, 80 * 0.72f};
// The picture's tints: a drawn picture in full colour, dimmed while watching or after a fold, and
// faint on an empty chair; a picture without art is a plain grey square of the same steps.
constexpr engine::Color kEmptyChairArt{0.45f, 0.45f, 0.45f, 0.45f};
constexpr engine::Color kTakenChairArt{1, 1, 1, 1};
constexpr engine::Color kDimmedChairArt{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kEmptyChair{0.03f, 0.20f, 0.11f, 1};
constexpr engine::Color kTakenChair{0.85f, 0.85f, 0.80f, 1};
constexpr engine::Color kDimmedChair{0.45f, 0.45f, 0.42f, 1};
constexpr engine::Color kCardBack{0.62f, 0.10f, 0.14f, 1};
constexpr engine::Color kWinnerGold{1.0f, 0.82f, 0.15f, 1};
constexpr const char* kHandHighlight = "HandHighlight";
constexpr const char* kSparklesStart = "SparklesStart";
constexpr engine::Color kSparkGold{1.0f, 0.93f, 0.55f, 1};
constexpr engine::Color kMarkBack{0.08f, 0.08f, 0.10f, 0.85f};
constexpr engine::Color kCheckText{0.55f, 0.90f, 1.0f, 1};
constexpr engine::Color kPackText{0.95f, 0.45f, 0.40f, 1};
// The player's own folded cards stay open: the mark moves below them.
constexpr engine::Vec2 kPackOpenShift{-5, -33};
constexpr float kDealerStartScale = 5;
constexpr float kDealerSize = 26;
// The size of the others' chairs against the player's; their fold mark is smaller still.
constexpr float kOthersScale = 0.9f;
constexpr float kOthersPackScale = 0.82f;
constexpr engine::Vec2 kMarkSize{78, 26};
constexpr int kMarkFont = 16;
constexpr float kRaySize = 170;
// The name is a tenth under the text's own size at every chair.
constexpr float kNameScale = 0.9f;
constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseStepSeconds = 0.12f;
constexpr float kPulseDelaySeconds = 0.4f;
constexpr float kDealerPopScale = 1.5f;

std::size_t chairIndex(int32_t chair) {
    return chair >= 0 && chair < static_cast<int32_t>(kChairs.size()) ? static_cast<std::size_t>(chair) : 0;
}
}  // namespace

engine::Vec2 PokerSeatView::handPosition(int32_t chair) {
    return kHandPos[chairIndex(chair)];
}

engine::Vec2 PokerSeatView::holeCardSize(int32_t chair) {
    return chair == kMyChair ? kMyCard : kOthersCard;
}

// In the hand: the first card one step left of the second, which lies over it.
engine::Vec2 PokerSeatView::holeCardPosition(int32_t chair, int32_t index) {
    const float step = holeCardSize(chair).x / (chair == kMyChair ? kMySpread : kOthersSpread);
    return {-step * static_cast<float>(2 - index), 0};
}

// Folded cards close up: the right-hand card moves left on chairs 2 to 4, the left-hand card
// moves right on chairs 0 and 1.
float PokerSeatView::packOffset(int32_t chair, int32_t index) {
    // One card of the pair gets an offset of zero, so the cards close up by one step in total and
    // the card next to the picture or the middle stays put.
    return chair == 0 || chair == 1 ? kPackStep * static_cast<float>(1 - index)
                                    : -kPackStep * static_cast<float>(index);
}

PokerSeatView& PokerSeatView::create(engine::Node& parent, int32_t chair) {
    PokerSeatView& view =
        SeatView::create<PokerSeatView>(parent, "PokerPlayerView" + std::to_string(chair), chair);
    view.buildPoker();
    return view;
}

engine::Vec2 PokerSeatView::chairPosition(int32_t chair) {
    return chair >= 0 && chair < static_cast<int32_t>(kChairs.size()) ? kChairs[chairIndex(chair)]
                                                                      : engine::Vec2{0, 0};
}

engine::Vec2 PokerSeatView::packPosition(int32_t chair) {
    return kPackPos[chairIndex(chair)];
}

engine::Vec2 PokerSeatView::checkPosition(int32_t chair, bool aboveBet) {
    return (aboveBet ? kCheckAlignUpPos : kCheckPos)[chairIndex(chair)];
}

std::string PokerSeatView::shortName(const std::string& name) {
    return table::NameText::firstCharacters(name, kNameLength);
}

void PokerSeatView::buildPoker() {
    const int32_t c = SeatView::chair();
    const engine::Vec2 at = chairPosition(c);
    node().setLocalPosition({at.x, at.y, 0});
    // The state is the seat's own record; a player reads it from the cards and the dimming.
    stateText_ = &shell::WidgetBuilder::text(node(), "State", {0, 75}, {140, 22}, 16);
    stateText_->node().setActive(false);
    chatSeconds = kChatSeconds;
    setPicture(defaultPicture());
    // The others' chairs are drawn smaller than the player's, each in its own place: the
    // picture (and so the turn ring round it), the chips and their figures, the dealer's mark,
    // the ray and the fold mark.
    const float f = c == kMyChair ? 1 : kOthersScale;
    const auto scaleFont = [](engine::Text& text, float by) {
        text.setFontSize(static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * by)));
    };
    if (engine::Image* pic = picture())
        pic->node().setSize(pic->node().rectSize() * f);
    if (engine::Node* chips = balanceNode()) {
        chips->setSize(chips->rectSize() * f);
        if (engine::Text* figures = chips->getComponent<engine::Text>())
            scaleFont(*figures, f);
    }
    if (engine::Text* name = nameText())
        scaleFont(*name, kNameScale);
    // The dealer's mark at the top left of the picture.
    const engine::Vec2 dealerAt = c == 0 || c == 4 ? engine::Vec2{-67, 63} : engine::Vec2{-63, 75};
    dealerMark_ =
        &table::DealerMark::create(node(), "Dealer", {dealerAt.x * f, dealerAt.y * f}, kDealerSize * f);
    dealerMark_->node().setActive(false);
    engine::Node& hand = node().addChild("HoleCards");
    hand_ = &hand;
    hand.setLocalPosition({handPosition(c).x, handPosition(c).y, 0});
    const engine::Vec2 size = holeCardSize(c);
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView& card = table::CardView::create(hand, "Card" + std::to_string(i), size);
        card.sourceFolder = "PokerCards";
        card.setPosition(holeCardPosition(c, i));
        card.setBackColour(kCardBack);
        card.node().setActive(false);
        hole_[static_cast<std::size_t>(i)] = &card;
    }
    // The marks of a check and a fold, each a caption on a dark plate.
    const auto mark = [this, &scaleFont](const char* name, const char* caption, engine::Color colour,
                                         float by) {
        engine::Node& plate = node().addChild(name);
        const engine::Vec2 size = kMarkSize * by;
        plate.setSize(size);
        plate.addComponent<engine::Image>().setColor(kMarkBack);
        engine::Text& text = shell::WidgetBuilder::text(plate, "Text", {0, 0}, size, kMarkFont, caption);
        scaleFont(text, by);
        text.setColor(colour);
        plate.setActive(false);
        return &plate;
    };
    check_ = mark("CheckLabel", "CHECK", kCheckText, 1);
    pack_ = mark("Pack", "FOLD", kPackText, c == kMyChair ? 1 : kOthersPackScale);
    // The winner's mark and stars: above the picture at the lower chairs, clear of the board's
    // cards at the player's, and under the chips at the upper chairs, clear of the header.
    const bool upper = c == 0 || c == 4;
    const float winnerY = upper ? -128.0f : (c == kMyChair ? 76.0f : 118.0f);
    const float starsY = upper ? -156.0f : (c == kMyChair ? 104.0f : 146.0f);
    engine::Text& winner =
        shell::WidgetBuilder::text(node(), "Winner", {0, winnerY}, {140, 28}, 22, "WINNER");
    winner.setColor(kWinnerGold);
    winner_ = &winner.node();
    winner_->setActive(false);
    engine::Text& stars =
        shell::WidgetBuilder::text(node(), "Stars", {0, starsY}, {140, 30}, 26, "\u2605 \u2605 \u2605");
    stars.setColor(kWinnerGold);
    stars_ = &stars.node();
    stars_->addComponent<engine::Animator>();
    stars_->setActive(false);
    // Behind the picture.
    ray_ = &table::RayEffect::create(node(), "RayEffect", {kRaySize * f, kRaySize * f}, {1, 0.9f, 0.5f, 0})
                .node();
    // Over the picture and the cards.
    sparkles_ = &table::WinSparkles::create(node(), "ParticleAnimation", kSparkGold,
                                            0x5EED0u + static_cast<uint32_t>(c));
    group_ = &node().addComponent<engine::CanvasGroup>();
    setState(PlayerStates::LEFT);
}

engine::Sprite PokerSeatView::defaultPicture() {
    if (const engine::Sprite* art = shell::Art::sprite(kDefaultPicture))
        return *art;
    // Without art the sprite carries just its name. tintPicture looks at the texture and then
    // picks the plain colours, so the chair still shows as a square.
    engine::Sprite plain;
    plain.name = kDefaultPicture;
    return plain;
}

engine::Node* PokerSeatView::dealerMark() const {
    return dealerMark_ ? &dealerMark_->node() : nullptr;
}

float PokerSeatView::seatAlpha() const {
    return group_ ? group_->alpha() : 1;
}

table::CardView* PokerSeatView::holeCard(int32_t index) const {
    return index == 0 || index == 1 ? hole_[static_cast<std::size_t>(index)] : nullptr;
}

engine::Node* PokerSeatView::balanceNode() const {
    shell::LabelTick* chips = balance();
    return chips ? &chips->node() : nullptr;
}

bool PokerSeatView::checkShown() const {
    return check_ && check_->activeSelf();
}

bool PokerSeatView::packShown() const {
    return pack_ && pack_->activeSelf();
}

void PokerSeatView::showCheckLable(bool isVisible, bool isCheckUpAlign) {
    if (!check_)
        return;
    const engine::Vec2 at = checkPosition(SeatView::chair(), isCheckUpAlign);
    check_->setLocalPosition({at.x, at.y, 0});
    check_->setActive(isVisible);
}

void PokerSeatView::showPack(bool shown) {
    if (!pack_)
        return;
    engine::Vec2 at = packPosition(SeatView::chair());
    if (handOpen_)
        at = at + kPackOpenShift;
    pack_->setLocalPosition({at.x, at.y, 0});
    pack_->setActive(shown);
}

bool PokerSeatView::winnerShown() const {
    return winner_ && winner_->activeSelf();
}

void PokerSeatView::drawHand(bool animate) {
    // Face up: the player's own cards, and any cards at the showdown. Face down: in the hand
    // with unknown cards, and another player's fold. The player's own cards stay face up after
    // a fold, only dimmed.
    const bool inHand =
        state_ == PlayerStates::OPENCARDS || state_ == PlayerStates::BLIND || state_ == PlayerStates::FOLD;
    // The codes are kept through a fold for this test: the player's own hand stays open only while
    // its codes are known, and any other folded hand is drawn closed.
    const bool open = state_ == PlayerStates::OPENCARDS ||
                      (state_ == PlayerStates::FOLD && SeatView::chair() == kMyChair && !handCodes_.empty());
    // Cards turning face up in view turn over; anything else is drawn as it ends.
    const bool flip = animate && open && inHand && !handOpen_;
    const bool fold = state_ == PlayerStates::FOLD;
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView* card = hole_[static_cast<std::size_t>(i)];
        // With fewer than two codes the missing card gets an empty code, so a short list never
        // reads past its end.
        const std::string code =
            static_cast<std::size_t>(i) < handCodes_.size() ? handCodes_[static_cast<std::size_t>(i)] : "";
        PokerCardFlip::settle(*card);
        if (engine::Node* face = card->cardFront()) {
            // A pulse from an earlier call may still be scaling the face. Stopping it alone would
            // leave the card enlarged, so the scale is put back as well.
            engine().tweens().killTarget(face);
            face->setLocalScale(1);
        }
        card->changeCard(table::CardData(code, false, open), table::CardCategory::OPENCARD, !open);
        // The sides now, not at the card's first frame.
        open && !flip ? card->displayAsOpenCard(true) : card->displayAsClosedCard(true);
        const engine::Vec2 at = holeCardPosition(SeatView::chair(), i);
        const float packedX = at.x + packOffset(SeatView::chair(), i);
        // A fold without animation puts the cards at their closed-up place at once. With animation
        // they start from the open place, and the tween below moves x to the same packedX, so both
        // ways end alike.
        card->setPosition(fold && !animate ? engine::Vec2{packedX, at.y} : at);
        card->ActDeactGreyoutImag(fold);
        card->node().setActive(inHand);
        if (flip)
            PokerCardFlip::openHoleCard(*card);
        if (fold && animate && inHand)
            engine()
                .tweens()
                .moveLocalX(card->node(), packedX, kPackSeconds)
                .setEase(engine::Ease::OutCubic)
                .setTarget(&card->node())
                .setGroup(PokerTableView::kTweenGroup);
    }
    // The player's own cards pulse once, the first time they show in a hand.
    if (flip && SeatView::chair() == kMyChair && !cardsPulsed_) {
        // Set before the tweens start, so later redraws do not pulse again; setState clears it
        // when the seat is joined or left.
        cardsPulsed_ = true;
        // The right-hand card goes first, after 0.4 s, and the left-hand one 0.12 s later. Each
        // grows for 0.25 s and shrinks back for 0.25 s by the two yoyo loops, so the last is at
        // rest after 0.52 + 0.5 = 1.02 s.
        for (int32_t j = 0; j < 2; ++j) {
            table::CardView* card = hole_[static_cast<std::size_t>(1 - j)];
            if (engine::Node* face = card ? card->cardFront() : nullptr)
                engine()
                    .tweens()
                    .scale(*face, {kPulseScale, kPulseScale, 1}, kPulseSeconds)
                    .setEase(engine::Ease::Linear)
                    .setLoops(2, engine::LoopType::Yoyo)
                    .setDelay(static_cast<float>(j) * kPulseStepSeconds + kPulseDelaySeconds)
                    .setTarget(face)
                    .setGroup(PokerTableView::kTweenGroup);
        }
    }
    // Stored at the end because the flip test above needs the previous value: cards turn over only
    // when going from closed to open, not on each redraw.
    handOpen_ = open && inHand;
}

void PokerSeatView::setState(PlayerStates state) {
    const bool known =
        static_cast<int32_t>(state) >= 0 && static_cast<std::size_t>(state) < kStateTexts.size();
    const bool animate = animatePlayerState;
    const PlayerStates previous = state_;
    state_ = state;
    animatePlayerState = true;
    if (!known)
        return;
    hideWinEffects();
    if (state == PlayerStates::JOINED && previous == PlayerStates::LEFT && animate)
        joinAnimation();
    else if (state == PlayerStates::LEFT && previous != PlayerStates::LEFT && node().activeSelf())
        leaveAnimation();
    else
        settleSeat();
    // The cards turning up are heard, the player's after the deal and the others' at the showdown.
    if (state == PlayerStates::OPENCARDS && animate)
        shell::GamePlayUtils::playSound(shell::AudioPlayer::CARDS_REVEALING);
    if (stateText_)
        stateText_->setText(kStateTexts[static_cast<std::size_t>(state)]);
    if (winner_)
        winner_->setActive(false);
    tintPicture();
    if (state == PlayerStates::LEFT) {
        setPlayerName("");
        setTurn(false, 0);
        if (onLeft)
            onLeft(SeatView::chair());
    }
    if (state == PlayerStates::LEFT || state == PlayerStates::JOINED || state == PlayerStates::DEALME)
        handCodes_.clear();
    if (state == PlayerStates::JOINED || state == PlayerStates::LEFT)
        cardsPulsed_ = false;
    if (state == PlayerStates::DEALME)
        clearDealer();
    if (state == PlayerStates::LEFT || state == PlayerStates::JOINED || state == PlayerStates::DEALME)
        showCheckLable(false, false);
    drawHand(animate);
    showPack(state == PlayerStates::FOLD);
}

void PokerSeatView::settleSeat() {
    // An empty chair is not drawn; a seated player's is.
    node().setActive(state_ != PlayerStates::LEFT);
    engine::TweenManager& tweens = engine().tweens();
    engine::Node* pic = picture() ? &picture()->node() : nullptr;
    engine::Node* chips = balanceNode();
    for (engine::Node* n : {&node(), pic, chips, dealerMark()})
        if (n) {
            tweens.killTarget(n);
            n->setLocalScale(1);
        }
    if (group_)
        group_->setAlpha(1);
    if (dealerMark_)
        dealerMark_->setAlpha(1);
    if (chips)
        if (auto* text = chips->getComponent<engine::Text>())
            text->setAlpha(1);
}

// The picture grows out of the chair while the seat fades in, then the chips appear.
void PokerSeatView::joinAnimation() {
    // Starts from the resting look, so a leave animation still running cannot fight this one. If a
    // part is missing, the return below leaves the seat fully visible.
    settleSeat();
    engine::Node* pic = picture() ? &picture()->node() : nullptr;
    engine::Node* chips = balanceNode();
    engine::Text* chipsText = chips ? chips->getComponent<engine::Text>() : nullptr;
    if (!pic || !chips || !chipsText || !group_)
        return;
    engine::TweenManager& tweens = engine().tweens();
    pic->setLocalScale({0, 0, 1});
    group_->setAlpha(0);
    chips->setLocalScale({0, 0, 1});
    chipsText->setAlpha(0);
    tweens.scale(*pic, {1, 1, 1}, kJoinSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(pic)
        .setGroup(PokerTableView::kTweenGroup);
    // The completion runs later and holds references it checks again, so a chip label that has
    // gone by then is skipped.
    engine::Ref<engine::Node> chipsRef(chips);
    engine::Ref<engine::Text> textRef(chipsText);
    tweens.fade(*group_, 1, kJoinSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(&node())
        .setGroup(PokerTableView::kTweenGroup)
        .onComplete([chipsRef, textRef] {
            engine::Node* c = chipsRef.get();
            engine::Text* t = textRef.get();
            if (!c || !t)
                return;
            // Both follow-up tweens take the chip node as target, the text's fade too, so
            // settleSeat stops them together with one kill.
            c->engine()
                .tweens()
                .scale(*c, {1, 1, 1}, kChipsPanelSeconds)
                .setTarget(c)
                .setGroup(PokerTableView::kTweenGroup);
            c->engine()
                .tweens()
                .fade(*t, 1, kChipsPanelSeconds)
                .setTarget(c)
                .setGroup(PokerTableView::kTweenGroup);
        });
}

// The picture shrinks while the seat fades out; the empty chair then goes.
void PokerSeatView::leaveAnimation() {
    engine::Node* pic = picture() ? &picture()->node() : nullptr;
    if (!pic || !group_) {
        settleSeat();
        return;
    }
    for (engine::Node* n : {&node(), pic})
        engine().tweens().killTarget(n);
    engine::TweenManager& tweens = engine().tweens();
    tweens.scale(*pic, {0.5f, 0.5f, 1}, kLeaveSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(pic)
        .setGroup(PokerTableView::kTweenGroup);
    tweens.fade(*group_, 0, kLeaveSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(&node())
        .setGroup(PokerTableView::kTweenGroup)
        .onComplete([self = engine::Ref<PokerSeatView>(this)] {
            if (PokerSeatView* t = self.get())
                t->settleSeat();
        });
}

void PokerSeatView::hideWinEffects() {
    for (engine::Node* n : {stars_, ray_})
        if (n) {
            engine().tweens().killTarget(n);
            n->setActive(false);
        }
    // The burst may still be waiting for its delay. Without the cancel it would play on a seat
    // whose win has already been cleared.
    engine().scheduler().cancel(*this, kSparklesStart);
    if (sparkles_)
        sparkles_->stop();
}

// The particles burst with the ray, after the stars.
void PokerSeatView::playSparkles() {
    // The delayed step keeps a reference and checks it, so it does nothing if the seat is gone
    // when the delay ends.
    engine::Ref<PokerSeatView> self(this);
    engine().scheduler().invoke(*this, kSparklesStart, kStarsToParticlesSeconds, [self] {
        if (PokerSeatView* t = self.get()) {
            t->showRayEffect();
            if (t->sparkles_)
                t->sparkles_->play();
        }
    });
}

void PokerSeatView::showRayEffect() {
    if (auto* ray = ray_ ? ray_->getComponent<table::RayEffect>() : nullptr)
        ray->play(0, PokerTableView::kTweenGroup);
}

void PokerSeatView::setChip(int64_t chips) {
    // The amount is kept apart from the label, so it is recorded even when the seat has no balance
    // label.
    chips_ = chips;
    if (shell::LabelTick* label = balance())
        label->setInitialValue(chips, true);
}

void PokerSeatView::setPlayerName(const std::string& name) {
    if (engine::Text* text = nameText())
        text->setText(shortName(name));
}

void PokerSeatView::setPlayerImage(const std::optional<engine::Sprite>& pictureSprite) {
    // A chair that changes hands never keeps the previous player's picture.
    setPicture(pictureSprite ? *pictureSprite : defaultPicture());
    // The new picture may differ from the old one in having art, which selects the other set of
    // colours.
    tintPicture();
}

void PokerSeatView::tintPicture() {
    engine::Image* pic = picture();
    if (!pic)
        return;
    const engine::Sprite* shown = pic->sprite();
    // Art means a sprite with a texture that is not empty. A folded seat with art is tinted to
    // half brightness at full alpha; without art it gets the plain dimmed grey instead.
    const bool art = shown && shown->texture && !shown->texture->empty();
    const bool dimmed = state_ == PlayerStates::JOINED || state_ == PlayerStates::FOLD;
    pic->setColor(state_ == PlayerStates::LEFT ? (art ? kEmptyChairArt : kEmptyChair)
                                               : (dimmed ? (art ? kDimmedChairArt : kDimmedChair)
                                                         : (art ? kTakenChairArt : kTakenChair)));
}

void PokerSeatView::showChatText(const std::string& text) {
    // Text of nothing but blanks, the empty text included, closes the open bubble instead of
    // showing an empty one.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (engine::Text* bubble = chatText())
            bubble->node().setActive(false);
        return;
    }
    SeatView::showChatText(text);
}

void PokerSeatView::resetAfterResume() {
    if (engine::Text* bubble = chatText())
        bubble->node().setActive(false);
}

void PokerSeatView::setDealer(bool animate) {
    if (!dealerMark_)
        return;
    engine::Node& mark = dealerMark_->node();
    engine::TweenManager& tweens = engine().tweens();
    // A drop still running is stopped first, so a second call restarts cleanly and the unanimated
    // branch is not overwritten by an old tween.
    tweens.killTarget(&mark);
    mark.setActive(true);
    if (!animate) {
        mark.setLocalScale(1);
        dealerMark_->setAlpha(1);
        return;
    }
    // It drops onto the seat from large and faint, and bounces once.
    mark.setLocalScale({kDealerStartScale, kDealerStartScale, 0});
    // Size and alpha run together from 5 and 0 to 1 and 1; then the mark swells to 1.5 and returns
    // to 1. settleSeat ends the drop early in the same resting look.
    dealerMark_->setAlpha(0);
    tweens.sequence()
        .append(tweens.scale(mark, {1, 1, 1}, kDealerSeconds))
        .join(tweens.fade(*dealerMark_, 1, kDealerSeconds))
        .append(tweens.scale(mark, {kDealerPopScale, kDealerPopScale, 1}, kDealerPopSeconds))
        .append(tweens.scale(mark, {1, 1, 1}, kDealerPopSeconds))
        .setTarget(&mark)
        .setGroup(PokerTableView::kTweenGroup);
}

void PokerSeatView::clearDealer() {
    if (dealerMark_)
        dealerMark_->node().setActive(false);
}

void PokerSeatView::showMyCards(const std::vector<std::string>& cards, bool animate) {
    // Cards already face up stay as they are; others turn over only when asked to.
    animatePlayerState = animate;
    // At most two codes are taken, one for each card view; further entries are ignored. The codes
    // have to be in place before setState, whose redraw reads them.
    handCodes_.clear();
    for (const std::string& c : cards)
        if (handCodes_.size() < hole_.size())
            handCodes_.push_back(PokerCardCode::toCardCode(c));
    setState(PlayerStates::OPENCARDS);
}

void PokerSeatView::setOpenCardsDataVrell(const std::vector<std::string>& cards, bool animate) {
    // The showdown uses the same path as the player's own cards; the pulse stays limited to the
    // player's chair by the test in drawHand.
    showMyCards(cards, animate);
}

void PokerSeatView::HighLightFinalCards(const std::vector<std::string>& cards, bool /*isReconnected*/) {
    clearDealer();
    if (cards.empty())
        return;
    undoHandHighlight();
    std::vector<int32_t> winning;
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView* card = hole_[static_cast<std::size_t>(i)];
        const std::string code = card->getCardData();
        const bool wins =
            !code.empty() && std::any_of(cards.begin(), cards.end(), [&code](const std::string& c) {
                return PokerCardCode::toCardCode(c) == code;
            });
        card->ActDeactGreyoutImag(!wins);
        if (wins)
            winning.push_back(i);
    }
    highlightHand(winning);
    engine::Ref<PokerSeatView> self(this);
    engine().scheduler().invoke(*this, kHandHighlight, kHandHighlightSeconds, [self] {
        if (PokerSeatView* t = self.get())
            t->undoHandHighlight();
    });
}

// The winning cards come forward, grown, for a while: one card alone steps up and towards the
// middle of the table, its neighbour out of its way; both cards together move as one hand.
void PokerSeatView::highlightHand(const std::vector<int32_t>& winning) {
    if (winning.empty() || !hand_)
        return;
    highlighted_ = true;
    const int32_t c = SeatView::chair();
    const engine::Vec2 size = holeCardSize(c);
    // Chairs on the right lean left, towards the middle; the others right.
    const float side = c == 0 || c == 1 ? -1.0f : 1.0f;
    engine::Node* mover = hand_;
    engine::Vec2 to = handPosition(c) + engine::Vec2{c == 0 || c == 1 ? 0 : 0.875f * size.x, size.y / 4};
    engine::Node* other = nullptr;
    engine::Vec2 otherTo{};
    if (winning.size() == 1) {
        const int32_t i = winning.front();
        mover = &hole_[static_cast<std::size_t>(i)]->node();
        mover->setAsLastSibling();
        to = holeCardPosition(c, i) + engine::Vec2{side * size.x / 4, size.y / 4};
        // The card the winner would cover steps aside.
        if ((i == 0 && side > 0) || (i == 1 && side < 0)) {
            const int32_t o = 1 - i;
            other = &hole_[static_cast<std::size_t>(o)]->node();
            otherTo = holeCardPosition(c, o) + engine::Vec2{side * size.x / 2, 0};
        }
    }
    engine::TweenManager& tweens = engine().tweens();
    const auto run = [&tweens](engine::Node& n, engine::Vec2 target, float grow) {
        const engine::Vec3 back = n.localPosition();
        auto seq = tweens.sequence();
        seq.append(tweens.moveLocal(n, {target.x, target.y, back.z}, kHandHighlightMoveSeconds));
        if (grow != 1)
            seq.join(tweens.scale(n, {grow, grow, 1}, kHandHighlightMoveSeconds));
        seq.appendInterval(kHandHighlightHoldSeconds - kHandHighlightMoveSeconds);
        seq.append(tweens.moveLocal(n, back, kHandHighlightMoveSeconds));
        if (grow != 1)
            seq.join(tweens.scale(n, {1, 1, 1}, kHandHighlightMoveSeconds));
        seq.setTarget(&n).setGroup(PokerTableView::kTweenGroup);
    };
    run(*mover, to, kHandHighlightScale);
    if (other)
        run(*other, otherTo, 1);
}

void PokerSeatView::undoHandHighlight() {
    engine().scheduler().cancel(*this, kHandHighlight);
    // Only a highlight's own moves stop: a card turning over finishes its turn.
    const bool moved = highlighted_;
    highlighted_ = false;
    if (hand_ && moved) {
        engine().tweens().killTarget(hand_);
        hand_->setLocalScale(1);
    }
    if (hand_) {
        const engine::Vec2 at = handPosition(SeatView::chair());
        hand_->setLocalPosition({at.x, at.y, 0});
    }
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView* card = hole_[static_cast<std::size_t>(i)];
        if (moved) {
            engine().tweens().killTarget(&card->node());
            card->node().setLocalScale(1);
        }
        engine::Vec2 at = holeCardPosition(SeatView::chair(), i);
        if (state_ == PlayerStates::FOLD)
            at.x += packOffset(SeatView::chair(), i);
        card->setPosition(at);
        card->ActDeactGreyoutImag(state_ == PlayerStates::FOLD);
    }
    // The second card lies over the first.
    if (hole_[1])
        hole_[1]->node().setAsLastSibling();
}

void PokerSeatView::later(float seconds, std::function<void()> step) {
    // Each step gets its own number, such as Payout1 and Payout2, so overlapping steps wait side
    // by side. The counter is not reset, which lets endAnimations reach them all by counting from
    // 1.
    engine().scheduler().invoke(*this, "Payout" + std::to_string(++flights_), seconds, std::move(step));
}

void PokerSeatView::ShowWinning_Stars_Vrell(int64_t potAmount, PotPayout payout) {
    shell::GamePlayUtils::playSound(SeatView::chair() == kMyChair ? shell::AudioPlayer::GAME_WIN
                                                                  : shell::AudioPlayer::OPPONENT_WIN);
    // Has to come before the stars and sparkles are started, since it hides the stars and cancels
    // the very timer that playSparkles sets.
    hideWinEffects();
    if (winner_)
        winner_->setActive(true);
    if (stars_) {
        stars_->setActive(true);
        if (auto* animator = stars_->getComponent<engine::Animator>())
            animator->setTrigger("Mine");
        // The stars grow from nothing to 1.2 and settle at 1 in half that time, so the whole
        // entrance takes one and a half times kStarsSeconds.
        stars_->setLocalScale(0);
        engine::TweenManager& tweens = engine().tweens();
        tweens.sequence()
            .append(tweens.scale(*stars_, {1.2f, 1.2f, 1}, kStarsSeconds))
            .append(tweens.scale(*stars_, {1, 1, 1}, kStarsSeconds / 2))
            .setTarget(stars_)
            .setGroup(PokerTableView::kTweenGroup);
    }
    playSparkles();
    engine::Ref<PokerSeatView> self(this);
    // The wait covers the stars and the particles; then the plain chip flight takes over with the
    // same callbacks. If the seat is gone by then, none of them is called.
    later(kStarsToParticlesSeconds + kParticlesToFlightSeconds,
          [self, potAmount, payout = std::move(payout)] {
              if (PokerSeatView* t = self.get())
                  t->ShowPotAnim_vrell(potAmount, payout);
          });
}

// The chips leave the pot now, are credited when they reach the seat, and hand the sequence on
// once they have faded there.
void PokerSeatView::ShowPotAnim_vrell(int64_t /*potAmount*/, PotPayout payout) {
    // Called at once, within this call, and not through the scheduler. The amount is not used
    // here: crediting it is up to the arrived callback.
    if (payout.fly)
        payout.fly();
    engine::Ref<PokerSeatView> self(this);
    // The sparkles start to fade as the chips land. The callback is tied to the seat: if that is
    // gone, arrived is not called.
    later(kPotFlightSeconds, [self, arrived = std::move(payout.arrived)] {
        PokerSeatView* t = self.get();
        if (!t)
            return;
        if (t->sparkles_)
            t->sparkles_->fadeOut(kSparklesFadeSeconds, PokerTableView::kTweenGroup);
        if (arrived)
            arrived();
    });
    // Timed from the start of the flight, not from the landing, so it comes kPotFadeSeconds after
    // arrived.
    later(kPotFlightSeconds + kPotFadeSeconds, std::move(payout.done));
}

void PokerSeatView::endAnimations() {
    // Only the chip flights, the hand's highlight and the seat's own looks: the chat bubble's
    // own timer keeps running.
    for (uint64_t i = 1; i <= flights_; ++i)
        engine().scheduler().cancel(*this, "Payout" + std::to_string(i));
    // The highlight goes before the final redraw, and drawHand(false) then places the cards in
    // their end state, with a fold already closed up. Payout steps cancelled above do not report
    // back, so a caller must not wait for arrived or done.
    undoHandHighlight();
    hideWinEffects();
    settleSeat();
    drawHand(false);
}

void PokerSeatView::setTurn(bool isTurn, float seconds) {
    // A turn without time counts as no turn: setTurn(true, 0) only stops the ring. The full length
    // is kept for shiftTurnTimer.
    isTurn_ = isTurn && seconds > 0;
    turnSeconds_ = isTurn_ ? seconds : 0;
    stopTurn();
    if (isTurn_)
        startTurn(seconds, seconds, SeatView::chair() == kMyChair);
}

void PokerSeatView::shiftTurnTimer(int64_t pauseMs) {
    if (!isTurn_ || !turnTimer())
        return;
    // Whole seconds away, as the ring counts them; a turn that ran out while away ends.
    const float done = turnTimer()->getTimeDone() + static_cast<float>(std::max<int64_t>(pauseMs, 0) / 1000);
    // With a 20 s turn, 6 s done and 7900 ms away, 7 whole seconds are added: 13 are done and 7
    // are left. A negative pause counts as 0.
    const float left = turnSeconds_ - done;
    if (left <= 0) {
        setTurn(false, 0);
        return;
    }
    stopTurn();
    // Restarts with the time left but the full length of the turn, so the ring goes on from its
    // place instead of starting as a full one.
    startTurn(left, turnSeconds_, SeatView::chair() == kMyChair);
}

void PokerSeatView::ResetPlayerForNewGame() {
    clearDealer();
    AmiAWinner = false;
    // A folded seat is left as it lies; the others lose their lift and grey at once instead of
    // waiting for the highlight's timer.
    if (state_ != PlayerStates::FOLD)
        undoHandHighlight();
}

}  // namespace poker
