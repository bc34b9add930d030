/*
 * Builds poker table messages for tests: seat() makes one occupied chair, seats() pads a list of
 * them to five, and board() wraps the codes from cardList() as community cards.
 */
#include "tests/support/PokerTableRecords.h"

namespace testsupport {

namespace PM = PokerMessage;

PM::TableSeat PokerTableRecords::seat(int64_t player, const std::string& name, int64_t chips) {
    PM::TableSeat s;
    s.playerID = player;
    s.state = 1;
    s.seatPlayerBalance = chips;
    s.player.emplace();
    s.player->playerID = player;
    s.player->loginID = name;
    s.player->imageURL = "na";
    return s;
}

PM::TableSeats PokerTableRecords::seats(std::vector<PM::TableSeat> taken) {
    PM::TableSeats list;
    list.seats.emplace(taken.begin(), taken.end());
    // Two given seats get three default ones after them; a list of five or more is left as it is.
    while (list.seats->size() < 5)
        list.seats->emplace_back(PM::TableSeat{});
    return list;
}

std::optional<std::vector<std::optional<std::string>>> PokerTableRecords::cardList(
    std::vector<std::string> codes) {
    // Each code becomes a filled optional, so an empty input gives a present but empty list, not
    // nullopt.
    return std::vector<std::optional<std::string>>(codes.begin(), codes.end());
}

PM::DealCards PokerTableRecords::board(std::vector<std::string> codes) {
    PM::DealCards d;
    d.communityCard = cardList(std::move(codes));
    return d;
}

PM::TableInfo PokerTableRecords::tableInfo() {
    PM::TableInfo info;
    info.tableID = kTable;
    info.templateId = 4;
    info.jackpotValue = 10;
    info.minBuyin = 200;
    info.maxBuyin = 900;
    return info;
}

}  // namespace testsupport
