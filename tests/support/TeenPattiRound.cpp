/*
 * Builds the messages of one fixed Teen Patti round for scripts and tests. The general makers
 * (seat, notif, userTurn, hand, potWinners) fill in a message from their arguments, and the
 * round's own functions call them with its players, cards and amounts. Each call returns a fresh
 * message, so a caller may change its copy without affecting the next.
 */
#include "tests/support/TeenPattiRound.h"

namespace testsupport {

namespace TM = TeenpattiMessage;

// Player 0 marks an empty seat: it returns early with just the id and player set, so name and
// balance are ignored and the player record stays absent.
TM::TableSeat TeenPattiRound::seat(int32_t id, int64_t player, const std::string& name, int64_t balance) {
    TM::TableSeat s;
    s.id = id;
    s.playerID = player;
    if (player == 0)
        return s;
    s.state = 1;
    s.seatPlayerBalance = balance;
    s.player.emplace();
    s.player->userID = player;
    s.player->loginID = name;
    return s;
}

// The list is created before the loop, so even no seats at all give a present but empty list.
TM::TableSeats TeenPattiRound::seats(std::vector<TM::TableSeat> list) {
    TM::TableSeats seats;
    seats.seats.emplace();
    for (auto& s : list)
        seats.seats->emplace_back(std::move(s));
    return seats;
}

TM::GamePlayNotif TeenPattiRound::notif(int32_t type, int64_t player, int64_t bet, int64_t pot) {
    TM::GamePlayNotif n;
    n.notifType = type;
    n.playingUser = player;
    n.betAmount = bet;
    n.potSize = pot;
    n.playTimeout = 20000;
    return n;
}

// The list of jokers in the hand is present but empty, whatever jokers are passed.
TM::GamePlayTurn TeenPattiRound::userTurn(std::vector<int64_t> stakes, Codes cards, Codes jokers) {
    TM::GamePlayTurn turn;
    turn.playerID = kUser;
    turn.betAmounts = std::move(stakes);
    turn.betAmountMultiplier = 2;
    turn.playerHandCard = std::move(cards);
    turn.jokerCard = std::move(jokers);
    turn.jokerInHandCard.emplace();
    return turn;
}

TM::GamePlayTurn TeenPattiRound::sideShowTurn() {
    TM::GamePlayTurn turn = userTurn({200}, {"1s", "1h", "1d"});
    turn.sideShow = true;
    return turn;
}

// The user is always the one asked; the asker is the notification's playing user.
TM::GamePlayNotif TeenPattiRound::sideShowAsked(int64_t asker, int64_t bet, int64_t pot) {
    TM::GamePlayNotif asked = notif(SIDE_SHOW_ASKED, asker, bet, pot);
    asked.opponentUser = kUser;
    asked.sideShowTimeout = 10000;
    return asked;
}

TM::PlayerCardDetails TeenPattiRound::hand(int64_t player, Codes cards) {
    TM::PlayerCardDetails d;
    d.playerID = player;
    d.jokersInModifiedCards.emplace();
    d.playerHandCard = std::move(cards);
    return d;
}

TM::PotWinners TeenPattiRound::potWinners(TM::PlayerCardDetails winner, TM::PlayerCardDetails loser,
                                          int64_t pot) {
    TM::PotWinners winners;
    winners.potAmount = pot;
    winners.winnerCardList.emplace();
    winners.winnerCardList->emplace_back(std::move(winner));
    winners.opponentCardList.emplace();
    winners.opponentCardList->emplace_back(std::move(loser));
    return winners;
}

TM::TableInfo TeenPattiRound::limitedTable() {
    TM::TableInfo info;
    info.tableID = kTable;
    info.templateId = 4;
    info.ante = 100;
    info.chaalLimit = 1000;
    info.potLimit = 8000;
    return info;
}

// Seat 2 is left empty, so the seat ids in play are 0, 1 and 3.
TM::TableSeats TeenPattiRound::roundSeats() {
    return seats({seat(0, kUser, "Guest", 5000), seat(1, kRavi, "Ravi", 1200), seat(2, 0, "", 0),
                  seat(3, kMeena, "Meena", 800)});
}

TM::GameSetup TeenPattiRound::roundSetup(bool replay) {
    TM::GameSetup round;
    // Follows the seats in order and skips the empty one; keep it in step with roundSeats().
    round.playerSeq = std::vector<int64_t>{kUser, kRavi, kMeena};
    round.dealer = kRavi;
    round.gameId = 31;
    round.potSize = kBootsInPot;
    round.recon = replay;
    return round;
}

// Takes its cards from usersHand(), so the turn and the showdown show the same hand. Reading them
// without a check relies on hand() always setting them.
TM::GamePlayTurn TeenPattiRound::seenTurn() {
    return userTurn({200, 400}, *usersHand().playerHandCard);
}

TM::PlayerCardDetails TeenPattiRound::usersHand() {
    return hand(kUser, {"13s", "13h", "2d"});
}
TM::PlayerCardDetails TeenPattiRound::ravisHand() {
    return hand(kRavi, {"4s", "9h", "11d"});
}
TM::PlayerCardDetails TeenPattiRound::meenasHand() {
    return hand(kMeena, {"3c", "7c", "9s"});
}

// The loser shown is always meenasHand(). The card type is a constant, not worked out from the
// cards, so it must change together with usersHand(), whose two 13s make the pair.
TM::PotWinners TeenPattiRound::usersPairWins(int64_t pot) {
    TM::PotWinners winners = potWinners(usersHand(), meenasHand(), pot);
    winners.winnerCardType = 5;  // a pair
    return winners;
}

}  // namespace testsupport
