/*
 * Builds the table for four chairs once, node by node, and afterwards shows, hides and moves those
 * nodes as the game goes on. State comes in through calls for a chair, a hand place or a trick
 * slot, and a slot has the same number as the chair that plays into it. The player's taps go out
 * through the callbacks in choices_, which are looked up at the moment of the tap. Most motion is
 * a chain of tweens whose callbacks hold a Ref to the view. Because a chain can outlive the deal
 * or trick it began in, dealRound_ and trickRound_ are counted up to make late steps give up.
 * create() builds everything before it returns, and the other methods rely on those nodes being
 * there.
 */
#include "games/twentynine/views/TwentyNineTableView.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/twentynine/model/BidButtons.h"
#include "games/twentynine/views/TeamHighlight.h"
#include "games/twentynine/views/TrumpFiguring.h"
#include "games/twentynine/views/TwentyNinePlayerView.h"
#include "shell/assets/Art.h"
#include "shell/media/AudioPlayer.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/model/CardData.h"
#include "table/players/PlayerImageDataSmall.h"
#include "table/players/PlayerImageFetcher.h"
#include "table/widgets/ChipArt.h"
#include "table/widgets/ShapeArt.h"
#include "table/widgets/TablePot.h"

namespace twentynine {

namespace {
using shell::WidgetBuilder;
// The top chair stands below the header, its state word too.
constexpr engine::Vec2 kChairPos[4] = {{-540, -240}, {-540, 60}, {0, 184}, {510, 60}};
// The trick's cards are a little smaller than the hand's, so that the four fit between the top
// seat's name and balance and a hand card raised to be played, clear of both.
constexpr float kTrickScale = 0.85f;
// Measured in table units, by slot. buildTrick divides these by kTrickScale, because the cards'
// parent is itself scaled down.
constexpr engine::Vec2 kTrickPos[4] = {{0, -112}, {-120, -56}, {0, 0}, {120, -56}};
// The height of the hand's parent node. The cards themselves are laid out at y 0 inside it.
constexpr float kHandY = -285;
// Added to the hand card's height when layCard starts a flight from it, so the card seems to leave
// from its raised position.
constexpr float kRaise = 50;
// The state box can show at any moment the server says: it stands in the free lane between the
// left seats and the trick, clear of the hand and the trick, its longer texts on two lines.
constexpr engine::Vec2 kStateBoxPos{-285, -56};
constexpr engine::Vec2 kStateBoxSize{220, 64};
// The bid and trump popups lie between the side seats' pictures and bid marks and below the top
// seat's balance, so that a player choosing still sees who sits where and who bid what.
constexpr engine::Vec2 kPopupPos{0, -40};
// A bid button is 56 wide, so neighbours stand 8 apart.
constexpr float kBidSpacing = 64;
constexpr float kBidRowY = 15;
// Above the top chair the suit rows would lie over the header, above the side chairs over the
// score board and the pot: they show below the name instead. The player's own chair keeps them above.
constexpr int kOwnChair = 0;
// Relative to the seat's own node, and used for both the question mark and the trump symbols.
constexpr float kFiguringBelowY = -140;
// The trump banners grow to this height only; their labels stand upright against it, small
// enough for the longer one to keep to one line, so the text is neither squashed nor cut.
constexpr float kHeadingScale = 0.73f;
// The full size before scaling. At kHeadingScale the banner is 36 * 0.73, about 26 units, high on
// the table.
constexpr engine::Vec2 kHeadingSize{150, 36};

// Cancels the banner's vertical squeeze for its text. The banner is scaled to 0.73 in y and the
// label to 1 / 0.73, about 1.37, so the letters end at scale 1. The label's box is made 0.73 as
// high beforehand, so that after its own stretch it again fills the banner exactly. It relies on
// resetTrump giving the banner that y scale.
void headingLabel(engine::Node& banner, const char* text) {
    engine::Text& label = WidgetBuilder::text(banner, "Label", {0, 0},
                                              {kHeadingSize.x, kHeadingSize.y * kHeadingScale}, 15, text);
    label.node().setLocalScale({1, 1 / kHeadingScale, 1});
}
// In the trick node's own coordinates, since gatherTrick moves the cards with moveLocal.
constexpr engine::Vec2 kTrickCentre{0, 0};
// The one anchor of the trump corner: the trump card, both headings, the turned-up display and the
// button are all placed from it, so moving it moves the whole group.
constexpr engine::Vec2 kHolderPos{560, -170};
constexpr engine::Color kPanel{0.07f, 0.09f, 0.13f, 0.94f};
constexpr engine::Color kBar{0.95f, 0.76f, 0.20f, 1};
constexpr engine::Color kCardBack{0.16f, 0.24f, 0.55f, 1};
constexpr const char* kCardBackPicture = "CardBack";
// The common back carries a suit in its medallion, which a player could take for the trump: the
// closed trump card shows a back without one.
constexpr const char* kTrumpBackPicture = "TrumpCardBack";

// Falls back to the common back when the picture without a suit cannot be shown, so the card still
// gets a back.
void showTrumpBack(engine::Image& back) {
    if (!shell::Art::show(back, kTrumpBackPicture))
        shell::Art::show(back, kCardBackPicture);
}
constexpr engine::Color kTeamA{0.18f, 0.42f, 0.85f, 1};
constexpr engine::Color kTeamB{0.80f, 0.22f, 0.22f, 1};
constexpr engine::Color kBox{0.0f, 0.0f, 0.0f, 0.6f};
// The winners' amount lights up once as it is shown.
constexpr const char* kWinnerPotLight = "Lighting29";
// Shared by the animator state and the hand-made flashes. lightWinnerPot splits it into four fades
// of 0.3 seconds.
constexpr float kLightSeconds = 1.2f;
// The card view's own flip clip: every turned card sounds the same.
constexpr const char* kFlipSound = "HAND_CARD_FLIP";

// A node without an image of its own is left as it is, so callers need not check first.
void colourOf(engine::Node& node, engine::Color c) {
    if (auto* image = node.getComponent<engine::Image>())
        image->setColor(c);
}
}  // namespace

// build() runs here, before the view is handed out, so a caller can seat players or deal at once.
TwentyNineTableView& TwentyNineTableView::create(engine::Node& layer) {
    engine::Node& root = layer.addChild(kRoot);
    TwentyNineTableView& view = root.addComponent<TwentyNineTableView>();
    view.build();
    return view;
}

// A null node gives the origin instead of a crash. flyTrumpCard depends on this when the chair is
// out of range or has no trump origin.
engine::Vec3 TwentyNineTableView::worldOf(const engine::Node* node) const {
    return node ? node->position() : engine::Vec3{};
}

void TwentyNineTableView::build() {
    engine::Node& root = node();
    // Drawing order: board and pot, trick, seats, hand, trump, then the popups on top.
    buildBoard(root);
    buildTrick(root);
    buildSeats(root);
    buildHand(root);
    buildTrump(root);
    buildBidPopup(root);
    buildTrumpChooser(root);
}

// ---------------------------------------------------------------- seats

void TwentyNineTableView::buildSeats(engine::Node& root) {
    // The seats share one parent, which also carries the team highlight. The order of creation is
    // the chair number, and seats_ is indexed by it.
    engine::Node& seats = root.addChild("Seats");
    for (int chair = 0; chair < kChairs; ++chair) {
        TwentyNinePlayerView& view =
            TwentyNinePlayerView::create(seats, "Seat" + std::to_string(chair), chair);
        view.node().setLocalPosition({kChairPos[chair].x, kChairPos[chair].y, 0});
        seats_[static_cast<std::size_t>(chair)] = &view;
        if (chair != kOwnChair)
            for (TrumpFiguring* row : {view.questionMark(), view.trumpFiguring()})
                if (row)
                    row->node().setLocalPosition({0, kFiguringBelowY, 0});
    }
    // Gives null for a seat that has no name text, so the highlight receives a gap there and not a
    // bad pointer.
    auto name = [this](int chair) -> engine::Node* {
        engine::Text* text = seats_[static_cast<std::size_t>(chair)]->nameText();
        return text ? &text->node() : nullptr;
    };
    // Must come after the loop, because it takes the addresses of all four seats.
    teamHighlight_ = &seats.addComponent<TeamHighlight>();
    teamHighlight_->setSeats(
        {&seats_[0]->node(), &seats_[1]->node(), &seats_[2]->node(), &seats_[3]->node()});
    // Partners sit opposite each other: chairs 0 and 2 form one team, chairs 1 and 3 the other.
    teamHighlight_->setTeamTexts({name(0), name(2)}, {name(1), name(3)});
}

// Touches only the symbol rows that can be seen right now. A row hidden at the time of the call is
// neither started nor stopped, so the call has to be made again if that row is shown later.
void TwentyNineTableView::runSymbolAnimations(bool run) {
    for (TwentyNinePlayerView* view : seats_)
        for (TrumpFiguring* figuring : {view->questionMark(), view->trumpFiguring()})
            if (figuring && figuring->node().activeInHierarchy()) {
                if (run)
                    figuring->InitFiguringAnim();
                else
                    figuring->DisableFiguringAnim();
            }
}

// Fires the winning card's highlight again while a trick is being gathered. highest_ is set by
// gatherTrick and emptied by returnTrickWinner and clearTrick, so outside that span the call does
// nothing.
void TwentyNineTableView::highlightTrickWinner() {
    if (!highest_)
        return;
    table::CardView* card = trickCard(*highest_);
    if (!card || !card->node().activeInHierarchy())
        return;
    if (auto* animator = card->node().getComponent<engine::Animator>())
        animator->setTrigger("ShowHighLight");
}

// The gate for the per-chair calls below: a chair outside 0 to 3 gives null and the call is
// quietly ignored. The range is checked before the cast, which would turn a negative chair into a
// huge index.
TwentyNinePlayerView* TwentyNineTableView::seat(int chair) const {
    return chair >= 0 && chair < kChairs ? seats_[static_cast<std::size_t>(chair)] : nullptr;
}

// The address is stored before the download starts, because the download's callback compares
// against it and would drop a picture that did not match. Storing an empty address also makes a
// picture still on its way for the previous player fail that comparison.
void TwentyNineTableView::setPlayer(int chair, int64_t playerId, const std::string& name,
                                    const std::string& pictureUrl, bool animate) {
    if (TwentyNinePlayerView* view = seat(chair)) {
        view->sitDown(playerId, name, animate);
        view->profilePicURL = pictureUrl;
        if (!pictureUrl.empty())
            downloadPicture(chair, pictureUrl);
    }
}

// The seat is held by Ref and the address is copied into the callback, as the answer may come
// after the view is gone or the seat has changed hands. If a player leaves and another with a
// different picture sits down, the first answer no longer matches profilePicURL and is thrown
// away.
void TwentyNineTableView::downloadPicture(int chair, const std::string& url) {
    engine::Ref<TwentyNinePlayerView> target(seat(chair));
    table::PlayerImageFetcher::fetch(table::PlayerImageDataSmall(std::nullopt, 0, 0, url),
                                     [target, url](table::PlayerImageDataSmall& done) {
                                         TwentyNinePlayerView* view = target.get();
                                         // A late picture of a player who has left is dropped.
                                         if (!view || view->profilePicURL != url || !done.getPixmap())
                                             return;
                                         // The picture is set first and the image then tinted
                                         // plain white, so that no earlier tint colours the photo.
                                         view->setPicture(*done.getPixmap());
                                         if (engine::Image* pic = view->picture())
                                             pic->setColor({1, 1, 1, 1});
                                     });
}

void TwentyNineTableView::clearPlayer(int chair, bool animate) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->leave(animate);
}
void TwentyNineTableView::setBalance(int chair, int64_t balance) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->setChips(balance);
}
void TwentyNineTableView::showDealer(int chair, bool shown) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showDealer(shown);
}
void TwentyNineTableView::showChipsBlock(int chair, bool shown) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showChipsBlock(shown);
}
// Any running turn is stopped before the new one starts. The time left and the full time are
// passed separately, so a turn joined late, say with 5 of 20 seconds left, can be shown as partly
// used up.
void TwentyNineTableView::startTurnRing(int chair, int32_t secondsLeft, int32_t totalSeconds) {
    if (TwentyNinePlayerView* view = seat(chair)) {
        view->stopTurn();
        view->startTurn(static_cast<float>(secondsLeft), static_cast<float>(totalSeconds), false);
    }
}
void TwentyNineTableView::stopTurnRing(int chair) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->stopTurn();
}
void TwentyNineTableView::hideBidMark(int chair) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->hideBidMark();
}
void TwentyNineTableView::showBidMark(int chair, int32_t bid) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showBidMark(bid);
}
void TwentyNineTableView::showQuestionMark(int chair, bool shown) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showQuestionMark(shown);
}
void TwentyNineTableView::showTrumpFiguring(int chair, bool shown) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showTrumpFiguring(shown);
}
void TwentyNineTableView::showPointView(int chair, bool shown) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showPointView(shown);
}
void TwentyNineTableView::setPoints(int chair, const std::string& points) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->setPoints(points);
}
void TwentyNineTableView::showWinner(int chair) {
    if (TwentyNinePlayerView* view = seat(chair))
        view->showWinner();
}

// Reads the name of the seat's node, not the text of its name label. A chair out of range gives an
// empty string.
std::string TwentyNineTableView::nameOf(int chair) const {
    const TwentyNinePlayerView* view = seat(chair);
    return view ? view->node().name() : std::string();
}

// ---------------------------------------------------------------- hand

void TwentyNineTableView::buildHand(engine::Node& root) {
    // Hand cards are created once and reused in every deal. Each index of hand_ is a fixed place,
    // and handShown_ says whether that place still holds a card.
    engine::Node& hand = root.addChild("Hand");
    hand.setLocalPosition({0, kHandY, 0});
    handRoot_ = &hand;
    for (int place = 0; place < kHandPlaces; ++place) {
        table::CardView& card = table::CardView::create(hand, "Card" + std::to_string(place));
        card.sourceFolder = kHandFolder;
        card.node().setActive(false);
        hand_[static_cast<std::size_t>(place)] = &card;
    }
    seventhCard_ = &table::CardView::create(hand, "SeventhCard");
    seventhCard_->sourceFolder = kHandFolder;
    // It lies closed at the trump holder as the trump card.
    if (auto* back = seventhCard_->cardBack()->getComponent<engine::Image>())
        showTrumpBack(*back);
    seventhCard_->node().setActive(false);
}

// Out of range gives null, which setPlayable, removeCard and layCard each check for.
table::CardView* TwentyNineTableView::handCard(int place) const {
    return place >= 0 && place < kHandPlaces ? hand_[static_cast<std::size_t>(place)] : nullptr;
}

std::optional<int> TwentyNineTableView::placeOf(const table::CardView& card) const {
    for (int place = 0; place < kHandPlaces; ++place)
        if (hand_[static_cast<std::size_t>(place)] == &card)
            return place;
    return std::nullopt;
}

void TwentyNineTableView::layoutHand() {
    // The cards still in the hand close up round the middle.
    int count = 0;
    for (bool shown : handShown_)
        count += shown;
    int index = 0;
    for (int place = 0; place < kHandPlaces; ++place) {
        if (!handShown_[static_cast<std::size_t>(place)])
            continue;
        // Centres the row on x 0. With three cards the factors are -1, 0 and 1; with two they are
        // -0.5 and 0.5, each times kHandSpacing.
        const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kHandSpacing;
        hand_[static_cast<std::size_t>(place)]->setPosition(x, 0);
        ++index;
    }
}

void TwentyNineTableView::dealHand(const std::vector<std::string>& codes, std::optional<int> seventh,
                                   std::function<void()> seventhAtHolder) {
    // Every deal gets a new number. The flip callback and the delayed flight of the seventh card
    // compare it, so those left over from an earlier deal do nothing.
    const int round = ++dealRound_;
    seventhPlace_ = seventh;
    for (int place = 0; place < kHandPlaces; ++place) {
        table::CardView& card = *hand_[static_cast<std::size_t>(place)];
        // Codes fill the places from 0 upwards. A place past the last code is just marked as empty
        // here; switching its node off is the work of hideAllCards.
        const bool shown = static_cast<std::size_t>(place) < codes.size();
        handShown_[static_cast<std::size_t>(place)] = shown;
        if (!shown)
            continue;
        card.node().setActive(true);
        card.changeCard(table::CardData(codes[static_cast<std::size_t>(place)], false, false),
                        table::CardCategory::HANDCARD, true);
        card.ActDeactGreyoutImag(false);
        // The view already listens, but onMouseDown refuses a card that is not clickable, so taps
        // have no effect until setPlayable allows them.
        card.IsClickable = false;
        card.addListener(this);
        std::function<void()> flipped;
        // An empty seventh equals no place, so in a deal without one no card gets the callback.
        // Otherwise the flight to the holder waits until that very card has turned up.
        if (seventh == place)
            flipped = [this, round, seventhAtHolder] {
                if (round == dealRound_)
                    seventhToHolder(seventhAtHolder);
            };
        card.flipCard(true, kDealFlipDelay, place, false, "", std::move(flipped), true,
                      table::CardCategory::HANDCARD);
    }
    layoutHand();
}

void TwentyNineTableView::seventhToHolder(std::function<void()> atHolder) {
    if (!seventhPlace_)
        return;
    table::CardView& original = *hand_[static_cast<std::size_t>(*seventhPlace_)];
    // A stand-in takes the card's place so the rest of the hand keeps still.
    seventhCard_->changeCard(table::CardData(original.getCardData(), false, true),
                             table::CardCategory::HANDCARD, false);
    seventhCard_->setPosition(original.cardPosition());
    seventhCard_->node().setActive(true);
    // Only the node is hidden. handShown_ stays true for this place, so the card still counts as
    // part of the hand and can still be played.
    original.node().setActive(false);
    const int round = dealRound_;
    engine::Ref<TwentyNineTableView> self(this);
    engine()
        .tweens()
        .delayedCall(
            kSeventhToHolderDelay,
            [self, round, atHolder] {
                TwentyNineTableView* view = self.get();
                // The deal may have changed, or the card may have been played or put back, during
                // the delay. Any of these cancels the flight.
                if (!view || round != view->dealRound_ || !view->seventhCard_->node().activeInHierarchy())
                    return;
                // Called as the card sets off, not when it arrives, so the caller's work runs
                // alongside the flight of kFlightSeconds.
                if (atHolder)
                    atHolder();
                engine::Node& card = view->seventhCard_->node();
                // Uses a world position because the holder hangs from the table's root while this
                // card hangs from the hand. The card is the tween's target, which lets
                // putSeventhBack stop the flight.
                view->engine()
                    .tweens()
                    .move(card, view->worldOf(view->trumpHolder_), kFlightSeconds)
                    .setEase(engine::Ease::OutSine)
                    .setTarget(&card)
                    .onComplete([self] {
                        if (TwentyNineTableView* v = self.get()) {
                            v->seventhCard_->flipCard(false, 0.25f, 0, true, kFlipSound, nullptr, true,
                                                      table::CardCategory::HANDCARD);
                            // The banner for a seventh-card trump is always the player's own here,
                            // since the card flying is from this player's hand.
                            v->growBanner(*v->trumpHeading7_, true);
                        }
                    });
            })
        .setTarget(this);
}

// Greying, the clickable flag and the listener change together. A card that may not be played
// loses its listener as well, so it fails two separate checks on a tap.
void TwentyNineTableView::setPlayable(int place, bool playable) {
    table::CardView* card = handCard(place);
    if (!card)
        return;
    card->ActDeactGreyoutImag(!playable);
    card->IsClickable = playable;
    card->addListener(playable ? this : nullptr);
}

// Takes a played card out of the hand. The place keeps its index, so the places of the remaining
// cards do not shift even though they close up on screen.
void TwentyNineTableView::removeCard(int place) {
    table::CardView* card = handCard(place);
    if (!card)
        return;
    card->node().setActive(false);
    handShown_[static_cast<std::size_t>(place)] = false;
    if (seventhPlace_ == place)
        seventhCard_->node().setActive(false);
    // Whatever is left is unplayable until the next options.
    makeCardsUnclickable();
    layoutHand();
}

// Also clears the greying, so a hand waiting for its turn looks normal and not forbidden.
void TwentyNineTableView::makeCardsUnclickable() {
    for (table::CardView* card : hand_) {
        card->addListener(nullptr);
        card->ActDeactGreyoutImag(false);
        card->IsClickable = false;
    }
}

void TwentyNineTableView::hideAllCards() {
    ++dealRound_;
    for (int place = 0; place < kHandPlaces; ++place) {
        hand_[static_cast<std::size_t>(place)]->node().setActive(false);
        handShown_[static_cast<std::size_t>(place)] = false;
    }
}

void TwentyNineTableView::putSeventhBack() {
    engine::Node& card = seventhCard_->node();
    if (!card.activeSelf())
        return;
    engine().tweens().killTarget(&card);
    card.setParent(handRoot_);
    card.setActive(false);
}

void TwentyNineTableView::onMouseDown(table::CardView& card) {
    if (const auto place = placeOf(card); place && card.IsClickable && choices_.tapCard)
        choices_.tapCard(*place);
}

// ---------------------------------------------------------------- trick

void TwentyNineTableView::buildTrick(engine::Node& root) {
    engine::Node& trick = root.addChild("Trick");
    trick.setLocalScale(kTrickScale);
    trickRoot_ = &trick;
    for (int slot = 0; slot < kChairs; ++slot) {
        table::CardView& card = table::CardView::create(trick, "Slot" + std::to_string(slot));
        card.sourceFolder = kHandFolder;
        // Needed for the "ShowHighLight" trigger, which gatherTrick and highlightTrickWinner set
        // on the winning card.
        card.node().addComponent<engine::Animator>();
        card.node().setActive(false);
        trick_[static_cast<std::size_t>(slot)] = &card;
        // Undoes the parent's scale so that the cards land on kTrickPos as seen on the table: an x
        // of -120 is stored as -120 / 0.85, about -141.
        trickRest_[static_cast<std::size_t>(slot)] = {kTrickPos[slot].x / kTrickScale,
                                                      kTrickPos[slot].y / kTrickScale, 0};
    }
}

table::CardView* TwentyNineTableView::trickCard(int slot) const {
    return slot >= 0 && slot < kChairs ? trick_[static_cast<std::size_t>(slot)] : nullptr;
}

// Puts a card into a slot and flies it to its resting place. It may be called while the last trick
// is still being gathered, since it first takes the slot away from that animation.
void TwentyNineTableView::layCard(int slot, const std::string& code, int stackPlace,
                                  std::optional<int> fromHandPlace) {
    table::CardView* card = trickCard(slot);
    if (!card)
        return;
    engine::Node& n = card->node();
    // Counting up the slot's round and killing its tweens work together. The kill ends motion
    // already under way, and the new number turns away gather and flip callbacks that have yet to
    // arrive.
    ++trickRound_[static_cast<std::size_t>(slot)];
    engine().tweens().killTarget(&n);
    n.setActive(true);
    card->changeCard(table::CardData(code, false, true), table::CardCategory::HANDCARD, false);
    card->displayAsOpenCard(false);
    // From the hand card (raised a little), or from the seat that played it.
    if (table::CardView* from = fromHandPlace ? handCard(*fromHandPlace) : nullptr) {
        // Read in world units and written back the same way, because the hand and the scaled trick
        // have different parents.
        const engine::Vec3 start = from->node().position();
        n.setPosition({start.x, start.y + kRaise, 0});
    } else if (TwentyNinePlayerView* view = seat(slot)) {
        // Used when no hand place was given or the place is out of range, which is how the other
        // players' cards arrive.
        n.setPosition(view->node().position());
    }
    // Later cards lie on top of earlier ones. A negative place is raised to 0 before the cast,
    // which would otherwise make it a huge index.
    n.setSiblingIndex(static_cast<std::size_t>(std::max(0, stackPlace)));
    engine()
        .tweens()
        .moveLocal(n, trickRest_[static_cast<std::size_t>(slot)], kFlightSeconds)
        .setEase(engine::Ease::OutSine)
        .setTarget(&n);
    card->turnTo({0, 0, kTrickAngles[static_cast<std::size_t>(slot)]}, kFlightSeconds)
        .setEase(engine::Ease::OutSine);
}

// Plays the end of a trick: highlight the winner, wait for the last card to land, draw the cards
// to the centre, hide the losers, turn the winner down and send it to its seat. Each stage starts
// from the end of the one before it, and each checks the slot's round again.
void TwentyNineTableView::gatherTrick(int winnerSlot) {
    table::CardView* winner = trickCard(winnerSlot);
    if (!winner)
        return;
    if (auto* animator = winner->node().getComponent<engine::Animator>())
        animator->setTrigger("ShowHighLight");
    highest_ = winnerSlot;
    // The winner is drawn over the others, so it is the card still seen when they meet in the
    // centre.
    winner->node().setAsLastSibling();
    // A copy taken now, so that it can be compared with the live counters when the delay is over.
    // A slot whose number has moved on belongs to the next trick.
    std::array<int, kChairs> rounds = trickRound_;
    engine::Ref<TwentyNineTableView> self(this);
    engine()
        .tweens()
        .delayedCall(kFlightSeconds,
                     [self, rounds, winnerSlot] {
                         TwentyNineTableView* view = self.get();
                         if (!view)
                             return;
                         for (int slot = 0; slot < kChairs; ++slot) {
                             // A slot that took the next trick's card meanwhile keeps it.
                             if (view->trickRound_[static_cast<std::size_t>(slot)] !=
                                 rounds[static_cast<std::size_t>(slot)])
                                 continue;
                             engine::Node& n = view->trick_[static_cast<std::size_t>(slot)]->node();
                             // A slot that got no card in this trick, or whose card is already
                             // hidden, is left out.
                             if (!n.activeSelf())
                                 continue;
                             const int round = rounds[static_cast<std::size_t>(slot)];
                             view->trick_[static_cast<std::size_t>(slot)]
                                 ->turnTo({0, 0, 0}, kFlightSeconds)
                                 .setEase(engine::Ease::OutSine);
                             view->engine()
                                 .tweens()
                                 .moveLocal(n, {kTrickCentre.x, kTrickCentre.y, 0}, kFlightSeconds)
                                 .setEase(engine::Ease::OutSine)
                                 .setTarget(&n)
                                 .onComplete([self, slot, round, winnerSlot] {
                                     TwentyNineTableView* v = self.get();
                                     if (!v || v->trickRound_[static_cast<std::size_t>(slot)] != round)
                                         return;
                                     table::CardView& card = *v->trick_[static_cast<std::size_t>(slot)];
                                     // The losing cards vanish on reaching the centre, where the
                                     // winning card lies over them. Only the winner goes on to the
                                     // flip.
                                     if (slot != winnerSlot) {
                                         card.node().setActive(false);
                                         return;
                                     }
                                     // The winning card turns down, and once it lies face down goes to
                                     // its winner's side.
                                     card.flipCard(
                                         false, kFlipDelay, 3, true, kFlipSound,
                                         [self, slot, round] {
                                             if (TwentyNineTableView* w = self.get())
                                                 w->returnTrickWinner(slot, round);
                                         },
                                         true, table::CardCategory::HANDCARD);
                                 });
                         }
                     })
        .setTarget(this);
}

// The last stage of gatherTrick, reached from the winner's flip. The round is checked on entry and
// again on arrival, so a card laid in this slot meanwhile is neither moved nor hidden.
void TwentyNineTableView::returnTrickWinner(int slot, int round) {
    if (trickRound_[static_cast<std::size_t>(slot)] != round)
        return;
    engine::Node& n = trick_[static_cast<std::size_t>(slot)]->node();
    // From here on the card is leaving, so highlightTrickWinner must no longer light it.
    highest_.reset();
    // The won trick goes to the seat whose card won it, where that slot's cards come from.
    const TwentyNinePlayerView* winner = seat(slot);
    engine::Ref<TwentyNineTableView> self(this);
    engine()
        .tweens()
        .move(n, winner ? winner->node().position() : n.position(), kFlightSeconds)
        .setEase(engine::Ease::OutSine)
        .setTarget(&n)
        .onComplete([self, slot, round] {
            if (TwentyNineTableView* v = self.get())
                if (v->trickRound_[static_cast<std::size_t>(slot)] == round)
                    v->trick_[static_cast<std::size_t>(slot)]->node().setActive(false);
        });
}

// Drops the trick at once, without animation, and puts the hidden cards back at their resting
// places.
void TwentyNineTableView::clearTrick() {
    highest_.reset();
    for (int slot = 0; slot < kChairs; ++slot) {
        // Killing the card's tweens is not enough: the delayed start in gatherTrick has the view
        // as its target, not the card. The new number is what stops that one.
        ++trickRound_[static_cast<std::size_t>(slot)];
        engine::Node& n = trick_[static_cast<std::size_t>(slot)]->node();
        engine().tweens().killTarget(&n);
        n.setActive(false);
        n.setLocalPosition(trickRest_[static_cast<std::size_t>(slot)]);
    }
}

// ---------------------------------------------------------------- popups

TwentyNineTableView::Popup TwentyNineTableView::buildPopup(engine::Node& root, const std::string& name,
                                                           engine::Vec2 size, const std::string& title) {
    // Lays out a popup from its size alone. For 850 by 170 the title stands at y 63, the countdown
    // at x 375 and the bar at y -71 with a width of 810. The popup stays hidden until runTimer
    // opens it.
    Popup p;
    engine::Image& panel = WidgetBuilder::image(root, name, kPopupPos, size, kPanel);
    p.root = &panel.node();
    WidgetBuilder::text(*p.root, "Title", {0, size.y / 2 - 22}, {size.x, 30}, 22, title);
    p.bar = &WidgetBuilder::image(*p.root, "TimerBar", {0, -size.y / 2 + 14}, {size.x - 40, 8}, kBar).node();
    engine::Text& count =
        WidgetBuilder::text(*p.root, "Countdown", {size.x / 2 - 50, size.y / 2 - 22}, {80, 30}, 20);
    p.countdown = &count.node().addComponent<shell::TimeTicker>();
    p.countdown->setText(&count);
    p.countdown->setNoHours(true);
    p.root->setActive(false);
    return p;
}

// Opens a popup and runs two clocks beside each other: the bar takes seconds, the digits take
// milliseconds. The bar decides when the popup closes; the digits are for reading.
void TwentyNineTableView::runTimer(Popup& popup, float barSeconds, int64_t countdownMs) {
    popup.root->setActive(true);
    popup.countdown->reset();
    popup.countdown->setTime(countdownMs);
    popup.countdown->startCountdown();
    engine::TweenManager& tweens = engine().tweens();
    // The shrink of an earlier showing must go first, or its end would close the popup that has
    // just been opened again.
    tweens.killTarget(popup.bar);
    popup.bar->setLocalScale({1, 1, 1});
    // The callback keeps the node and not the Popup reference, so it does not depend on the struct
    // it was called with.
    engine::Node* root = popup.root;
    // Nothing is sent when the bar runs out: the server acts for the player.
    tweens.scaleX(*popup.bar, 0, barSeconds).setTarget(popup.bar).onComplete([root] {
        root->setActive(false);
    });
}

// Killing the bar also drops its closing step, so a popup opened again later is not shut by this
// one. Calling it on a closed popup leaves that popup closed.
void TwentyNineTableView::stopTimer(Popup& popup) {
    // The bar stops where it stands.
    engine().tweens().killTarget(popup.bar);
    popup.root->setActive(false);
}

void TwentyNineTableView::buildBidPopup(engine::Node& root) {
    bidPopup_ = buildPopup(root, "PlaceBidPopup", {850, 170}, "Place your bid");
    // The buttons are created in index order, so bidButtons_[i] answers to entry i of the list
    // given to showBidPopup. They are all built on one spot and are spread out when shown.
    for (int i = 0; i < BidButtons::kCount; ++i) {
        const int32_t bid = BidButtons::bidOf(i);
        engine::Button& button = WidgetBuilder::button(*bidPopup_.root, "Bid" + std::to_string(bid),
                                                       {0, kBidRowY}, {56, 48}, std::to_string(bid));
        // The bid is copied into the handler, and choices_.bid is read on the click, so the
        // callback may be set after the table is built.
        button.clicked.connect([this, bid] {
            if (choices_.bid)
                choices_.bid(bid);
        });
        bidButtons_.push_back(&button.node());
    }
    passButton_ = &WidgetBuilder::button(*bidPopup_.root, "Pass", {0, -45}, {140, 40}, "PASS",
                                         WidgetBuilder::kSecondaryButtonColor);
    passButton_->clicked.connect([this] {
        // A pass the server did not allow is not sent.
        if (passAllowed_ && choices_.bid)
            choices_.bid(0);
    });
}

void TwentyNineTableView::showBidPopup(const std::vector<bool>& buttons, bool passAllowed, int32_t barSeconds,
                                       int32_t turnMs) {
    // The bids on offer stand in one row round the middle.
    int count = 0;
    // A list shorter than the row counts as false for the missing buttons.
    for (std::size_t i = 0; i < bidButtons_.size(); ++i)
        count += i < buttons.size() && buttons[i];
    // Counts the buttons shown and not the loop's steps, so hidden bids leave no gap. Four bids
    // stand at x -96, -32, 32 and 96.
    int index = 0;
    for (std::size_t i = 0; i < bidButtons_.size(); ++i) {
        const bool shown = i < buttons.size() && buttons[i];
        bidButtons_[i]->setActive(shown);
        if (shown)
            bidButtons_[i]->setLocalPosition(
                {(static_cast<float>(index++) - static_cast<float>(count - 1) / 2) * kBidSpacing, kBidRowY,
                 0});
    }
    // Kept besides the button's own state, because the pass handler checks the flag again before
    // it sends 0.
    passAllowed_ = passAllowed;
    passButton_->setInteractable(passAllowed);
    runTimer(bidPopup_, static_cast<float>(barSeconds), turnMs);
}

void TwentyNineTableView::hideBidPopup() {
    stopTimer(bidPopup_);
}

void TwentyNineTableView::buildTrumpChooser(engine::Node& root) {
    trumpChooser_ = buildPopup(root, "ChooseTrumpPopup", {640, 170}, "Choose the trump");
    // Runs one step past the suits: the extra last button is "7th" and reports the number 7, while
    // the suit buttons report their own index. The buttons start at x -250 and follow every 100.
    for (int symbol = 0; symbol <= kSymbols; ++symbol) {
        const int32_t number = symbol < kSymbols ? symbol : 7;
        engine::Button& button =
            WidgetBuilder::button(*trumpChooser_.root, "Trump" + std::to_string(number),
                                  {-250.0f + 100.0f * static_cast<float>(symbol), 10}, {84, 64},
                                  symbol < kSymbols ? kSuitGlyphs[symbol] : "7th");
        button.clicked.connect([this, number] {
            if (choices_.trump)
                choices_.trump(number);
        });
    }
}

// The seconds are widened to 64 bits before they are multiplied, so 15 becomes 15000 milliseconds
// without any risk of overflow.
void TwentyNineTableView::showTrumpChooser(int32_t seconds) {
    // Every showing runs its own countdown and bar.
    runTimer(trumpChooser_, static_cast<float>(seconds), int64_t{seconds} * 1000);
}

void TwentyNineTableView::hideTrumpChooser() {
    stopTimer(trumpChooser_);
}

// ---------------------------------------------------------------- trump

void TwentyNineTableView::buildTrump(engine::Node& root) {
    // An empty node that marks where the seventh card flies to. It stands exactly where the trump
    // card lies.
    engine::Node& holder = root.addChild("TrumpHolderPos");
    holder.setLocalPosition({kHolderPos.x, kHolderPos.y, 0});
    trumpHolder_ = &holder;
    engine::Node& card = root.addChild("TrumpCard");
    card.setSize({90, 120});
    card.setLocalPosition({kHolderPos.x, kHolderPos.y, 0});
    trumpCard_ = &card;
    // The back is created before the front, so the front covers it when both are active. A flip
    // therefore has to switch only the front on or off.
    engine::Image& back = WidgetBuilder::image(card, "TrumpCardBack", {0, 0}, {90, 120}, kCardBack);
    showTrumpBack(back);
    trumpBack_ = &back.node();
    trumpFront_ = &WidgetBuilder::image(card, "TrumpCardFront", {0, 0}, {90, 120}, {1, 1, 1, 1}).node();
    // A seventh-card trump turns up as that card's own face.
    trumpFace_ = &table::CardView::create(*trumpFront_, "TrumpCardFace");
    trumpFace_->sourceFolder = kHandFolder;
    trumpFace_->node().setActive(false);
    for (int s = 0; s < kSymbols; ++s) {
        engine::Text& glyph = WidgetBuilder::text(*trumpFront_, "Symbol" + std::to_string(s), {0, 0},
                                                  {80, 80}, 56, kSuitGlyphs[s]);
        // Symbols 1 and 3 are the red suits, the others are nearly black.
        glyph.setColor(s == 1 || s == 3 ? engine::Color{0.8f, 0.1f, 0.1f, 1}
                                        : engine::Color{0.1f, 0.1f, 0.1f, 1});
        glyph.node().setActive(false);
        trumpSymbols_[static_cast<std::size_t>(s)] = &glyph.node();
    }
    card.setActive(false);
    // Both banners stand on the same spot above the card. flyTrumpCard grows this one and
    // seventhToHolder the other.
    trumpHeading_ =
        &WidgetBuilder::image(root, "TrumpHeading", {kHolderPos.x, kHolderPos.y + 85}, kHeadingSize, kTeamA)
             .node();
    headingLabel(*trumpHeading_, "TRUMP SET");
    trumpHeading7_ =
        &WidgetBuilder::image(root, "TrumpHeading_7", {kHolderPos.x, kHolderPos.y + 85}, kHeadingSize, kTeamA)
             .node();
    headingLabel(*trumpHeading7_, "7TH CARD TRUMP");
    seventhDisplay_ = &table::CardView::create(root, "SeventhDisplayCardAfterFlip");
    seventhDisplay_->sourceFolder = kHandFolder;
    seventhDisplay_->setPosition(kHolderPos);
    seventhDisplay_->node().setActive(false);
    engine::Button& show = WidgetBuilder::button(root, "ShowTrumpButton", {kHolderPos.x, kHolderPos.y - 130},
                                                 {150, 44}, "Show Trump");
    // On one line inside the button, which stands by the window's edge.
    if (engine::Text* label = WidgetBuilder::buttonLabel(show))
        label->setFontSize(22);
    show.clicked.connect([this] {
        if (choices_.showTrump)
            choices_.showTrump();
    });
    showTrumpButton_ = &show.node();
    // Has to come last, as it touches every node made above. It also folds the banners, which are
    // built at full width.
    resetTrump();
}

// Shows the one matching glyph and hides the rest. A number outside the suits, such as -1, hides
// them all.
void TwentyNineTableView::showSymbol(int32_t symbol) {
    for (int s = 0; s < kSymbols; ++s)
        trumpSymbols_[static_cast<std::size_t>(s)]->setActive(s == symbol);
}

// Grows from the width the banner has now, which is 0 after resetTrump. Only x is changed, so the
// reduced height set there is kept. Blue stands for the player's own trump, red for somebody
// else's.
void TwentyNineTableView::growBanner(engine::Node& banner, bool mine) {
    colourOf(banner, mine ? kTeamA : kTeamB);
    banner.setActive(true);
    engine().tweens().killTarget(&banner);
    engine().tweens().scaleX(banner, 1, 1.5f).setTarget(&banner);
}

// Flies the trump card from the chooser's seat to the holder. The player who chose sees the symbol
// on the way; for the others the front is off and no symbol is set, so nothing gives the trump
// away.
void TwentyNineTableView::flyTrumpCard(int fromChair, bool mine, int32_t symbol) {
    engine::Node& card = *trumpCard_;
    engine::TweenManager& tweens = engine().tweens();
    tweens.killTarget(&card);
    trumpFront_->setActive(mine);
    trumpBack_->setActive(true);
    trumpFace_->node().setActive(false);
    showSymbol(mine ? symbol : -1);
    const TwentyNinePlayerView* from = seat(fromChair);
    // Remembered beyond this flight: revealTrump sends the card back to the same point.
    trumpFlightStart_ = worldOf(from ? from->trumpOrigin() : nullptr);
    card.setPosition(trumpFlightStart_);
    card.setLocalRotation(0);
    card.setActive(true);
    engine::Ref<TwentyNineTableView> self(this);
    tweens.rotateLocal(card, -360, 0.78f, engine::RotateMode::Beyond360)
        .setEase(engine::Ease::OutSine)
        .setTarget(&card);
    // The trump card hangs directly from the table's root, so kHolderPos can be used as a local
    // position.
    tweens.moveLocal(card, {kHolderPos.x, kHolderPos.y, 0}, kFlightSeconds)
        .setEase(engine::Ease::OutSine)
        .setTarget(&card)
        .onComplete([self, mine] {
            TwentyNineTableView* view = self.get();
            if (!view)
                return;
            // The turn ends at -360, which looks the same as 0. Writing 0 gives later turns a
            // plain starting angle.
            view->trumpCard_->setLocalRotation(0);
            // The owner's face turns down, then the banner grows; the others saw only the back.
            if (!mine) {
                view->growBanner(*view->trumpHeading_, false);
                return;
            }
            // Turned to the back first, and the banner is started from the flip's own end, so the
            // two do not overlap.
            view->flipTrumpCard(false, [self] {
                if (TwentyNineTableView* v = self.get())
                    v->growBanner(*v->trumpHeading_, true);
            });
        });
}

// Turns the card by squeezing it to no width, swapping the side and widening it again, each half
// taking half of FLIP_DURATION. The callback is moved from stage to stage and runs at the end; it
// may be null. Each stage has the card as its target, so one killTarget stops the flip wherever it
// stands.
void TwentyNineTableView::flipTrumpCard(bool toFront, std::function<void()> done) {
    engine::Node& card = *trumpCard_;
    engine::TweenManager& tweens = engine().tweens();
    engine::Ref<TwentyNineTableView> self(this);
    const float half = table::CardView::FLIP_DURATION / 2;
    tweens
        .delayedCall(kFlipDelay,
                     [self, toFront, half, done = std::move(done)]() mutable {
                         TwentyNineTableView* v = self.get();
                         if (!v)
                             return;
                         // The sound is left out when there is no player for it; the flip goes on.
                         if (auto* audio = shell::AudioPlayer::instance())
                             audio->playSound(kFlipSound, 0);
                         engine::TweenManager& t = v->engine().tweens();
                         // Edge-on halfway, where the side shown changes.
                         t.scaleX(*v->trumpCard_, 0, half)
                             .setTarget(v->trumpCard_)
                             .onComplete([self, toFront, half, done = std::move(done)]() mutable {
                                 TwentyNineTableView* w = self.get();
                                 if (!w)
                                     return;
                                 w->trumpFront_->setActive(toFront);
                                 w->engine()
                                     .tweens()
                                     .scaleX(*w->trumpCard_, 1, half)
                                     .setTarget(w->trumpCard_)
                                     .onComplete(std::move(done));
                             });
                     })
        .setTarget(&card);
}

void TwentyNineTableView::showTrumpButton(bool shown) {
    showTrumpButton_->setActive(shown);
}

// Turns the trump up for everybody. An empty seventhCard means a plain suit trump; otherwise it is
// the code of the card to show, and symbol is not used.
void TwentyNineTableView::revealTrump(int32_t symbol, const std::string& seventhCard, bool mine) {
    showSymbol(-1);
    engine::Ref<TwentyNineTableView> self(this);
    if (seventhCard.empty()) {
        // A symbol trump turns face up where it lies.
        trumpCard_->setActive(true);
        engine().tweens().killTarget(trumpCard_);
        // A flip stopped halfway leaves the card narrow, so its full width is restored before the
        // next flip squeezes it again.
        trumpCard_->setLocalScale(1);
        trumpFace_->node().setActive(false);
        // Set before the flip, so the glyph is already in place when the front is switched on
        // halfway.
        showSymbol(symbol);
        flipTrumpCard(true, nullptr);
        showTrumpButton_->setActive(false);
        return;
    }
    // The seventh card turns up: the owner's own card, or for the others the trump card. When
    // the turn ends the display shows its face and the turned card goes back and is hidden.
    const bool ownCard = mine && seventhCard_->node().activeSelf();
    const table::CardData face(seventhCard, false, true);
    auto afterFlip = [self, face, ownCard] {
        TwentyNineTableView* v = self.get();
        if (!v)
            return;
        // The display takes over the face at the holder before the turned card leaves, so the
        // trump stays in view while that card flies off.
        v->seventhDisplay_->changeCard(face, table::CardCategory::HANDCARD, false);
        v->seventhDisplay_->node().setActive(true);
        engine::Node& moved = ownCard ? v->seventhCard_->node() : *v->trumpCard_;
        engine::Vec3 back = v->trumpFlightStart_;
        const bool toHand = ownCard && v->seventhPlace_.has_value();
        // The owner's card goes home to its place in the hand, which is read now because the hand
        // may have closed up since the deal. Any other card goes to where its flight began.
        if (toHand)
            back = v->hand_[static_cast<std::size_t>(*v->seventhPlace_)]->node().position();
        v->engine().tweens().killTarget(&moved);
        v->engine()
            .tweens()
            .move(moved, back, kFlightSeconds)
            .setEase(engine::Ease::OutSine)
            .setTarget(&moved)
            .onComplete([self, toHand] {
                TwentyNineTableView* w = self.get();
                if (!w)
                    return;
                if (toHand) {
                    w->seventhCard_->node().setActive(false);
                    const int place = *w->seventhPlace_;
                    table::CardView& card = *w->hand_[static_cast<std::size_t>(place)];
                    // Back in its place in the hand, unless it was played from the holder.
                    if (w->handShown_[static_cast<std::size_t>(place)]) {
                        card.node().setActive(true);
                        card.displayAsOpenCard(false);
                    }
                } else {
                    w->trumpCard_->setActive(false);
                }
            });
    };
    if (ownCard) {
        seventhCard_->changeCard(face, table::CardCategory::HANDCARD, true);
        seventhCard_->flipCard(true, kFlipDelay, 0, true, kFlipSound, afterFlip, true,
                               table::CardCategory::HANDCARD);
    } else {
        trumpCard_->setActive(true);
        engine().tweens().killTarget(trumpCard_);
        trumpCard_->setLocalScale(1);
        // Starts from the back with the face already laid on the hidden front, so the card's code
        // does not show before the flip is halfway.
        trumpFront_->setActive(false);
        trumpBack_->setActive(true);
        trumpFace_->changeCard(face, table::CardCategory::HANDCARD, false);
        trumpFace_->node().setActive(true);
        trumpFace_->displayAsOpenCard(false);
        flipTrumpCard(true, afterFlip);
    }
    showTrumpButton_->setActive(false);
}

void TwentyNineTableView::resetTrump() {
    showSymbol(-1);
    engine().tweens().killTarget(trumpCard_);
    trumpCard_->setActive(false);
    trumpFront_->setActive(false);
    trumpBack_->setActive(true);
    trumpFace_->node().setActive(false);
    showTrumpButton_->setActive(false);
    seventhDisplay_->node().setActive(false);
    // Both banners go, the seventh card's too, so the last game's never shows on this one.
    for (engine::Node* banner : {trumpHeading_, trumpHeading7_}) {
        engine().tweens().killTarget(banner);
        // Width 0 is the starting point for growBanner, which changes x alone. The height has to
        // be right already, and it is what headingLabel reckons with.
        banner->setLocalScale({0, kHeadingScale, kHeadingScale});
        // Folded to no width it would still draw as a thin line.
        banner->setActive(false);
    }
    trumpFlightStart_ = {};
}

// ---------------------------------------------------------------- board

void TwentyNineTableView::buildBoard(engine::Node& root) {
    // Below the header, clear of its buttons.
    engine::Image& board = WidgetBuilder::image(root, "GameScoreBoard", {-510, 215}, {240, 90}, kPanel);
    // This order is also the order of the four texts in setScores.
    const char* names[4] = {"BlueTarget", "BlueScore", "RedTarget", "RedScore"};
    WidgetBuilder::text(board.node(), "BlueTeam", {-60, 25}, {110, 26}, 18, "BLUE").setColor(kTeamA);
    WidgetBuilder::text(board.node(), "RedTeam", {60, 25}, {110, 26}, 18, "RED").setColor(kTeamB);
    for (int i = 0; i < 4; ++i) {
        // Gives x -85, -35, 35 and 85: two numbers under each team's name, 25 to either side of
        // it.
        const float x = (i < 2 ? -60.0f : 60.0f) + (i % 2 == 0 ? -25.0f : 25.0f);
        scores_[static_cast<std::size_t>(i)] =
            &WidgetBuilder::text(board.node(), names[i], {x, -15}, {50, 30}, 22, "0");
    }
    stateBox_ = &WidgetBuilder::image(root, "GameStateInfoBox", kStateBoxPos, kStateBoxSize, kBox).node();
    stateText_ = &WidgetBuilder::text(*stateBox_, "MessageContent", {0, 0},
                                      {kStateBoxSize.x - 14, kStateBoxSize.y - 4}, 20);
    stateBox_->setActive(false);

    pot_ = &table::TablePot::create(root, "TablePot");
    // The pot's home. playBootPot moves the pot away, puts it back here and uses the point as the
    // boot label's goal.
    potRest_ = {kPotX, kPotY, 0};
    pot_->node().setLocalPosition(potRest_);
    pot_->node().setSize({160, 40});
    // The pot's parts are looked up by name, and a part that is not found is skipped.
    if (engine::Node* chips = pot_->node().find("PotChips")) {
        chips->setSize({30, 30});
        chips->setLocalPosition({-55, 0, 0});
        colourOf(*chips, kBar);
    }
    if (engine::Node* label = pot_->node().find("PotText")) {
        label->setSize({110, 30});
        label->setLocalPosition({15, 0, 0});
    }
    bootLabel_ = &WidgetBuilder::image(root, "StaticBet", {kPotX, kPotY - 60}, {90, 30}, kBar).node();
    bootText_ = &WidgetBuilder::text(*bootLabel_, "StaticBetText", {0, 0}, {90, 30}, 18);
    bootText_->setColor({0.1f, 0.1f, 0.1f, 1});
    bootLabel_->setActive(false);
    servicePot_ = &WidgetBuilder::text(root, "ServicePot", {kServiceX, kServiceY}, {100, 26}, 18).node();
    serviceText_ = servicePot_->getComponent<engine::Text>();
    servicePot_->setActive(false);
    winnerPot_ =
        &WidgetBuilder::image(root, "WinnerPotDisplay", {kPotX, kPotY - 50}, {160, 36}, kPanel).node();
    // The pot's amount stays here once the boot has gone in: it carries the pot's chips beside it.
    engine::Image& chips = WidgetBuilder::image(*winnerPot_, "WinnerPotChips", {-55, 0}, {30, 30}, kBar);
    table::ChipArt::show(chips, table::ChipArt::kStack);
    winnerText_ = &WidgetBuilder::text(*winnerPot_, "WinnerTxt", {15, 0}, {110, 34}, 22);
    // The light that runs round the winners' amount once the service share is off.
    engine::Image& light =
        WidgetBuilder::image(*winnerPot_, "WinnerPotLight", {0, 0}, {196, 72}, {1, 1, 1, 0});
    // Built with alpha 0, so the glow cannot be seen until lightWinnerPot fades it in. It is
    // larger than the amount's panel and therefore lets clicks pass through.
    light.setSprite(table::ShapeArt::edgeGlow());
    light.setRaycastTarget(false);
    winnerLight_ = &light.node();
    winnerLight_->setActive(false);
    winnerPot_->addComponent<engine::Animator>().addState({kWinnerPotLight, kLightSeconds, false, "", {}});
    winnerPot_->setActive(false);
}

// Plays the animator state and, with it, a glow made from tweens: two flashes of 0.3 seconds in
// and 0.3 out, which add up to kLightSeconds.
void TwentyNineTableView::lightWinnerPot() {
    if (auto* animator = winnerPot_->getComponent<engine::Animator>())
        animator->play(kWinnerPotLight);
    engine::Image* light = winnerLight_->getComponent<engine::Image>();
    if (!light)
        return;
    engine::TweenManager& tweens = engine().tweens();
    // A second call during the flashes starts over. Stopping the old run first keeps its last step
    // from switching the glow off in the middle of the new one.
    tweens.killTarget(winnerLight_);
    light->setColor({kBar.r, kBar.g, kBar.b, 0});
    winnerLight_->setActive(true);
    // Two flashes round the winners' amount, then the light goes.
    engine::SequenceHandle flash = tweens.sequence();
    for (int i = 0; i < 2; ++i)
        flash.append(tweens.fade(*light, 1, kLightSeconds / 4))
            .append(tweens.fade(*light, 0, kLightSeconds / 4));
    engine::Node* node = winnerLight_;
    flash.appendCallback([node] { node->setActive(false); });
    flash.setTarget(winnerLight_);
}

// Goes as far as the shorter of the two lists: missing entries leave their numbers as they were,
// extra ones are ignored.
void TwentyNineTableView::setScores(const std::vector<std::string>& four) {
    for (std::size_t i = 0; i < scores_.size() && i < four.size(); ++i)
        scores_[i]->setText(four[i]);
}

// No text hides the box and leaves the old words in it, unseen, until the next message.
void TwentyNineTableView::showState(const std::optional<std::string>& text) {
    stateBox_->setActive(text.has_value());
    if (text)
        stateText_->setText(*text);
}

void TwentyNineTableView::showWinnerPot(bool shown) {
    winnerPot_->setActive(shown);
}

// Tells the boot's story in about 3.4 seconds. The label grows until 0.5 and reaches the pot at
// 1.2; the service share rises until 2.7, with the pot dropping to the winners' amount at 1.9.
// Then the winners' box lights up and the pot slides into it. Changing one duration means changing
// the sums used for the inserted steps too.
void TwentyNineTableView::playBootPot(int64_t boot, int64_t pot, int64_t service, int64_t winners) {
    engine::TweenManager& tweens = engine().tweens();
    // The whole sequence has bootLabel_ as its target, so killing that one ends an earlier run.
    // The pot is then put back, as that run may have left it on its way.
    for (engine::Node* n : {bootLabel_, servicePot_, &pot_->node()})
        tweens.killTarget(n);
    pot_->node().setLocalPosition(potRest_);
    bootText_->setText(std::to_string(boot));
    bootLabel_->setActive(true);
    bootLabel_->setLocalPosition({kPotX, kPotY - 60, 0});
    bootLabel_->setLocalScale(0.5f);
    engine::Ref<TwentyNineTableView> self(this);
    engine::SequenceHandle run = tweens.sequence();
    run.append(tweens.scale(*bootLabel_, 1, 0.5f))
        .append(tweens.moveLocal(*bootLabel_, potRest_, 0.7f))
        .appendCallback([self, pot, service] {
            TwentyNineTableView* v = self.get();
            if (!v)
                return;
            v->bootLabel_->setActive(false);
            v->pot_->setPotAmount(pot);
            v->pot_->addBetToPot(pot, false);
            v->servicePot_->setActive(true);
            // Put back at its start and full size each time, because the run before left it raised
            // and shrunk to half.
            v->servicePot_->setLocalPosition({kServiceX, kServiceY, 0});
            v->servicePot_->setLocalScale(1);
            // No share leaves the label as it was.
            if (service != 0)
                v->serviceText_->setText(std::to_string(service));
        })
        // The share rises off the pot while the pot already reads the winners' amount.
        .append(tweens.moveLocalY(*servicePot_, kServiceY + kServiceRise, 1.5f))
        .insertCallback(0.5f + 0.7f + 0.7f,
                        [self, winners] {
                            if (TwentyNineTableView* v = self.get())
                                v->pot_->addBetToPot(winners, false);
                        })
        .insert(0.5f + 0.7f, tweens.scale(*servicePot_, 0.5f, 1.5f))
        .appendCallback([self] {
            TwentyNineTableView* v = self.get();
            if (!v)
                return;
            v->servicePot_->setActive(false);
            v->winnerPot_->setActive(true);
            v->lightWinnerPot();
        })
        .append(tweens.moveLocal(pot_->node(), winnerPot_->localPosition(), 0.7f))
        .appendCallback([self, winners] {
            if (TwentyNineTableView* v = self.get()) {
                v->winnerText_->setText(std::to_string(winners));
                // Hidden first and moved home afterwards, so the jump back is not seen and the pot
                // is ready for the next boot.
                v->pot_->showPot(false);
                v->pot_->node().setLocalPosition(v->potRest_);
            }
        });
    // What makes the kill at the start of the next call reach this sequence.
    run.setTarget(bootLabel_);
}

}  // namespace twentynine
