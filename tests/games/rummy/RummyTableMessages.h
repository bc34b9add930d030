/*
 * Builds server messages with believable defaults, so that a test names only the values it is
 * about. Seats are made one by one and collected with `seats`, while `notif`, `sequence` and
 * `setup` give a complete message each.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"

namespace rummy::msg {

// Small builders of the server's table messages for the tests.
inline RummyMessage::TableSeat seat(int32_t id, int64_t player, int64_t balance = 1000) {
    RummyMessage::TableSeat s;
    s.id = id;
    // A player id of 0 or below makes a free seat: state 0 and no player, though the balance is
    // still set.
    s.state = player > 0 ? 1 : 0;
    s.seatPlayerBalance = balance;
    if (player > 0) {
        RummyMessage::Player p;
        p.userID = player;
        // Player 11 is called "p11", the name that the announcements in the tests contain.
        p.loginID = "p" + std::to_string(player);
        s.player = p;
    }
    return s;
}

inline RummyMessage::TableSeats seats(std::vector<RummyMessage::TableSeat> list, bool recon = false) {
    RummyMessage::TableSeats t;
    // The list is optional in the message and has to be created before anything is added.
    t.seats.emplace();
    for (auto& s : list)
        t.seats->push_back(s);
    t.recon = recon;
    return t;
}

inline RummyMessage::GamePlayNotif notif(int32_t type, int64_t player, std::string card = "",
                                         int32_t timeLeft = 30000, int32_t playTimeout = 30000) {
    RummyMessage::GamePlayNotif g;
    g.notifType = type;
    g.playingUser = player;
    // cardId stays unset for moves without a card, such as a turn.
    if (!card.empty())
        g.cardId = card;
    g.timeLeft = timeLeft;
    g.playTimeout = playTimeout;
    // Shows up in the log as "deck.closed(80)" after a pick.
    g.closedDeckSize = 80;
    // Present but empty, which differs from an open deck that was not sent.
    g.openDeck.emplace();
    return g;
}

inline RummyMessage::PlayerSeq sequence(std::vector<int64_t> ids) {
    RummyMessage::PlayerSeq s;
    // The order of the ids is the order of play.
    s.playerIdList = ids;
    return s;
}

inline RummyMessage::GameSetup setup(std::vector<std::vector<std::string>> hand, std::string joker = "5h",
                                     int64_t dealer = 0, bool recon = false) {
    RummyMessage::GameSetup g;
    g.playerHandCard.emplace();
    for (auto& group : hand) {
        // The message holds optional cards, so the plain strings are converted group by group.
        std::vector<std::optional<std::string>> cards(group.begin(), group.end());
        g.playerHandCard->push_back(cards);
    }
    g.jokerCard = joker;
    g.openDeck.emplace();
    g.dealer = dealer;
    g.recon = recon;
    g.closedDeckSize = 90;
    return g;
}

}  // namespace rummy::msg
