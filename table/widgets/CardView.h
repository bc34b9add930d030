#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerTarget.h"
#include "engine/TweenHandle.h"
#include "table/model/CardData.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace table {

class CardView;

// Where a card lies; decides its scale and tilt.
enum class CardCategory { HANDCARD = 0, JOKERCARD = 1, OPENCARD = 2, DECKCARD = 3, OTHERSCARD = 4 };

// Receives a card's touches (a game's hand gestures).
class CardTouchListeners {
  public:
    virtual ~CardTouchListeners() = default;
    virtual void onMouseDown(CardView& card) = 0;
    virtual void onMouseDrag() = 0;
    virtual void onMouseUp(CardView& card) = 0;
};

// What a face painter needs to draw the card, as plain data: the code, which side shows, and
// whether the face is a real one. A blank face is a code the server got wrong.
struct CardFaceState {
    std::string code;
    std::string suit;
    int number = 0;
    bool open = false;
    bool printedJoker = false;
    bool blank = true;
    bool jokerMark = false;
};

// One card on a table, for every game that draws playing cards: binds a CardData, shows its
// face or back, flips, tilts for the deck, dims, marks jokers. The engine turns nodes only about
// the screen's axis, so the card's three angles are kept here and drawn as a turn plus a squash:
// turning edge-on about y narrows the card to nothing, tilting back about x shortens it.
class CardView : public engine::Component, public engine::PointerTarget {
  public:
    using FlipCompleteCallback = std::function<void()>;
    static constexpr float FLIP_DURATION = 0.4f;
    static constexpr const char* DEFAULT_SOURCE_FOLDER = "RummyHandCards";
    // The joker mark's place on the face; a game may move it from there.
    static constexpr engine::Vec2 kJokerMarkAt{15, 65};
    // The joker mark's colour: a deep purple that stands out on any face.
    static constexpr engine::Color kJokerMarkColour{0.42f, 0.08f, 0.58f, 1};

    // A card node under parent with its sides and marks: "CardFront" (holding "CardView", the
    // face picture, and "JokerView"), "CardBack", "GreyoutImage" and "LoadingCircle".
    static CardView& create(engine::Node& parent, std::string name, engine::Vec2 size = {90, 120});

    void changeCard(CardData data, CardCategory category, bool forceCloseCard);
    void updateCardView();
    void updateJokerView();
    void displayAsOpenCard(bool reposition);
    void displayAsClosedCard(bool reposition);
    // Shows the busy mark after 2 s if it is still wanted then; false hides it at once.
    void showLoadingCircle(bool show);
    void ActDeactGreyoutImag(bool status);
    void setCategoricView() { setCategoricView(cardCategory_); }
    void setCategoricView(CardCategory category);
    void changeCategoryTo(CardCategory category) { cardCategory_ = category; }
    void deckPerspectiveAnim(bool isPick, bool playAnim, bool isMyProfile);
    // An empty clip name plays nothing. A flip first stops whatever the card was doing, so a
    // second flip inside the first starts clean and only the second one completes.
    void flipCard(bool toOpenCard, float startDelay, int zIndex, bool isSoundPlay,
                  const std::string& soundFileName, FlipCompleteCallback callback, bool showAnim,
                  CardCategory category);

    void setPosition(float x, float y);
    void setPosition(engine::Vec2 position) { setPosition(position.x, position.y); }
    float getX();
    float getY();
    // Where the card's node stands now, also while a move tween carries it.
    engine::Vec2 cardPosition() const;
    void setZIndex(int index);
    int zIndex() const { return myZIndex_; }

    void addListener(CardTouchListeners* listener) { touchListener_ = listener; }
    bool hasListeners() const { return touchListener_ != nullptr; }
    bool hasTouchListener() const { return hasListeners(); }
    void mouseDown();
    void mouseDrag();
    void mouseUp();
    // The automation hook's touch: marked as its own, pressed and released in place, a tap.
    void automationTouch();
    bool touchAllowedForAutomation = false;
    bool IsClickable = true;
    std::string sourceFolder = DEFAULT_SOURCE_FOLDER;

    const std::optional<CardData>& cardData() const { return cardData_; }
    CardCategory cardCategory() const { return cardCategory_; }
    // The code, for the automation hook; "" without a card.
    std::string getCardData() const { return cardData_ ? cardData_->cardValue() : std::string(); }
    // The code of the card view on the node, for the automation hook; none when it holds no card.
    static std::optional<std::string> codeOn(const engine::Node& node);
    const CardFaceState& face() const { return face_; }
    bool frontShown() const;
    bool jokerMarkShown() const;
    bool loadingCircleShown() const;
    bool greyedOut() const;
    // Angles in degrees (x tilt, y turn, z screen turn) and the card's own scale.
    engine::Vec3 euler() const { return euler_; }
    // Turns the card from its angles now to these over the time; a flip stops it.
    engine::TweenHandle turnTo(engine::Vec3 angles, float seconds) { return turn(euler_, angles, seconds); }
    float cardScale() const { return scale_; }

    engine::Node* cardFront() const { return front_; }
    engine::Node* cardBack() const { return back_; }
    // The back shows the common bundle's card back; without it, a game's plain colour.
    static constexpr const char* kBackPicture = "CardBack";
    bool backPictured() const;
    void setBackColour(engine::Color colour);
    // Moves and sizes the joker mark for a game's layout, kept when the card starts.
    void placeJokerMark(engine::Vec2 at, engine::Vec2 size);

  protected:
    void start() override;

    bool takesDrag() const override { return true; }
    void pointerDown(const engine::PointerEvent&) override { mouseDown(); }
    void drag(const engine::PointerEvent&) override { mouseDrag(); }
    void pointerUp(const engine::PointerEvent&) override { mouseUp(); }

  private:
    void setSides(bool open, bool reposition);
    void setEuler(engine::Vec3 e);
    void setScale(float s);
    engine::TweenHandle scaleTo(float s);
    static constexpr float kPerspectiveSeconds = 0.25f;
    void applyTransform();
    void refreshFace();
    void halfOpenFlipComplete(bool toOpenCard, float jumpHeight);
    void onFlipComplete(bool isOpen);
    // Tweens the angles from `from` to `to`; the card is their target, so killing it stops them.
    engine::TweenHandle turn(engine::Vec3 from, engine::Vec3 to, float seconds);

    engine::Node* front_ = nullptr;
    engine::Node* back_ = nullptr;
    engine::Node* faceNode_ = nullptr;
    engine::Node* jokerNode_ = nullptr;
    engine::Vec2 jokerMarkAt_ = kJokerMarkAt;
    // The deck tilt's resizing and the size it goes to.
    engine::TweenHandle perspective_;
    float perspectiveScale_ = 1;
    engine::Node* loadingNode_ = nullptr;
    engine::Node* greyNode_ = nullptr;

    std::optional<CardData> cardData_;
    CardFaceState face_;
    CardCategory cardCategory_ = CardCategory::HANDCARD;
    CardCategory flipCardCategory_ = CardCategory::HANDCARD;
    CardTouchListeners* touchListener_ = nullptr;
    FlipCompleteCallback flipCompleteCallback_;
    engine::Vec2 cardPosition_;
    engine::Vec3 euler_;
    float scale_ = 1;
    float turnProgress_ = 0;
    int myZIndex_ = 0;
    bool hasStartCalled_ = false;
    bool isShowLoadingCircle_ = false;
};

}  // namespace table
