/*
 * Animates a deal by throwing card backs from the dealer's spot to the seats' card places.
 * doCardDealing clears the last deal, then creates the cards of all rounds in one pass, each
 * hidden and with its own tween sequence. Growing delays alone put the throws in order. A card
 * that has landed stays on its chair's layer until it is cleared from there.
 */
#include "games/teenpatti/views/CardDealing.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/TeenpattiHandCards.h"
#include "shell/assets/Art.h"
#include "shell/media/AudioPlayer.h"
#include "table/widgets/CardView.h"

namespace teenpatti {

namespace {
constexpr int32_t kMyChair = 2;
constexpr int kRounds = 3;
}  // namespace

CardDealing::CardDealing(engine::Node& parent) {
    engine::Node& root = parent.addChild("CardDealing");
    root_ = &root;
    // The layers are named Chair0 to Chair4, and the number is the index that chairLayer looks up.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i] = &root.addChild("Chair" + std::to_string(i));
}

engine::Node* CardDealing::chairLayer(int32_t chair) const {
    if (chair < 0 || static_cast<std::size_t>(chair) >= layers_.size())
        return nullptr;
    return layers_[static_cast<std::size_t>(chair)].get();
}

void CardDealing::doCardDealing(float delaySeconds, const SeatViews& seats) {
    killandClear();
    engine::Node* root = root_.get();
    if (!root)
        return;
    auto& tweens = root->engine().tweens();
    // The start time of the next throw. It grows only after a card is really thrown, so a skipped
    // seat leaves no pause. With two waiting seats, the second card starts at 0.1625 seconds and
    // round two at 0.325.
    float t = 0;
    for (int round = 0; round < kRounds; ++round)
        for (PlayerView* seat : seats) {
            if (!seat || seat->getState() != PlayerView::PlayerStates::DEALME)
                continue;
            engine::Node* layer = chairLayer(seat->chairNumber);
            engine::Node* seatNode = seat->node();
            // Each round aims at its own place in the hand, so round 0 flies to Card0. A seat
            // without that place is passed over.
            engine::Node* slot =
                seatNode ? seatNode->find("HandCards/Card" + std::to_string(round)) : nullptr;
            if (!layer || !slot)
                continue;
            engine::Node& card = layer->addChild(kThrownName);
            card.setSize(TeenpattiHandCards::kCardSize);
            engine::Image& face = card.addComponent<engine::Image>();
            face.setColor(TeenpattiHandCards::kCardBack);
            shell::Art::show(face, table::CardView::kBackPicture);
            card.setLocalPosition(kDealerPos);
            card.setLocalScale(0.3f);
            // Without this, the cards still waiting for their turn would be seen lying at the
            // dealer's spot.
            card.setActive(false);
            const float scale = seat->chairNumber == kMyChair ? TeenpattiHandCards::kMyScale
                                                              : TeenpattiHandCards::kOthersScale;
            // The target is read when the throw is queued, so a seat that moves later does not
            // change it.
            const engine::Vec3 to = slot->position();
            // The callback runs after a delay, when the card may have been cleared, so it holds a
            // Ref and tests it.
            engine::Ref<engine::Node> thrown(&card);
            auto seq = tweens.sequence();
            seq.appendCallback([thrown] {
                   if (engine::Node* c = thrown.get())
                       c->setActive(true);
                   if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
                       player->playSound(shell::AudioPlayer::CARD_DISTRIBUTION, 0);
               })
                .append(tweens.move(card, to, kThrowSeconds))
                .join(tweens.scale(card, scale, kThrowSeconds))
                .join(tweens.rotateLocal(card, -360, kThrowSeconds, engine::RotateMode::Beyond360));
            // A flight takes 0.65 seconds, four times the gap between throws, so the fifth card
            // sets off as the first one lands.
            seq.setDelay(delaySeconds + t).setTarget(&card).setGroup(PlayerView::kTweenGroup);
            t += kThrowGap;
        }
}

void CardDealing::killandClear() {
    for (const auto& layer : layers_)
        if (engine::Node* l = layer.get())
            for (std::size_t i = 0; i < l->childCount(); ++i)
                if (engine::Node* card = l->child(i))
                    card->destroy();
}

}  // namespace teenpatti
