/*
 * Binds the shared base of the table's flow pieces to one RummyTable and answers small questions
 * from the game data. State is reached through references, so a change made by one piece is seen
 * by the others. The feature and seat queries read the last stored socket message and treat a
 * missing one as off or empty.
 */
#include "games/rummy/flow/RummyTableFlowBase.h"

#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/state/UserData.h"

namespace rummy {

// Each member set here is a reference into the table, not a copy, so the table has to outlive the
// piece built on it.
RummyTableFlowBase::RummyTableFlowBase(RummyTable& table)
    : table_(table),
      views_(table.views_),
      services_(table.services_),
      chairs_(table.chairs_),
      playingPlayer(table.playingPlayer),
      animateShuffle(table.animateShuffle),
      isStatusInProgress(table.isStatusInProgress),
      isHideTryOtherGames(table.isHideTryOtherGames),
      jokerOneTimeFlag(table.jokerOneTimeFlag),
      hasObjective(table.hasObjective),
      winPlayerStake(table.winPlayerStake) {}

// The index is used unchecked, so resolve the chair first, as the callers do with chairOfPlayer.
void RummyTableFlowBase::showChairStake(int chair, int64_t stake, bool animate) {
    chairs_[chair].stake = stake;
    views_.seats.showStake(chair, stake, animate);
}

int64_t RummyTableFlowBase::myID() {
    return shell::UserData::instance().playerID;
}

bool RummyTableFlowBase::tournament() const {
    return RummyGameData::isDealsRummy() || RummyGameData::isKnockOutRummy();
}

void RummyTableFlowBase::trackTable(const std::string& name, const std::string& st2, const std::string& st3,
                                    const std::string& value) {
    const auto& game = store();
    // Table 12 with game 34 gives "12_34" as the first field; the name goes fourth, although it is
    // the first parameter.
    services_.track(
        {std::to_string(game.currTableID()) + "_" + std::to_string(game.gameId), st2, st3, name, value});
}

std::string RummyTableFlowBase::waitingText(bool leadingBlank) const {
    std::string text = kWaiting;
    const auto info = stored<RummyMessage::TableInfo>();
    // Two taken seats of six give "Waiting for other players to join (2/6)". A seat counts when
    // its entry is set and its state is above 0; without seat data the count stays 0.
    if (tournament() && info) {
        int taken = 0;
        if (const auto seats = stored<RummyMessage::TableSeats>(); seats && seats->seats)
            for (const auto& s : *seats->seats)
                taken += (s && s->state > 0) ? 1 : 0;
        text += std::string(leadingBlank ? " (" : "(") + std::to_string(taken) + "/" +
                std::to_string(info->maxPlayer) + ")";
    }
    return text;
}

std::vector<std::string> RummyTableFlowBase::texts(
    const std::optional<std::vector<std::optional<std::string>>>& list) {
    std::vector<std::string> out;
    // Unset entries are skipped, so the result can be shorter than the list and positions need not
    // match.
    if (list)
        for (const auto& s : *list)
            if (s)
                out.push_back(*s);
    return out;
}

std::size_t RummyTableFlowBase::cardCount(const CardGroups& groups) {
    std::size_t n = 0;
    for (const auto& g : groups)
        n += g.size();
    return n;
}

bool RummyTableFlowBase::raiseRulesOn() {
    const auto ab = stored<CommonMessage::ABFeatures>();
    return ab && (ab->maxBetsEnabled || ab->autoRaiseEnabled);
}

bool RummyTableFlowBase::switchGameEnabled() {
    const auto ab = stored<CommonMessage::ABFeatures>();
    return ab && ab->switchGameEnabled;
}

RummyTableFlowBase::Chair RummyTableFlowBase::emptyChair(int32_t seatID) {
    Chair chair;
    chair.seatID = seatID;
    return chair;
}

}  // namespace rummy
