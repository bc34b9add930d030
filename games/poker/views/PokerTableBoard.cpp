#include "games/poker/views/PokerTableBoard.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/views/PokerSeatView.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/UserData.h"

namespace poker {

namespace PM = PokerMessage;

PokerGameController::Views PokerTableBoard::build(PokerGameController& controller) {
    PokerGameController::Views views;
    engine::Node* layer2 = controller.layers().layer2.get();
    if (!layer2)
        return views;
    engine::Node& middle = layer2->addChild("PokerTable");
    PokerTableBoard& board = middle.addComponent<PokerTableBoard>();
    board.info_ = &shell::WidgetBuilder::text(middle, "TableInfo", {0, 300}, {600, 30}, 22);
    board.community_ = &shell::WidgetBuilder::text(middle, "CommunityCards", {0, 20}, {500, 40}, 28);
    board.pot_ = &shell::WidgetBuilder::text(middle, "Pot", {0, -30}, {300, 30}, 22);
    board.bar_ = &PokerBottomBar::create(*layer2, [&controller](int32_t actionType, int64_t amount) {
        controller.sendGamePlayMessage(actionType, amount);
    });
    views.table = &board;
    engine::Node& chairs = layer2->addChild("PokerPlayerProfiles");
    for (int32_t chair = 0; chair < PokerGameSeats::kViews; ++chair)
        views.seats[static_cast<std::size_t>(chair)] = &PokerSeatView::create(chairs, chair);
    return views;
}

void PokerTableBoard::showTableInfo(const PM::TableInfo& info) {
    const auto amount = [](int64_t v) {
        return PokerGameData::getFormattedAmountString(v, PokerGameData::kTableAmountLimit);
    };
    if (info_)
        info_->setText("Blinds " + amount(info.jackpotValue) + "/" + amount(info.jackpotValue * 2) +
                       "   Buy-in " + amount(info.minBuyin) + " - " + amount(info.maxBuyin));
}

void PokerTableBoard::clearTable() {
    if (bar_) {
        bar_->resetValues();
        bar_->disablePlayButtons();
    }
    if (community_)
        community_->setText("");
    if (pot_)
        pot_->setText("");
}

void PokerTableBoard::onGamePlayTurn(const PM::GamePlayTurn& turn) {
    if (bar_)
        bar_->handleGamePlayTurn(turn);
}

void PokerTableBoard::disablePreSelections() {
    if (bar_)
        bar_->clearPreSelections();
}

void PokerTableBoard::disablePlayButtons() {
    if (bar_)
        bar_->disablePlayButtons();
}

void PokerTableBoard::onGamePlayNotif(const PM::GamePlayNotif& notif) {
    if (bar_) {
        const int64_t me = shell::UserData::instance().playerID;
        switch (notif.notifType) {
            case PokerGameData::e_PlayerTurn:
                bar_->startPlayerTurn(notif, me);
                break;
            case PokerGameData::e_PotUpdate:
                bar_->clearPreSelections();
                break;
            case PokerGameData::e_Fold:
            case PokerGameData::e_Call:
            case PokerGameData::e_Raise:
            case PokerGameData::e_AllIn:
            case PokerGameData::e_Check:
            case PokerGameData::e_Bet:
                // The server took the player's action: the turn is over.
                if (notif.playingUser == me)
                    bar_->updateServerResponse();
                break;
            default:
                break;
        }
    }
    if (notif.notifType != PokerGameData::e_PotUpdate || !notif.potSize || notif.potSize->empty() || !pot_)
        return;
    pot_->setText("Pot " + PokerGameData::getFormattedAmountString(notif.potSize->front(),
                                                                   PokerGameData::kTableAmountLimit));
}

void PokerTableBoard::showCommunityCards(const PM::DealCards& cards) {
    std::string text;
    if (cards.communityCard)
        for (const auto& c : *cards.communityCard)
            if (c)
                text += (text.empty() ? "" : " ") + *c;
    if (community_)
        community_->setText(text);
}

void PokerTableBoard::later(float seconds, std::function<void()> done) {
    engine().scheduler().invoke(*this, "Step" + std::to_string(++steps_), seconds, std::move(done));
}

void PokerTableBoard::performWinAnimation(const PM::PotWinners& /*winner*/, std::function<void()> done) {
    later(kStepSeconds, std::move(done));
}

void PokerTableBoard::dealHoleCards(const std::vector<PokerPlayerView*>& /*seats*/, float delaySeconds,
                                    std::function<void()> done) {
    later(delaySeconds, std::move(done));
}

void PokerTableBoard::endAllAnimations() {
    // The pending steps are this board's animations: they end without reporting.
    engine().scheduler().cancelAll(*this);
}

}  // namespace poker
