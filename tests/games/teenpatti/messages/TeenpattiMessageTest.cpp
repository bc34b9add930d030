/*
 * Checks the teen patti message catalogue from two sides: that class ids resolve to the right
 * message class, and that the JSON those classes read and write has the shape and key names the
 * server uses. Two lookups are exercised: findClass knows the game's own classes, while forFrame
 * also resolves the shared deal classes that travel under ids of the same range. Decoding tests
 * build a frame by hand, wrap its lists with listEnvelope and pass it to JavaWrapper::read.
 * Encoding tests fill a message, call toJSON and then search the text or read it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/GetPlayerInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/HBetWinAmount.h"
#include "games/teenpatti/messages/TeenpattiMessage/Player.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SmileResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameHandlerResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessageClasses.h"
#include "games/teenpatti/messages/TeenpattiMessageIds.h"
#include "messages/JavaWrapper.h"
#include "messages/MessageEntityType.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/SDBroken.h"
#include "tests/support/CatalogueChecks.h"

namespace teenpatti {
namespace {

using CommonLibrary::JavaWrapper;
using CommonLibrary::MessageClass;
using CommonLibrary::MessageDecodeError;
using CommonLibrary::MessageEntityType;
using testsupport::listEnvelope;

TEST(TeenpattiCatalogue, EveryClassRoundTripsAndHasItsConstantAndTheGapsStayUnassigned) {
    using TeenpattiMessage::MessageConstants;
    // The size is pinned as well as the contents, so adding or dropping a class fails here until
    // both counts of 47 are changed on purpose.
    const auto classes = TeenpattiMessage::allClasses();
    ASSERT_EQ(classes.size(), 47u);
    // The group 0x40 is the upper part of every id in this catalogue: 0x400001 shifted right by 16
    // bits gives 0x40. The helper hands back a collection, and an empty one means it found nothing
    // to report.
    EXPECT_TRUE(testsupport::expectGameCatalogue(classes, "TeenpattiMessage", MessageConstants::ALL, 0x40,
                                                 &TeenpattiMessage::findClass)
                    .empty());
    EXPECT_EQ(std::size(MessageConstants::ALL), 47u);
    // Pinning the lowest and the highest constant as literal numbers catches a renumbering that
    // the round trip could not see, since writing and reading would shift together.
    EXPECT_EQ(MessageConstants::GAMEPLAYTURN, 0x400001);
    EXPECT_EQ(MessageConstants::SWITCHGAMEHANDLERRESPONSE, 0x400039);
    // The shared deal classes are common messages, not teen patti ones.
    for (std::int32_t unassigned :
         {0x400000, 0x40001A, 0x40001B, 0x400027, 0x40002C, 0x40002E, 0x400033, 0x40003A, 0x40003C})
        EXPECT_EQ(TeenpattiMessage::findClass(unassigned), nullptr) << std::hex << unassigned;
}

TEST(TeenpattiCatalogue, FramesAtTheTableDecodeAsTheirClassAndTheSharedDealClassesAsCommonOnes) {
    // The expected value is a class object's address, with nullptr for a frame that must not
    // decode. The ids 0x400027, 0x40002C and 0x40003C show the difference between the two lookups:
    // findClass gives nullptr for them, but forFrame must give the common class.
    const struct {
        std::int32_t classID;
        const MessageClass* decodesAs;
    } cases[] = {
        {0x400001, &TeenpattiMessage::GamePlayTurn::staticClass()},
        {0x40000D, &TeenpattiMessage::TableInfo::staticClass()},
        // Declared only: the frame still decodes, so the handler can drop it cleanly.
        {0x40001D, &TeenpattiMessage::SmileResponse::staticClass()},
        {0x400039, &TeenpattiMessage::SwitchGameHandlerResponse::staticClass()},
        {0x400027, &CommonMessage::DealContextConfig::staticClass()},
        {0x40002C, &CommonMessage::DealList::staticClass()},
        {0x40003C, &CommonMessage::SDBroken::staticClass()},
        {0x40001A, nullptr},
        {0x400030, nullptr},
        // Other games' identifiers and common ones of other groups are not the table's to decode.
        {0x600001, nullptr},
        {0x800001, nullptr},
        {0x300006, nullptr},
        {-1, nullptr},
    };
    // Pointers are compared, so forFrame has to return the very object that staticClass returns;
    // an equal copy would not pass.
    for (const auto& c : cases)
        EXPECT_EQ(TeenpattiMessageClasses::forFrame(c.classID), c.decodesAs) << std::hex << c.classID;
}

// Only a turn without a stake list is ignored; an empty list still updates the options of a
// player who is not acting. The two must decode apart.
TEST(TeenpattiCatalogue, ATurnTellsAnAbsentStakeListFromAnEmptyOne) {
    // Builds a whole turn frame in which only the stake list varies, so a difference in the result
    // can come from that list alone. The class id 4194305 is 0x400001, the turn's own. The hand is
    // always present and both joker lists are always without items.
    const auto turn = [](const std::string& betAmounts) {
        const std::string cards =
            listEnvelope(MessageEntityType::ELEMENT_TYPE_STRING, R"(["1s","13h","7c"])");
        const std::string none = listEnvelope(MessageEntityType::ELEMENT_TYPE_STRING, std::nullopt);
        return R"({"classID":4194305,"receiverID":77,"playerID":5,"blind":false,"betAmounts":)" + betAmounts +
               R"(,"playerHandCard":)" + cards + R"(,"betAmountMultiplier":2,"jokerCard":)" + none +
               R"(,"jokerInHandCard":)" + none + "}";
    };
    // An outer nullopt stands for no list, an empty vector for a list with nothing in it. The
    // empty case also carries the object element type instead of the long one, and must still
    // decode as an empty stake list. A list built without items and one whose items are the word
    // null must both come out as absent.
    const struct {
        std::string betAmounts;
        std::optional<std::vector<std::int64_t>> decoded;
    } cases[] = {
        {listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, "[40]"), std::vector<std::int64_t>{40}},
        {listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, "[20,80]"), std::vector<std::int64_t>{20, 80}},
        {listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT, "[]"), std::vector<std::int64_t>{}},
        {listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, std::nullopt), std::nullopt},
        {listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, "null"), std::nullopt},
    };
    for (const auto& c : cases) {
        // Puts the stake list under test into each failure message of this pass, as the checks
        // below do not print it themselves.
        SCOPED_TRACE(c.betAmounts);
        const auto message = JavaWrapper::read<TeenpattiMessage::GamePlayTurn>(turn(c.betAmounts));
        // Compares the optional as a whole, so an absent list and an empty one are unequal here
        // even though neither holds a stake.
        EXPECT_EQ(message.betAmounts, c.decoded);
        EXPECT_EQ(message.playerID, 5);
        EXPECT_EQ(message.playerHandCard, (std::vector<std::optional<std::string>>{"1s", "13h", "7c"}));
        EXPECT_EQ(message.betAmountMultiplier, 2);
        EXPECT_FALSE(message.jokerCard.has_value());
    }
    // A stake that is no whole number, or that no int64 holds, is refused rather than rounded.
    for (const char* items : {"[20.5]", "[\"20\"]", "[1e30]"}) {
        // The three inputs fail for different reasons: 20.5 has a fraction, "20" is a string
        // although its digits are whole, and 1e30 is whole but far above the int64 limit of about
        // 9.2e18.
        EXPECT_THROW(JavaWrapper::read<TeenpattiMessage::GamePlayTurn>(
                         turn(listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, items))),
                     MessageDecodeError)
            << items;
    }
}

// The side-show answer and the offer's flag are int32 on the wire; the server reads no bool there.
TEST(TeenpattiCatalogue, FlagsTheCatalogueDeclaresAsNumbersTravelAsNumbers) {
    // These checks run at compile time, so changing a field's type stops the build. Note the near
    // twins at the end: forceTokens on the seat balance is 64 bits wide, while forceToken on the
    // table info is 32.
    static_assert(std::is_same_v<decltype(TeenpattiMessage::SideShowResponse::accepted), std::int32_t>);
    static_assert(std::is_same_v<decltype(TeenpattiMessage::SwitchPopUpResponse::showPopUp), std::int32_t>);
    static_assert(std::is_same_v<decltype(TeenpattiMessage::GameWinner::chipsWon), std::int32_t>);
    static_assert(std::is_same_v<decltype(TeenpattiMessage::ChangeSeatBalance::forceTokens), std::int64_t>);
    static_assert(std::is_same_v<decltype(TeenpattiMessage::TableInfo::forceToken), std::int32_t>);

    TeenpattiMessage::SideShowResponse answer;
    answer.fromUser = 9001;
    answer.accepted = 1;
    // The full text is compared, which also fixes the key order and shows that receiverID and
    // playerID are written as 0 when nobody set them.
    EXPECT_EQ(answer.toJSON(),
              R"({"classID":4194312,"receiverID":0,"playerID":0,"fromUser":9001,"accepted":1})");

    // 4294967297 is 2^32 + 1, so cutting it down to 32 bits would give 1 and read as a valid
    // acceptance. It has to be refused for its range, just as true and "1" are refused for their
    // type.
    for (const char* accepted : {"true", "4294967297", "\"1\""}) {
        EXPECT_THROW(JavaWrapper::read<TeenpattiMessage::SideShowResponse>(
                         std::string(R"({"classID":4194312,"fromUser":1,"accepted":)") + accepted + "}"),
                     MessageDecodeError)
            << accepted;
    }
    // The option list is supplied, though empty, because a frame without it would fail for that
    // reason and hide whether the boolean flag was refused.
    EXPECT_THROW(JavaWrapper::read<TeenpattiMessage::SwitchPopUpResponse>(
                     R"({"classID":4194357,"showPopUp":true,"availableSwitchOPtion":)" +
                     listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT, "[]") + "}"),
                 MessageDecodeError);
}

TEST(TeenpattiCatalogue, KeysAreSpelledAsTheServerSpellsThem) {
    TeenpattiMessage::SwitchPopUpResponse offer;
    // An unset list is left out of the JSON, so it is created empty here to make its key appear in
    // the text.
    offer.availableSwitchOPtion.emplace();
    TeenpattiMessage::Player player;
    player.avatarImageURL = "avatar_3";
    // The odd spellings are the wire format and must not be tidied up. Two of them differ only in
    // one capital, gplayerID on the seat balance and gPlayerID on the player info request, and
    // playerId ends in a small d.
    const struct {
        std::string json;
        const char* key;
    } cases[] = {
        {offer.toJSON(), "availableSwitchOPtion"},
        {TeenpattiMessage::SmileResponse().toJSON(), "smilePalyer"},
        {TeenpattiMessage::TableInfo().toJSON(), "ispremium"},
        {TeenpattiMessage::TableInfo().toJSON(), "tableID"},
        {TeenpattiMessage::ChangeSeatBalance().toJSON(), "gplayerID"},
        {TeenpattiMessage::GetPlayerInfo().toJSON(), "gPlayerID"},
        {TeenpattiMessage::HBetWinAmount().toJSON(), "isHBetWinAmountChng"},
        {TeenpattiMessage::SwitchPopUpRequest().toJSON(), "playerId"},
        {player.toJSON(), "avatarImageURL"},
    };
    // Searching for the opening quote and the colon along with the name matches the whole key
    // only: playerID inside "gPlayerID" would not count. The search is case sensitive.
    for (const auto& c : cases)
        EXPECT_NE(c.json.find("\"" + std::string(c.key) + "\":"), std::string::npos)
            << c.key << " in " << c.json;
}

// A table's seats as the server sends them: the seat records and their players are full
// messages, an empty seat carries no player, and what a frame leaves out keeps its default.
TEST(TeenpattiCatalogue, SeatsAndResultsFromTheServerDecodeWithTheirNestedRecords) {
    // The list's message type 0x400010 is 4194320, the same number as the class id of each seat
    // record inside it. The second seat leaves out receiverID, player and seatPlayerBalance on
    // purpose.
    const std::string seats =
        R"({"classID":4194318,"receiverID":77,"playerID":0,"seats":)" +
        listEnvelope(
            MessageEntityType::ELEMENT_TYPE_OBJECT,
            R"([{"classID":4194320,"receiverID":0,"playerID":12,"id":0,"state":1,)"
            R"("player":{"classID":4194321,"playerID":12,"userID":12,"loginID":"Asha","imageURL":"NA"},)"
            R"("seatPlayerBalance":5000},)"
            R"({"classID":4194320,"playerID":0,"id":1,"state":0}])",
            0x400010) +
        "}";
    const auto table = JavaWrapper::read<TeenpattiMessage::TableSeats>(seats);
    EXPECT_EQ(table.receiverID, 77);
    ASSERT_TRUE(table.seats.has_value());
    ASSERT_EQ(table.seats->size(), 2u);
    // The list's elements are optional themselves, so both are checked before they are
    // dereferenced; a null record stops the test instead of reading an empty optional.
    ASSERT_TRUE((*table.seats)[0] && (*table.seats)[1]);
    const auto& taken = *(*table.seats)[0];
    ASSERT_TRUE(taken.player.has_value());
    EXPECT_EQ(taken.playerID, 12);
    EXPECT_EQ(taken.state, 1);
    EXPECT_EQ(taken.seatPlayerBalance, 5000);
    EXPECT_EQ(taken.player->loginID, "Asha");
    EXPECT_EQ(taken.player->imageURL, "NA");
    // The frame names neither avatarImageURL nor fbuid. A missing optional stays empty and a
    // missing number stays 0, and neither makes the decoding fail.
    EXPECT_FALSE(taken.player->avatarImageURL.has_value());
    EXPECT_EQ(taken.player->fbuid, 0);
    const auto& empty = *(*table.seats)[1];
    EXPECT_EQ(empty.state, 0);
    EXPECT_FALSE(empty.player.has_value());

    // The re-issued turn inside the answer to looking at the cards is a turn of its own. (Lists
    // left unset are not written, and a list missing from a frame fails it, so all are set.)
    const std::vector<std::optional<std::string>> cards{"1s", "1h", "1c"};
    TeenpattiMessage::ShowCardsResponse looked;
    looked.playerHandCard = cards;
    // The reference points into looked, so the lines that follow fill the nested turn in place and
    // must come before toJSON.
    auto& turn = looked.playerTurn.emplace();
    turn.betAmounts = std::vector<std::int64_t>{10, 20};
    turn.playerHandCard = cards;
    turn.jokerCard.emplace();
    turn.jokerInHandCard.emplace();
    const std::string json = looked.toJSON();
    // The nested turn carries its own class id, 4194305, directly after its opening brace. The
    // comparison below then proves that nothing was lost on the way out and back.
    EXPECT_NE(json.find(R"("playerTurn":{"classID":4194305,)"), std::string::npos) << json;
    EXPECT_EQ(JavaWrapper::read<TeenpattiMessage::ShowCardsResponse>(json), looked);

    // A result's card lists hold full card records.
    TeenpattiMessage::PotWinners result;
    // Three steps in one: create the list, append an empty optional to it, and fill that optional
    // with a record. The reference stays valid because nothing more is appended to this list; a
    // second append could move the record.
    auto& winner = result.winnerCardList.emplace().emplace_back().emplace();
    winner.playerID = 12;
    winner.playerHandCard = cards;
    winner.jokersInModifiedCards.emplace();
    result.opponentCardList.emplace();
    result.potAmount = 900;
    const std::string resultJson = result.toJSON();
    // The envelope is matched up to its elementType so that its header is fixed exactly. Here
    // messageType 4194325 is 0x400015, an id of this game's own range.
    EXPECT_NE(resultJson.find(R"("winnerCardList":{"entityType":3,"messageType":4194325,"elementType":12,)"),
              std::string::npos)
        << resultJson;
    EXPECT_EQ(JavaWrapper::read<TeenpattiMessage::PotWinners>(resultJson), result);
}

}  // namespace
}  // namespace teenpatti
