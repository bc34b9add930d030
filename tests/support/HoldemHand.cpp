/*
 * Builds the records of one fixed three-player poker hand. The functions keep no state: notif(),
 * balance(), hand() and pot() fill a record from their arguments, and the others pass this hand's
 * players, chips and cards through such builders. Apart from the shared board list, each call
 * returns a new record that the caller may alter, as PokerHandScript does when play leaves the
 * fixed amounts. Chip counts are repeated, so the 640 in threeSeats() and callOrRaise() must
 * change together with the script's deal().
 */
#include "tests/support/HoldemHand.h"

#include <algorithm>

namespace testsupport {

namespace PM = PokerMessage;

PM::GamePlayNotif HoldemHand::notif(int32_t type, int64_t player, int64_t bet, int64_t total) {
    PM::GamePlayNotif n;
    n.notifType = type;
    n.playingUser = player;
    n.betAmount = bet;
    n.totalBetAmount = total;
    n.playTimeout = 15000;
    n.potSize = std::vector<int64_t>{};
    return n;
}

PM::ChangeSeatBalance HoldemHand::balance(int64_t player, int64_t chips, bool refill) {
    PM::ChangeSeatBalance b;
    b.gplayerID = player;
    b.updateBal = chips;
    b.refill = refill;
    return b;
}

PM::PlayerCardDetails HoldemHand::hand(int64_t player, std::vector<std::string> codes) {
    PM::PlayerCardDetails h;
    h.playerID = player;
    h.playerHandCard = cardList(std::move(codes));
    return h;
}

PM::PotWinners HoldemHand::pot(int64_t player, int32_t type, int64_t amount, std::vector<std::string> best) {
    PM::PotWinners w;
    w.playerID = player;
    w.potType = type;
    w.potAmount = amount;
    // Set for every pot, so a caller whose winner holds another hand must overwrite it, as
    // showdown() does for Asha.
    w.winnerCardType = 7;  // three of a kind
    w.winnerCardList.emplace();
    w.winnerCardList->playerHandCard = cardList(std::move(best));
    return w;
}

PM::PotWinnerList HoldemHand::result() {
    PM::PotWinnerList won;
    // The order matters: showdown() patches entry 0 as the main pot and entry 1 as the side pot.
    won.potWinners.emplace();
    won.potWinners->emplace_back(pot(kRavi, 0, 360, {"13s", "13h", "13d", "9h", "5s"}));
    won.potWinners->emplace_back(pot(kUser, 1, 120, {"12s", "12h", "12d", "9h", "5s"}));
    // Created empty so that the caller can append hands straight away.
    won.opponentCardList.emplace();
    return won;
}

PM::TableSeats HoldemHand::threeSeats() {
    return seats({seat(kUser, "Guest", 640), seat(kAsha, "Asha", 500), seat(kRavi, "Ravi", 120)});
}

PM::GameSetup HoldemHand::handSetup() {
    PM::GameSetup setup;
    setup.playerSeq = std::vector<int64_t>{kAsha, kRavi, kUser};
    setup.dealer = kUser;
    setup.playerHandCard = cardList({"12s", "12h"});
    setup.potSize = std::vector<int64_t>{};
    return setup;
}

PM::GamePlayTurn HoldemHand::callOrRaise() {
    PM::GamePlayTurn turn;
    turn.fold = turn.call = turn.raise = true;
    turn.callValue = kBigBlind;
    turn.allInValue = 640;
    turn.betAmounts = std::vector<int64_t>{40, 640, kBigBlind};
    return turn;
}

PM::GamePlayTurn HoldemHand::reRaise() {
    PM::GamePlayTurn turn = callOrRaise();
    turn.callValue = 40;
    // The 640 chips less the 20 already called.
    turn.allInValue = 620;
    turn.betAmounts = std::vector<int64_t>{120, 620, kBigBlind};
    return turn;
}

const std::vector<std::string>& HoldemHand::boardCards() {
    static const std::vector<std::string> cards = {"12d", "3c", "9h", "5s", "2d"};
    return cards;
}

PM::DealCards HoldemHand::boardUpTo(std::size_t count) {
    const auto& cards = boardCards();
    // A count beyond the five cards is clamped: 3 gives 12d, 3c and 9h, while 9 gives the whole
    // board.
    return board({cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(std::min(count, cards.size()))});
}

PM::PlayerCardDetails HoldemHand::ashasHand() {
    return hand(kAsha, {"14c", "7c"});
}
PM::PlayerCardDetails HoldemHand::ravisHand() {
    return hand(kRavi, {"13s", "13h"});
}
PM::PlayerCardDetails HoldemHand::usersHand() {
    return hand(kUser, {"12s", "12h"});
}

}  // namespace testsupport
