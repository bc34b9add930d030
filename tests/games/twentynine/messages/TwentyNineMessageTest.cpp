/*
 * Checks the twentynine message classes from both ends of the wire. One test walks the catalogue
 * for complete, gapless ids and round trips, one compares the JSON of outgoing requests character
 * by character, and one decodes server frames through JavaWrapper. The frames are assembled from
 * raw JSON, with listEnvelope wrapping every list in its element type and, for objects, the class
 * id of the elements. Ids appear in decimal inside the JSON and in hex in the code, so 10485763
 * and 0xA00003 are the same class.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/twentynine/messages/TwentyNineMessage/GamePlayBid.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayBidRequest.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayMessage.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayNotif.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayerHandCards.h"
#include "games/twentynine/messages/TwentyNineMessage/GameWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/ScoreWindow.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpRequest.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpResponse.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeats.h"
#include "games/twentynine/messages/TwentyNineMessage/TableTrumpRequest.h"
#include "games/twentynine/messages/TwentyNineMessageIds.h"
#include "messages/JavaWrapper.h"
#include "messages/MessageEntityType.h"
#include "tests/support/CatalogueChecks.h"

namespace {

using CommonLibrary::JavaWrapper;
using CommonLibrary::MessageDecodeError;
using CommonLibrary::MessageEntityType;
using testsupport::listEnvelope;
using Cards = std::optional<std::vector<std::optional<std::string>>>;

// Wraps the codes in the nested optional type used for comparing tableCards. `cards({})` is a list
// that is present and empty, which does not compare equal to an absent one.
Cards cards(std::vector<std::optional<std::string>> codes) {
    return codes;
}

TEST(TwentyNineCatalogue, EveryClassRoundTripsAndHasItsConstantInTableOrderWithoutGaps) {
    using TwentyNineMessage::MessageConstants;
    const auto classes = TwentyNineMessage::allClasses();
    ASSERT_EQ(classes.size(), 28u);
    // The helper's result is empty when it has nothing to report, so the check passes only then.
    EXPECT_TRUE(testsupport::expectGameCatalogue(classes, "TwentyNineMessage", MessageConstants::ALL, 0xA0,
                                                 &TwentyNineMessage::findClass)
                    .empty());
    EXPECT_EQ(std::size(MessageConstants::ALL), 28u);
    // Position decides the id: index 0 must be 0xA00001 and index 27 must be 0xA0001C. A class
    // inserted in the middle of the table would shift every id after it and fail here.
    for (std::size_t i = 0; i < classes.size(); ++i)
        EXPECT_EQ(classes[i]->classID, 0xA00001 + static_cast<std::int32_t>(i)) << classes[i]->name;
    // The first two values sit directly on either side of the assigned range: one below 0xA00001
    // and one above 0xA0001C. The other two end in 01 like the first class but lie in different
    // ranges, so a lookup by the low byte alone would wrongly find something.
    for (std::int32_t unassigned : {0xA00000, 0xA0001D, 0x400001, 0x800001})
        EXPECT_EQ(TwentyNineMessage::findClass(unassigned), nullptr) << std::hex << unassigned;
}

// The player's four choices, exactly as the server reads them: a pass is a bid of 0 on the wire
// (numbers are never left out), the seventh card is trump symbol 7, and a card the player plays
// never claims to be an automatic play.
TEST(TwentyNineCatalogue, ThePlayersChoicesGoOutAsTheServerReadsThem) {
    // Nothing is set on this request, so its expected JSON also fixes the defaults: receiverID,
    // playerID and bidAmount are all written as 0.
    TwentyNineMessage::GamePlayBidRequest pass;
    TwentyNineMessage::GamePlayBidRequest bid;
    bid.bidAmount = 17;
    TwentyNineMessage::TableTrumpRequest seventh;
    seventh.trumpSymbol = 7;
    TwentyNineMessage::GamePlayMessage play;
    play.card = "13h";
    const struct {
        std::string json;
        const char* expected;
    } cases[] = {
        {pass.toJSON(), R"({"classID":10485770,"receiverID":0,"playerID":0,"bidAmount":0})"},
        {bid.toJSON(), R"({"classID":10485770,"receiverID":0,"playerID":0,"bidAmount":17})"},
        {seventh.toJSON(), R"({"classID":10485772,"receiverID":0,"playerID":0,"trumpSymbol":7})"},
        {play.toJSON(), R"({"classID":10485774,"receiverID":0,"playerID":0,"card":"13h","autoPlay":false})"},
        {TwentyNineMessage::ShowTrumpRequest().toJSON(),
         R"({"classID":10485775,"receiverID":0,"playerID":0})"},
    };
    // The comparison is on whole strings, so the order of the keys counts as well as their values.
    for (const auto& c : cases)
        EXPECT_EQ(c.json, c.expected);
}

// Frames of a game as the server sends them, with what they leave out at its default.
TEST(TwentyNineCatalogue, TableFramesFromTheServerDecode) {
    // Wraps a JSON array of strings in the list envelope, for the card lists below.
    const auto stringList = [](const char* items) {
        return listEnvelope(MessageEntityType::ELEMENT_TYPE_STRING, items);
    };

    const auto seats = JavaWrapper::read<TwentyNineMessage::TableSeats>(
        R"({"classID":10485762,"receiverID":55,"seats":)" +
        listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT,
                     R"([{"classID":10485763,"id":0,"state":1,"seatPlayerBalance":800,)"
                     R"("player":{"classID":10485764,"userID":21,"loginID":"Ravi","fbuid":1001}},)"
                     R"({"classID":10485763,"id":1,"state":0}])",
                     0xA00003) +
        "}");
    // Both the list and its entries are optional, so presence and size are asserted before
    // anything is dereferenced.
    ASSERT_TRUE(seats.seats && seats.seats->size() == 2);
    ASSERT_TRUE((*seats.seats)[0] && (*seats.seats)[1]);
    const auto& taken = *(*seats.seats)[0];
    ASSERT_TRUE(taken.player.has_value());
    EXPECT_EQ(taken.player->userID, 21);
    EXPECT_EQ(taken.player->loginID, "Ravi");
    EXPECT_EQ(taken.player->fbuid, 1001);
    // The frame leaves imageURL out, and the field stays absent rather than becoming an empty
    // string.
    EXPECT_FALSE(taken.player->imageURL.has_value());
    EXPECT_EQ(taken.seatPlayerBalance, 800);
    EXPECT_EQ((*seats.seats)[1]->id, 1);
    EXPECT_EQ((*seats.seats)[1]->state, 0);
    // The second seat has state 0 and no player object, so its player must be absent, not a
    // default-filled one.
    EXPECT_FALSE((*seats.seats)[1]->player.has_value());

    const auto hand = JavaWrapper::read<TwentyNineMessage::GamePlayerHandCards>(
        R"({"classID":10485768,"playerHandCards":)" +
        stringList(R"(["7c","8c","13h","1s","12d","9d","10s","11h"])") + R"(,"seventhCard":"10s"})");
    ASSERT_TRUE(hand.playerHandCards && hand.playerHandCards->size() == 8u);
    // Index 6 is the seventh card counting from one: "10s" in the list and again in seventhCard.
    EXPECT_EQ((*hand.playerHandCards)[6], hand.seventhCard);

    // A card played: the last of the table's cards is the one just played; an empty table is an
    // empty list, not an absent one.
    const std::string discard = R"({"classID":10485781,"notifType":7,"playingUser":21,"tableCards":)";
    // `discard` is an unfinished JSON object. Each use appends a list as the value of tableCards
    // and then the closing brace.
    EXPECT_EQ(
        JavaWrapper::read<TwentyNineMessage::GamePlayNotif>(discard + stringList(R"(["7c","13c"])") + "}")
            .tableCards,
        cards({"7c", "13c"}));
    // The empty list is labelled with the object element type although tableCards holds strings.
    // With no elements to convert, it must still decode to an empty list.
    EXPECT_EQ(JavaWrapper::read<TwentyNineMessage::GamePlayNotif>(
                  discard + listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT, "[]") + "}")
                  .tableCards,
              cards({}));
    // This frame leaves out both playingUser and tableCards and is refused, unlike the seat above,
    // which decodes without its optional parts.
    EXPECT_THROW(JavaWrapper::read<TwentyNineMessage::GamePlayNotif>(R"({"classID":10485781,"notifType":7})"),
                 MessageDecodeError);

    // The envelope's 0xA00013 is 10485779, the classID carried by each score entry. The second
    // entry has a negative score to show that the sign survives decoding.
    const auto scores = JavaWrapper::read<TwentyNineMessage::ScoreWindow>(
        R"({"classID":10485780,"playerScore":)" +
        listEnvelope(
            MessageEntityType::ELEMENT_TYPE_OBJECT,
            R"([{"classID":10485779,"player":21,"score":6},{"classID":10485779,"player":22,"score":-2}])",
            0xA00013) +
        R"(,"blueTeamTargetScore":17,"redTeamTargetScore":13,"blueTeamScore":6,"redTeamScore":4})");
    ASSERT_TRUE(scores.playerScore && scores.playerScore->size() == 2);
    EXPECT_EQ((*scores.playerScore)[1]->player, 22);
    EXPECT_EQ((*scores.playerScore)[1]->score, -2);
    EXPECT_EQ(scores.blueTeamTargetScore, 17);
    EXPECT_EQ(scores.redTeamScore, 4);

    // A list of longs needs no element class id. It decodes to plain int64 values, whereas the
    // entries of the card lists are optional.
    const auto winners = JavaWrapper::read<TwentyNineMessage::GameWinner>(
        R"({"classID":10485787,"winners":)" + listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, "[21,23]") +
        "}");
    EXPECT_EQ(winners.winners, (std::vector<std::int64_t>{21, 23}));

    // A trump symbol or a time no int32 holds is refused rather than wrapped.
    EXPECT_THROW(JavaWrapper::read<TwentyNineMessage::ShowTrumpResponse>(
                     R"({"classID":10485776,"trumpSuite":4294967303})"),
                 MessageDecodeError);
    // 2147483648 is 2^31, one more than an int32 can hold. The trump value above is 2^32 + 7,
    // whose low 32 bits are 7, so a wrapping decoder would have taken it for a valid-looking
    // symbol.
    EXPECT_THROW(
        JavaWrapper::read<TwentyNineMessage::GamePlayBid>(R"({"classID":10485769,"turnTime":2147483648})"),
        MessageDecodeError);
}

}  // namespace
