/*
 * Builds a card out of layered child nodes and keeps its side, picture, angles and scale in step
 * with the bound card data. changeCard stores the data, updateCardView turns it into sides, a
 * sprite name and a joker mark, and refreshFace copies the outcome into the plain face state.
 * Angles and scale go through setEuler and setScale, which both end in applyTransform. An animated
 * flip runs in two halves, flipCard and then halfOpenFlipComplete, and onFlipComplete settles it.
 * The card is the target of its own tweens, so one killTarget call clears the way for a new flip.
 */
#include "table/widgets/CardView.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "shell/assets/Art.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/LoadingCircleAnimScript.h"
#include "table/model/CardRules.h"
#include "table/widgets/ShapeArt.h"

namespace table {
namespace {

constexpr float kPi = 3.14159265358979f;
// Scheduling and cancelling in showLoadingCircle must use the same name, or a pending call would
// not be found.
constexpr const char* kLoadingCircleCall = "showLoadingCircle";
// Dark enough to read over a white face.
constexpr engine::Color kBusyMarkColour{0.15f, 0.40f, 0.80f, 1};

float cosDeg(float degrees) {
    return std::cos(degrees * kPi / 180.0f);
}

// Brings an angle into 0 up to 360. fmod keeps the sign of its input, so -20 stays -20 there and
// needs the added turn to become 340.
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

engine::Vec3 mix(engine::Vec3 a, engine::Vec3 b, float t) {
    return a + (b - a) * t;
}

// The Image is added here, which is why create can use it without a null check.
engine::Node& side(engine::Node& parent, const char* name, engine::Vec2 size) {
    engine::Node& n = parent.addChild(name);
    n.setSize(size);
    n.addComponent<engine::Image>();
    return n;
}

}  // namespace

// A node without a card view gives nullopt; a card view with no data bound gives an empty string.
std::optional<std::string> CardView::codeOn(const engine::Node& node) {
    if (const auto* card = node.getComponent<CardView>())
        return card->getCardData();
    return std::nullopt;
}

// The order of the children is the drawing order: the grey cover lies over both sides and the
// loading circle over that. The face picture and the joker mark are children of the front, so
// hiding the front hides them too. A new card ends with its back showing.
CardView& CardView::create(engine::Node& parent, std::string name, engine::Vec2 size) {
    engine::Node& card = parent.addChild(std::move(name));
    card.setSize(size);
    CardView& view = card.addComponent<CardView>();
    view.front_ = &side(card, "CardFront", size);
    view.faceNode_ = &side(*view.front_, "CardView", size);
    // Both measures come from the width, which keeps the mark square: 27 by 27 on the default
    // card, 90 wide.
    view.jokerNode_ = &side(*view.front_, "JokerView", {size.x * 0.3f, size.x * 0.3f});
    // A joker's mark: a solid jester's cap, which reads at card size where a thin sparkle did not.
    if (auto* mark = view.jokerNode_->getComponent<engine::Image>()) {
        mark->setSprite(ShapeArt::jesterCap());
        mark->setColor(kJokerMarkColour);
    }
    view.back_ = &side(card, "CardBack", size);
    shell::Art::show(*view.back_->getComponent<engine::Image>(), kBackPicture);
    view.greyNode_ = &side(card, "GreyoutImage", size);
    view.loadingNode_ = &side(card, "LoadingCircle", {size.x * 0.5f, size.x * 0.5f});
    view.loadingNode_->getComponent<engine::Image>()->setSprite(ShapeArt::busyRing());
    view.loadingNode_->getComponent<engine::Image>()->setColor(kBusyMarkColour);
    view.loadingNode_->addComponent<shell::LoadingCircleAnimScript>();
    view.jokerNode_->setActive(false);
    view.greyNode_->setActive(false);
    view.loadingNode_->setActive(false);
    view.front_->setActive(false);
    return view;
}

bool CardView::backPictured() const {
    const engine::Image* image = back_ ? back_->getComponent<engine::Image>() : nullptr;
    return image && image->sprite();
}

// The place is stored as well as applied because start() positions the mark again from
// jokerMarkAt_. The size is not stored, so it takes effect only if the mark's node exists.
void CardView::placeJokerMark(engine::Vec2 at, engine::Vec2 size) {
    jokerMarkAt_ = at;
    if (jokerNode_) {
        jokerNode_->setLocalPosition({at.x, at.y, 0});
        jokerNode_->setSize(size);
    }
}

// A back that has its picture keeps its colour, since the colour would tint the picture.
void CardView::setBackColour(engine::Color colour) {
    engine::Image* image = back_ ? back_->getComponent<engine::Image>() : nullptr;
    if (image && !image->sprite())
        image->setColor(colour);
}

void CardView::start() {
    hasStartCalled_ = true;
    updateCardView();
    if (jokerNode_)
        jokerNode_->setLocalPosition({jokerMarkAt_.x, jokerMarkAt_.y, 0});
    if (loadingNode_)
        loadingNode_->setActive(false);
}

// The data is this view's own copy, so forcing it closed does not touch the caller's card. Before
// start() the nodes are left alone and start() draws the card later. Binding a card also cancels a
// loading circle that is showing or still waiting.
void CardView::changeCard(CardData data, CardCategory category, bool forceCloseCard) {
    cardData_ = std::move(data);
    cardCategory_ = category;
    if (forceCloseCard)
        cardData_->setIsOpenCard(false);
    if (hasStartCalled_)
        updateCardView();
    // Needed for the case before start(), when updateCardView was skipped and face() would still
    // describe the previous card.
    refreshFace();
    showLoadingCircle(false);
}

void CardView::updateCardView() {
    if (!cardData_)
        return;
    setSides(cardData_->isOpenCard(), true);
    if (faceNode_) {
        if (auto* image = faceNode_->getComponent<engine::Image>()) {
            // Named by the code, so the face painter can draw it; a bad code gets no face at all.
            engine::Sprite sprite;
            sprite.name = sourceFolder + "/" + (cardData_->hasFace() ? cardData_->cardValue() : "blank");
            image->setSprite(std::move(sprite));
        }
    }
    if (!cardData_->isPrintedJoker() && jokerNode_)
        jokerNode_->setActive(cardData_->isJoker());
    // Comes last because refreshFace reads the joker mark from its node, which was switched just
    // above.
    refreshFace();
}

// The joker flag is stored in the card data, so it has to be worked out again under the current
// rules before the redraw picks it up.
void CardView::updateJokerView() {
    if (!cardData_)
        return;
    cardData_->setIsJoker(CardRules::current().isJoker(cardData_->cardValue()));
    updateCardView();
}

// Starts from the defaults, so a view without data reports a closed, blank card and not the values
// of an earlier one.
void CardView::refreshFace() {
    face_ = {};
    if (!cardData_)
        return;
    face_.code = cardData_->cardValue();
    face_.suit = cardData_->cardSuit();
    face_.number = cardData_->cardNumber();
    face_.open = cardData_->isOpenCard();
    face_.printedJoker = cardData_->isPrintedJoker();
    face_.blank = !cardData_->hasFace();
    face_.jokerMark = jokerMarkShown();
}

// Exactly one side is active afterwards. With reposition false the sides keep their places, which
// the middle of a flip relies on while they are lifted.
void CardView::setSides(bool open, bool reposition) {
    if (front_)
        front_->setActive(open);
    if (back_)
        back_->setActive(!open);
    if (reposition) {
        if (front_)
            front_->setLocalPosition({});
        if (back_)
            back_->setLocalPosition({});
    }
}

// Writes the side into the data too; otherwise the next updateCardView would turn the card back to
// the old one.
void CardView::displayAsOpenCard(bool reposition) {
    setSides(true, reposition);
    if (cardData_)
        cardData_->setIsOpenCard(true);
    refreshFace();
}

void CardView::displayAsClosedCard(bool reposition) {
    setSides(false, reposition);
    if (cardData_)
        cardData_->setIsOpenCard(false);
    refreshFace();
}

// The wish is recorded even when the card has no node, but nothing is scheduled then, and a later
// attach does not start the wait.
void CardView::showLoadingCircle(bool show) {
    isShowLoadingCircle_ = show;
    if (!attachedNode())
        return;
    // Cancelling first means a repeated request restarts the two seconds instead of leaving two
    // calls waiting.
    engine().scheduler().cancel(*this, kLoadingCircleCall);
    if (!show) {
        if (loadingNode_)
            loadingNode_->setActive(false);
        return;
    }
    engine().scheduler().invoke(*this, kLoadingCircleCall, 2.0f, [this] {
        if (isShowLoadingCircle_ && loadingNode_)
            loadingNode_->setActive(true);
    });
}

void CardView::ActDeactGreyoutImag(bool status) {
    if (!greyNode_)
        return;
    if (!status)
        if (auto* image = greyNode_->getComponent<engine::Image>())
            image->setColor({0.16f, 0.16f, 0.16f, 0.7f});
    greyNode_->setActive(status);
}

// Deck and other players' cards keep their present screen turn z, so a fanned card stays fanned;
// the other categories set all three angles.
void CardView::setCategoricView(CardCategory category) {
    switch (category) {
        case CardCategory::HANDCARD:
        case CardCategory::OPENCARD:
            setScale(1);
            setEuler({0, 0, 0});
            break;
        case CardCategory::JOKERCARD:
            setScale(1);
            setEuler({0, 0, 90});
            break;
        case CardCategory::DECKCARD:
            setScale(0.8f);
            setEuler({30, 0, euler_.z});
            break;
        case CardCategory::OTHERSCARD:
            setScale(0.7f);
            setEuler({0, 0, euler_.z});
            break;
    }
}

// Tilts a card onto the deck (x 30, scale 0.8) or lifts it off flat, to 1.0 for the own player and
// 0.7 for others. These are the same scales that setCategoricView uses, so a later call to it
// causes no jump.
void CardView::deckPerspectiveAnim(bool isPick, bool playAnim, bool isMyProfile) {
    const engine::Vec3 to{isPick ? 0.0f : 30.0f, 0, 0};
    const float s = !isPick ? 0.8f : (isMyProfile ? 1.0f : 0.7f);
    if (!playAnim) {
        setEuler(to);
        setScale(s);
        return;
    }
    auto& tw = engine().tweens();
    auto seq = tw.sequence();
    seq.insert(0, turn(euler_, to, kPerspectiveSeconds).setEase(engine::Ease::Linear));
    seq.insert(0, scaleTo(s));
    seq.setTarget(this);
    // Kept so that flipCard can tell whether this resizing is still running and to which scale it
    // was going.
    perspective_ = seq;
    perspectiveScale_ = s;
}

engine::TweenHandle CardView::scaleTo(float s) {
    return engine()
        .tweens()
        .value([this] { return scale_; }, [this](float v) { setScale(v); }, s, kPerspectiveSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(this);
}

// Tweens a progress from 0 to 1 and mixes the two captured ends, so all three angles move
// together. Halfway from {0, 0, 0} to {0, 90, 20} the card stands at {0, 45, 10}.
engine::TweenHandle CardView::turn(engine::Vec3 from, engine::Vec3 to, float seconds) {
    return engine()
        .tweens()
        .value([] { return 0.0f; }, [this, from, to](float p) { setEuler(mix(from, to, p)); }, 1.0f, seconds)
        .setTarget(this);
}

void CardView::flipCard(bool toOpenCard, float startDelay, int zIndex, bool isSoundPlay,
                        const std::string& soundFileName, FlipCompleteCallback callback, bool showAnim,
                        CardCategory category) {
    flipCompleteCallback_ = std::move(callback);
    auto& tw = engine().tweens();
    // Whatever ran on this card (an earlier flip, its delay, a deck tilt) ends here, without its
    // completion, so two flips never fight over the sides. A size change under way still ends
    // where it was going: a card picked to the hand turns up as it grows to the hand's size.
    const bool resizing = perspective_.isActive();
    // The state of perspective_ must be read before this line, because the kill ends that sequence
    // too. Only its scaling is started again below, from the scale reached so far; the tilt is
    // left to the flip.
    tw.killTarget(this);
    if (resizing)
        scaleTo(perspectiveScale_);
    if (!showAnim) {
        // Here the completion callback runs before the category's scale and angles are set.
        tw.delayedCall(startDelay, [this, toOpenCard, category] {
              onFlipComplete(toOpenCard);
              setCategoricView(category);
          }).setTarget(this);
        return;
    }
    const float a = toOpenCard ? 1.0f : -1.0f;
    // The side being turned away shows from now on, also during the start delay; the other one
    // appears halfway.
    setSides(!toOpenCard, true);
    myZIndex_ = zIndex;
    flipCardCategory_ = category;
    const bool joker = category == CardCategory::JOKERCARD;
    // At 90 degrees about y the drawn width is zero, which hides the change of sides. The joker
    // card stops at 87, where about 5% of the width is left.
    const engine::Vec3 target = joker ? engine::Vec3{0, 87 * a, 20 * a} : engine::Vec3{0, 90 * a, 20 * a};
    const float duration = joker ? 0.32f : FLIP_DURATION;
    const engine::Ease ease = joker ? engine::Ease::Linear : engine::Ease::InExpo;
    const float lift = joker ? 0.0f : 0.2f * CardRules::current().height();
    // The delay has the card as its target, so a newer flip also cancels one that has not begun.
    // The starting angles are read when the delay ends, not when flipCard is called.
    tw.delayedCall(startDelay, [this, toOpenCard, isSoundPlay, soundFileName, target, duration, ease, lift] {
          if (isSoundPlay && !soundFileName.empty())
              if (auto* audio = shell::AudioPlayer::instance())
                  audio->playSound(soundFileName, 0);
          auto& t = engine().tweens();
          auto seq = t.sequence();
          seq.insert(0, turn(euler_, target, duration).setEase(ease));
          if (front_)
              seq.insert(0, t.moveLocalY(*front_, lift, duration).setEase(ease));
          if (back_)
              seq.insert(0, t.moveLocalY(*back_, lift, duration).setEase(ease));
          seq.insertCallback(duration, [this, toOpenCard, lift] { halfOpenFlipComplete(toOpenCard, lift); });
          seq.setTarget(this);
      }).setTarget(this);
}

// Second half: raises the card to its new sibling place, swaps the sides and turns from edge-on to
// flat. The turn restarts from the mirrored angle, -90 for opening, so the new side unfolds
// instead of the old movement running back.
void CardView::halfOpenFlipComplete(bool toOpenCard, float jumpHeight) {
    const float a = toOpenCard ? 1.0f : -1.0f;
    setZIndex(myZIndex_);
    setSides(toOpenCard, false);
    // The side now shown must start at the height the first half reached, so that the drop to 0
    // begins without a jump.
    if (engine::Node* shown = toOpenCard ? front_ : back_)
        shown->setLocalPosition({0, jumpHeight, 0});
    const engine::Vec3 now{wrap360(euler_.x), wrap360(euler_.y), wrap360(euler_.z)};
    const bool joker = flipCardCategory_ == CardCategory::JOKERCARD;
    float duration;
    engine::Vec3 from, to;
    engine::Ease ease;
    if (joker) {
        duration = 0.16f;
        from = {now.x, -90 * a, now.z};
        to = {0, 0, 90 * a};
        ease = engine::Ease::Linear;
    } else {
        duration = FLIP_DURATION;
        from = {now.x, -90 * a, -20 * a};
        to = {0, 0, 0};
        ease = flipCardCategory_ == CardCategory::OPENCARD ? engine::Ease::Linear : engine::Ease::OutExpo;
    }
    setEuler(from);
    auto& t = engine().tweens();
    auto seq = t.sequence();
    // The turn gets three times the length of the drop, while completion comes after one length:
    // at 0.4 s of a 1.2 s turn for a normal flip. The callback therefore runs with the turn still
    // under way.
    seq.insert(0, turn(from, to, 3 * duration).setEase(ease));
    if (front_)
        seq.insert(0, t.moveLocalY(*front_, 0, duration).setEase(engine::Ease::Linear).setSnapping());
    if (back_)
        seq.insert(0, t.moveLocalY(*back_, 0, duration).setEase(engine::Ease::Linear).setSnapping());
    seq.insertCallback(duration, [this, toOpenCard] { onFlipComplete(toOpenCard); });
    seq.setTarget(this);
}

// The sides and the data are settled before the callback, so it already sees the new face.
void CardView::onFlipComplete(bool isOpen) {
    if (isOpen)
        displayAsOpenCard(true);
    else
        displayAsClosedCard(true);
    if (flipCompleteCallback_)
        flipCompleteCallback_();
}

void CardView::setEuler(engine::Vec3 e) {
    euler_ = e;
    applyTransform();
}

void CardView::setScale(float s) {
    scale_ = s;
    applyTransform();
}

// Without a node the angles and scale are just remembered. The axes cross over: y narrows the
// width and x shortens the height, so a deck card at scale 0.8 and tilt 30 is drawn 0.8 wide and
// about 0.69 high. The absolute value prevents a mirrored picture past 90 degrees.
void CardView::applyTransform() {
    if (!attachedNode())
        return;
    node().setLocalRotation(euler_.z);
    node().setLocalScale(
        {scale_ * std::fabs(cosDeg(euler_.y)), scale_ * std::fabs(cosDeg(euler_.x)), scale_});
}

void CardView::setPosition(float x, float y) {
    cardPosition_ = {x, y};
    node().setLocalPosition({x, y, 0});
}

engine::Vec2 CardView::cardPosition() const {
    const engine::Vec3 p = node().localPosition();
    return {p.x, p.y};
}

// Reads the node and refreshes the cached position, since a move tween changes the node without
// going through setPosition.
float CardView::getX() {
    const engine::Vec3 p = node().localPosition();
    cardPosition_ = {p.x, p.y};
    return p.x;
}

float CardView::getY() {
    const engine::Vec3 p = node().localPosition();
    cardPosition_ = {p.x, p.y};
    return p.y;
}

// A negative index goes to the first place, as the cast would make it a huge number; zIndex()
// still returns the negative value.
void CardView::setZIndex(int index) {
    myZIndex_ = index;
    node().setSiblingIndex(index < 0 ? 0 : static_cast<std::size_t>(index));
}

void CardView::mouseDown() {
    if (touchListener_)
        touchListener_->onMouseDown(*this);
}

void CardView::mouseDrag() {
    if (touchListener_)
        touchListener_->onMouseDrag();
}

// The automation mark is cleared after the listener has run, so onMouseUp can still read it.
void CardView::mouseUp() {
    if (touchListener_)
        touchListener_->onMouseUp(*this);
    touchAllowedForAutomation = false;
}

void CardView::automationTouch() {
    touchAllowedForAutomation = true;
    mouseDown();
    mouseUp();
}

bool CardView::frontShown() const {
    return front_ && front_->activeSelf();
}

// Asks for the node's own flag, so the mark counts as shown even while the closed front hides it.
bool CardView::jokerMarkShown() const {
    return jokerNode_ && jokerNode_->activeSelf();
}

bool CardView::loadingCircleShown() const {
    return loadingNode_ && loadingNode_->activeSelf();
}

bool CardView::greyedOut() const {
    return greyNode_ && greyNode_->activeSelf();
}

}  // namespace table
