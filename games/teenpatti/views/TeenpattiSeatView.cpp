#include "games/teenpatti/views/TeenpattiSeatView.h"

#include <array>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/views/TeenpattiHandCards.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/DealerMark.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/ShapeArt.h"
#include "table/widgets/WinSparkles.h"

namespace teenpatti {

namespace {

using shell::WidgetBuilder;

constexpr int32_t kMyChair = 2;
constexpr std::array<engine::Vec2, 5> kChairPos{
    {{300, 180}, {450, 10}, {-105, -170}, {-430, 20}, {-250, 180}}};
constexpr std::array<engine::Vec2, 5> kStaticBetPos{
    {{-100, -160}, {-105, -160}, {140, 29}, {110, -165}, {110, -165}}};
constexpr std::array<engine::Vec2, 5> kPackPos{{{5, -148}, {5, -148}, {150, -50}, {5, -148}, {5, -148}}};
constexpr std::array<engine::Vec2, 5> kChatPos{{{0, 105}, {-15, 105}, {-15, 115}, {-30, 105}, {10, 105}}};
constexpr engine::Color kBubble{0.05f, 0.05f, 0.07f, 0.85f};
constexpr engine::Vec2 kStaticBetSize{100, 30};
constexpr engine::Color kGold{1, 0.909f, 0.243f, 1};
constexpr engine::Color kPackRed{0.78f, 0.12f, 0.12f, 1};
constexpr engine::Color kSeenBlue{0.15f, 0.45f, 0.85f, 1};
constexpr engine::Color kStars{1, 0.85f, 0.2f, 1};
constexpr engine::Color kGlow{1, 0.85f, 0.3f, 0.9f};
constexpr engine::Vec2 kGlowSize{180, 120};
constexpr engine::Vec2 kPictureAt{4, -13}, kNameAt{3, -58}, kBalanceAt{1, -89}, kNameSize{110, 30};
constexpr float kPictureSize = 117, kPlateHeight = 26;
constexpr int64_t kBalanceShortAbove = 99999;
// The user's rays are 260 units across, the others' 260 * 0.9 = 234.
constexpr float kRaySize = 260, kOthersRay = 0.9f;
constexpr engine::Vec2 kJackpotBannerAt{0, 93};
constexpr engine::Color kJackpotRed{0.62f, 0.08f, 0.12f, 0.95f};
constexpr engine::Color kBand{0, 0, 0, 0.55f};
constexpr engine::Color kPlate{0.05f, 0.05f, 0.07f, 0.85f};

// Turns a chair number into a safe index for the five-entry tables. A number outside 0 to 4, such
// as -1 or 7, reads entry 0 instead of running off the array. A sixth chair needs this bound
// raised along with the tables.
std::size_t at(int32_t chair) {
    return chair >= 0 && chair < 5 ? static_cast<std::size_t>(chair) : 0;
}

// Returns the text so that fixed captions can be set in the same statement, while texts that
// change later have their address kept in a member.
engine::Text& label(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                    int font, engine::Color colour = engine::Color::white()) {
    engine::Text& text = WidgetBuilder::text(parent, name, position, size, font);
    text.setColor(colour);
    return text;
}

}  // namespace

engine::Vec2 TeenpattiSeatView::chairPosition(int32_t chair) {
    return kChairPos[at(chair)];
}

engine::Vec2 TeenpattiSeatView::staticBetPosition() const {
    return kStaticBetPos[at(chair())];
}

engine::Vec2 TeenpattiSeatView::packPosition(bool handOpen) const {
    const engine::Vec2 place = kPackPos[at(chair())];
    // Over an open hand the mark stands lower, clear of the faces' corners; over the user's
    // closed hand a little to the left.
    if (handOpen)
        return {place.x, place.y - kPackBelowOpenHand};
    return chair() == kMyChair ? engine::Vec2{place.x - kPackLeftOfMyClosedHand, place.y} : place;
}

// Without a picture this returns before anything is placed: plate_ is not set, and the name,
// balance and turn ring stay where they were.
void TeenpattiSeatView::layOutPlates() {
    engine::Node& n = node();
    // The picture in its frame; the name on a band across the frame's foot, the balance on its
    // plate below the frame. Both bands belong to the picture so they draw under the texts.
    engine::Node* frame = picture() ? &picture()->node() : nullptr;
    if (!frame)
        return;
    frame->setLocalPosition({kPictureAt.x, kPictureAt.y, 0});
    frame->setSize({kPictureSize, kPictureSize});
    // Children of the frame are placed relative to it, while the name and balance texts use seat
    // coordinates, hence the subtraction. The name band lands at (3 - 4, -58 + 13) = (-1, -45),
    // which puts it exactly under the name text.
    WidgetBuilder::image(*frame, "NameBand", {kNameAt.x - kPictureAt.x, kNameAt.y - kPictureAt.y},
                         {kPictureSize, kNameSize.y}, kBand);
    // At 26 high and centred 31 below the name band, which is 30 high, the plate leaves a gap of 3
    // units between the two.
    plate_ = &WidgetBuilder::image(*frame, "BalancePlate",
                                   {kBalanceAt.x - kPictureAt.x, kBalanceAt.y - kPictureAt.y},
                                   {kPictureSize, kPlateHeight}, kPlate);
    if (engine::Node* name = n.find("Name")) {
        name->setLocalPosition({kNameAt.x, kNameAt.y, 0});
        name->setSize(kNameSize);
        // A long name stays on its band, smaller, instead of wrapping over the balance.
        if (engine::Text* text = name->getComponent<engine::Text>())
            text->setShrinkToWidth(true);
    }
    if (engine::Node* balance = n.find("Balance")) {
        balance->setLocalPosition({kBalanceAt.x, kBalanceAt.y, 0});
        balance->setSize({kPictureSize, kPlateHeight});
    }
    // Six figures and more read in the short form, so the plate never overflows.
    if (shell::LabelTick* label = this->balance())
        label->setThresholdValue(kBalanceShortAbove);
    if (engine::Node* ring = n.find("TurnTimer"))
        ring->setLocalPosition({kPictureAt.x, kPictureAt.y, 0});
}

TeenpattiSeatView& TeenpattiSeatView::create(engine::Node& parent, std::string name, int32_t chair) {
    // The base create receives the chair first, because buildParts goes on to read it back through
    // chair() in staticBetPosition.
    TeenpattiSeatView& seat = SeatView::create<TeenpattiSeatView>(parent, std::move(name), chair);
    seat.buildParts(chair);
    return seat;
}

void TeenpattiSeatView::buildParts(int32_t chair) {
    engine::Node& n = node();
    const bool mine = chair == kMyChair;
    const engine::Vec2 place = chairPosition(chair);
    n.setLocalPosition({place.x, place.y, 0});
    chatSeconds = 5;
    if (engine::Text* chat = chatText()) {
        const engine::Vec2 chatAt = kChatPos[at(chair)];
        chat->node().setLocalPosition({chatAt.x, chatAt.y, 0});
    }
    group_ = &n.addComponent<engine::CanvasGroup>();
    // Only the user's seat takes touches (its See button).
    group_->setBlocksTouches(mine);

    // The rays turn behind the whole seat.
    ray_ = &table::RayEffect::create(
        n, "RayEffect", {kRaySize * (mine ? 1.0f : kOthersRay), kRaySize * (mine ? 1.0f : kOthersRay)},
        {1, 1, 1, 0});
    // The glow lies behind the cards, the spinner over them, both left of the hand's spot.
    layOutPlates();
    const engine::Vec2 handAt = mine ? engine::Vec2{200, -40} : engine::Vec2{35, -145};
    const engine::Vec2 effectsAt{handAt.x - (mine ? 45.0f : 30.0f), handAt.y};
    const float glowScale = mine ? 1.3f : 0.9f;
    engine::Image& glow = WidgetBuilder::image(n, "HandGlow", effectsAt,
                                               {kGlowSize.x * glowScale, kGlowSize.y * glowScale}, kGlow);
    glow.setSprite(table::ShapeArt::edgeGlow());
    handGlow_ = &glow.node();
    handGlow_->setActive(false);
    hand_ = &TeenpattiHandCards::create(n, chair);
    engine::Image& sparkle = WidgetBuilder::image(n, "HandCardStarEffect", effectsAt, {150, 150},
                                                  {kStars.r, kStars.g, kStars.b, 0.8f});
    sparkle.setSprite(table::ShapeArt::sparkle());
    hitStars_ = &sparkle.node();
    hitStars_->setActive(false);
    cardLoader_ = &WidgetBuilder::image(n, "CardLoader", effectsAt, {44, 44}, kSeenBlue).node();
    label(*cardLoader_, "Label", {0, 0}, {44, 44}, 20).setText("...");
    cardLoader_->setActive(false);

    engine::Image& bet = WidgetBuilder::image(n, "StaticBet", staticBetPosition(), kStaticBetSize, kBubble);
    staticBet_ = &bet.node();
    // The other players' bubbles hang from their end beside the cards and reach away from them,
    // so neither the cards nor the pot lie under a bet.
    const float hangX = chair == 0 || chair == 1 ? 1.0f : chair == kMyChair ? 0.5f : 0.0f;
    staticBet_->setPivot({hangX, 0.5f});
    // A new bet's bubble fades in as it grows.
    staticBetGroup_ = &staticBet_->addComponent<engine::CanvasGroup>();
    staticBetType_ = &label(*staticBet_, "BetType", {-25, 0}, {50, 28}, 14);
    staticBetAmount_ = &label(*staticBet_, "BetAmount", {10, 0}, {70, 28}, 16, kGold);
    staticBet_->setActive(false);

    engine::Image& flying = WidgetBuilder::image(n, "DynamicBet", {-10, -97}, {80, 28}, kBubble);
    dynamicBet_ = &flying.node();
    dynamicBetAmount_ = &label(*dynamicBet_, "Amount", {0, 0}, {80, 28}, 16, kGold);
    dynamicBet_->setActive(false);

    const engine::Vec2 packAt = kPackPos[at(chair)];
    pack_ = &WidgetBuilder::image(n, "Pack", packAt, {80, 30}, kPackRed).node();
    label(*pack_, "Label", {0, 0}, {80, 30}, 16).setText("PACK");
    pack_->setActive(false);
    if (mine) {
        see_ = &WidgetBuilder::button(n, "See", {154, -55}, {80, 34}, "SEE", kSeenBlue);
        see_->node().setActive(false);
    } else {
        seen_ = &WidgetBuilder::image(n, "Seen", packAt, {72, 27}, kSeenBlue).node();
        label(*seen_, "Label", {0, 0}, {72, 27}, 15).setText("SEEN");
        seen_->setActive(false);
    }
    dealer_ = &table::DealerMark::create(n, "DealerIcon", {63, 75}, 28).node();
    dealer_->setActive(false);

    const engine::Vec2 namedAt{packAt.x, packAt.y + (mine ? 72.0f : -50.0f)};
    winType_ = &WidgetBuilder::image(n, "WinType", namedAt, {120, 30}, kBubble).node();
    winTypeText_ = &label(*winType_, "Text", {0, 0}, {120, 30}, 16, kGold);
    winType_->setActive(false);
    engine::Image& stars = WidgetBuilder::image(n, "Stars", {0, 0}, {150, 150}, kStars);
    stars.setSprite(table::ShapeArt::winnerStars());
    stars_ = &stars.node();
    stars_->setActive(false);
    sparkles_ = &table::WinSparkles::create(n, "ParticleAnimation", {1, 0.8f, 0.25f, 1},
                                            0x7EE9u + static_cast<uint32_t>(at(chair)));
    engine::Image& banner = WidgetBuilder::image(n, "JackpotText", kJackpotBannerAt, {150, 36}, kJackpotRed);
    label(banner.node(), "Label", {0, 0}, {150, 36}, 22, kGold).setText("JACKPOT");
    jackpotText_ = &banner.node();
    jackpotText_->setActive(false);
    winning_ = &n.addChild("WinningText");
    winning_->setSize({160, 34});
    // On a dark plate, as it rests over the name on its way in; the plate fades with the amount.
    winning_->addComponent<engine::Image>().setColor(kPlate);
    winningGroup_ = &winning_->addComponent<engine::CanvasGroup>();
    winningAmount_ = &label(*winning_, "Amount", {0, 0}, {160, 34}, 24, kGold);
    // It flies from the pot past the user's cards: under them, so their corners stay readable.
    winning_->setSiblingIndex(hand_->node().siblingIndex());
    winning_->setActive(false);
    n.setActive(false);
}

}  // namespace teenpatti
