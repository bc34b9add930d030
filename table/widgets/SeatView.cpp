/*
 * Builds a seat's nodes and keeps them in step with the player sitting there. build fills the
 * component pointers, which are null before it, so the other methods test them before use. Player
 * data, picture, chat and turn ring are set independently of each other, and clearSeat empties the
 * seat while the chair number stays.
 */
#include "table/widgets/SeatView.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/TurnTimer.h"

namespace table {
namespace {
constexpr const char* kHideChat = "hideChat";
}

void SeatView::build(int32_t chair) {
    chair_ = chair;
    engine::Node& n = node();
    n.setSize({140, 180});
    engine::Node& pic = n.addChild("Picture");
    pic.setSize({117, 117});
    picture_ = &pic.addComponent<engine::Image>();
    ring_ = &TurnTimer::create(n, "TurnTimer");
    engine::Node& nameNode = n.addChild("Name");
    nameNode.setSize({140, 24});
    nameNode.setLocalPosition({0, -75, 0});
    name_ = &nameNode.addComponent<engine::Text>();
    engine::Node& bal = n.addChild("Balance");
    bal.setSize({140, 24});
    bal.setLocalPosition({0, -100, 0});
    balance_ = &bal.addComponent<LabelTick>();
    balance_->setText(&bal.addComponent<engine::Text>());
    engine::Node& chat = n.addChild("ChatBubble");
    chat.setSize({200, 40});
    chat.setLocalPosition({0, 100, 0});
    chat_ = &chat.addComponent<engine::Text>();
    chat.setActive(false);
}

// Leaves the picture alone; it is set through setPicture or showDefaultPicture.
void SeatView::setPlayer(int32_t seatId, int64_t playerId, const std::string& name, int64_t balance) {
    seatId_ = seatId;
    playerId_ = playerId;
    if (name_)
        name_->setText(name);
    if (balance_)
        balance_->setInitialValue(balance, true);
}

void SeatView::clearSeat() {
    stopTurn();
    seatId_ = -1;
    // A player id of 0 is what makes occupied() false.
    playerId_ = 0;
    if (name_)
        name_->setText("");
    if (balance_)
        balance_->setInitialValue(0, true);
    if (picture_)
        picture_->setSprite(nullptr);
}

void SeatView::setPicture(const engine::Sprite& picture) {
    if (!picture_)
        return;
    picture_->setSprite(picture);
    // Undoes the grey that showDefaultPicture may have left on the image.
    picture_->setColor({1, 1, 1, 1});
}

void SeatView::showDefaultPicture() {
    if (!picture_)
        return;
    // Cleared first, so the last player's picture does not remain when the default art cannot be
    // shown.
    picture_->setSprite(nullptr);
    if (!shell::Art::show(*picture_, kDefaultPicture))
        picture_->setColor({0.30f, 0.34f, 0.40f, 1});
}

void SeatView::showChatText(const std::string& text) {
    if (!chat_)
        return;
    chat_->setText(text);
    chat_->node().setActive(true);
    // Drops the timer of an earlier line. With 3 seconds per line, lines at 0 s and 2 s would
    // otherwise see the second hidden at 3 s; this way it stays until 5 s.
    engine().scheduler().cancel(*this, kHideChat);
    engine().scheduler().invoke(*this, kHideChat, chatSeconds, [this] {
        if (chat_)
            chat_->node().setActive(false);
    });
}

void SeatView::startTurn(float timeLeft, float totalTime, bool isMainPlayer) {
    if (!ring_)
        return;
    // A turn may start while the previous one is still running, so the old animation ends before
    // the ring is fitted and started again.
    ring_->killAnim();
    // Over the picture's rim wherever the table has put the picture.
    if (picture_)
        ring_->fitTo(picture_->node());
    ring_->animateTurn(timeLeft, totalTime, isMainPlayer);
}

void SeatView::stopTurn() {
    if (!ring_)
        return;
    // Only an alert that has begun is switched off, and that happens before the animation is
    // killed.
    if (ring_->alertSoundStarted())
        ring_->playAlertSound(false);
    ring_->killAnim();
}

}  // namespace table
