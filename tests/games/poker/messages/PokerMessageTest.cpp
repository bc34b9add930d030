/*
 * Checks poker's message classes against their JSON form, first as a catalogue and then one shape
 * at a time. The catalogue test walks the id range and looks up each class, while the later tests
 * feed hand-written JSON to JavaWrapper::read or compare what toJSON writes. Field types are
 * pinned at compile time, so changing one stops the build before any test runs. Class ids appear
 * in decimal inside the JSON and in hex in the code, and the two must agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "games/poker/messages/PokerMessage/DealContextConfig.h"
#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/PlayerBet.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PlayerCardDetails.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/SmileResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessageIds.h"
#include "messages/JavaWrapper.h"
#include "messages/MessageEntityType.h"
#include "tests/support/CatalogueChecks.h"

namespace {

using CommonLibrary::JavaWrapper;
using CommonLibrary::MessageClass;
using CommonLibrary::MessageDecodeError;
using CommonLibrary::MessageEntityType;
using testsupport::listEnvelope;

TEST(PokerCatalogue, EveryClassRoundTripsAndHasItsConstantWithoutGaps) {
    using PokerMessage::MessageConstants;
    const auto classes = PokerMessage::allClasses();
    // The count ties in with the id range below: 0x27 is 39, so 0x800001 to 0x800027 holds exactly
    // one id per class. A new message has to raise both counts and the end of the range.
    ASSERT_EQ(classes.size(), 39u);
    EXPECT_TRUE(testsupport::expectGameCatalogue(classes, "PokerMessage", MessageConstants::ALL, 0x80,
                                                 &PokerMessage::findClass)
                    .empty());
    EXPECT_EQ(std::size(MessageConstants::ALL), 39u);
    for (std::int32_t id = 0x800001; id <= 0x800027; ++id)
        EXPECT_NE(PokerMessage::findClass(id), nullptr) << std::hex << id;
    // The first two ids lie just outside either end of the range, and the other two have a
    // different leading byte; none may find a class.
    for (std::int32_t unassigned : {0x800000, 0x800028, 0x400001, 0x900001})
        EXPECT_EQ(PokerMessage::findClass(unassigned), nullptr) << std::hex << unassigned;
}

// Poker's records have the names of teen patti's but not their shapes; a field copied across
// would decode the wrong frames.
TEST(PokerCatalogue, FieldsShapedUnlikeTheirTeenPattiNamesakes) {
    using Amounts = std::optional<std::vector<std::int64_t>>;
    // Pot sizes are a list of amounts in both messages, not one number.
    static_assert(std::is_same_v<decltype(PokerMessage::GamePlayNotif::potSize), Amounts>);
    static_assert(std::is_same_v<decltype(PokerMessage::GameSetup::potSize), Amounts>);
    static_assert(std::is_same_v<decltype(PokerMessage::GamePlayNotif::playTimeout), std::int64_t>);
    static_assert(std::is_same_v<decltype(PokerMessage::PotWinners::winnerCardList),
                                 std::optional<PokerMessage::PlayerCardDetails>>);
    // The same field name has two shapes: a single amount in the bet record, and a list of such
    // records in the bet list.
    static_assert(std::is_same_v<decltype(PokerMessage::PlayerBet::betAmts), std::int64_t>);
    static_assert(std::is_same_v<decltype(PokerMessage::PlayerBetList::betAmts),
                                 std::optional<std::vector<std::optional<PokerMessage::PlayerBet>>>>);

    // A pot update carries every pot, main pot first; a single number is not a pot list.
    const std::string notif =
        R"({"classID":8388611,"receiverID":31,"notifType":10,"playingUser":4,"potSize":)";
    // The text above stops right after the potSize key, so the same opening can be finished with a
    // proper list here and with the bare number 1200 below, which must be refused.
    const auto update = JavaWrapper::read<PokerMessage::GamePlayNotif>(
        notif + listEnvelope(MessageEntityType::ELEMENT_TYPE_LONG, "[1200,300,40]") + "}");
    EXPECT_EQ(update.potSize, (std::vector<std::int64_t>{1200, 300, 40}));
    EXPECT_EQ(update.receiverID, 31);
    EXPECT_THROW(JavaWrapper::read<PokerMessage::GamePlayNotif>(notif + "1200}"), MessageDecodeError);

    // The table's deal configuration record keeps its own shorter field list.
    const MessageClass* deal = PokerMessage::findClass(PokerMessage::MessageConstants::DEALCONTEXTCONFIG);
    ASSERT_NE(deal, nullptr);
    // Compares addresses: the catalogue must hand out the class's own description, not an equal
    // copy.
    EXPECT_EQ(deal, &PokerMessage::DealContextConfig::staticClass());
    // Eighteen fields in all, with prodId last, so a field added, dropped or placed at the end
    // shows up here.
    EXPECT_EQ(deal->fields.size(), 4u + 14u);
    EXPECT_EQ(deal->fields.back().name, "prodId");
}

// The end of a hand as the server sends it: one entry per winner per pot, each with the cards of
// the winning hand as a single record, and the showdown cards of the others.
TEST(PokerCatalogue, PotWinnersFromTheServerDecodeWithTheirWinningCards) {
    const auto cards = [](const char* items) {
        return listEnvelope(MessageEntityType::ELEMENT_TYPE_STRING, items);
    };
    // Writes one winner, with the player's id both on the entry and on the card record inside it.
    // The class ids 8388626 and 8388625 are 0x800012 and 0x800011, the same numbers the list
    // envelopes below name as their element class.
    const auto entry = [&](const std::string& player, const std::string& potType, const std::string& amount) {
        return R"({"classID":8388626,"playerID":)" + player +
               R"(,"winnerCardList":{"classID":8388625,"playerID":)" + player + R"(,"playerHandCard":)" +
               cards(R"(["1s","13s","12s","11s","10s"])") + R"(},"potType":)" + potType + R"(,"potAmount":)" +
               amount + R"(,"winnerCardType":1})";
    };
    const std::string json =
        R"({"classID":8388639,"receiverID":31,"potWinners":)" +
        listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT,
                     "[" + entry("7", "1", "300") + "," + entry("4", "0", "1200") + "]", 0x800012) +
        R"(,"opponentCardList":)" +
        listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT,
                     R"([{"classID":8388625,"playerID":9,"playerHandCard":)" + cards(R"(["2h","7d"])") + "}]",
                     0x800011) +
        R"(,"elapsedTime":4200,"recon":true})";
    // The entry with potType 1 and 300 chips is deliberately first in the list, so the checks
    // below also show that decoding keeps the order sent.
    const auto list = JavaWrapper::read<PokerMessage::PotWinnerList>(json);
    // Both the list and each entry in it are optional, so presence is asserted before anything is
    // dereferenced; the fatal form ends the test instead of reading an empty optional.
    ASSERT_TRUE(list.potWinners && list.potWinners->size() == 2);
    ASSERT_TRUE((*list.potWinners)[0] && (*list.potWinners)[1]);
    const auto& side = *(*list.potWinners)[0];
    EXPECT_EQ(side.playerID, 7);
    EXPECT_EQ(side.potType, 1);
    EXPECT_EQ(side.potAmount, 300);
    ASSERT_TRUE(side.winnerCardList.has_value());
    EXPECT_EQ(side.winnerCardList->playerID, 7);
    EXPECT_EQ(side.winnerCardList->playerHandCard->size(), 5u);
    EXPECT_EQ((*list.potWinners)[1]->potType, 0);
    EXPECT_EQ((*list.potWinners)[1]->potAmount, 1200);
    ASSERT_TRUE(list.opponentCardList && list.opponentCardList->size() == 1);
    // The cards are optional strings as well, since an element of a list may be null, and so the
    // expected vector is spelled with that type.
    EXPECT_EQ((*list.opponentCardList)[0]->playerHandCard,
              (std::vector<std::optional<std::string>>{"2h", "7d"}));
    EXPECT_EQ(list.elapsedTime, 4200);
    EXPECT_TRUE(list.recon);
    // Writing the decoded list and reading it again must give an equal value, which covers nested
    // fields not checked one by one above.
    EXPECT_EQ(JavaWrapper::read<PokerMessage::PotWinnerList>(list.toJSON()), list);

    // A winner whose card record comes as a list is refused, not half read.
    EXPECT_NO_THROW(JavaWrapper::read<PokerMessage::PotWinners>(R"({"classID":8388626})"));
    // Two kinds of list are tried: the enveloped form used for real lists, here empty, and a bare
    // JSON array holding one record.
    for (const std::string& asList : {listEnvelope(MessageEntityType::ELEMENT_TYPE_OBJECT, "[]"),
                                      std::string(R"([{"classID":8388625}])")}) {
        EXPECT_THROW(JavaWrapper::read<PokerMessage::PotWinners>(R"({"classID":8388626,"winnerCardList":)" +
                                                                 asList + "}"),
                     MessageDecodeError)
            << asList;
    }
}

TEST(PokerCatalogue, ThePlayersActionGoesOutWithItsAmountAndNoGameNumber) {
    PokerMessage::GamePlayMessage action;
    action.actionType = 6;
    action.betAmount = 250;
    // The whole text is compared, so the order of the keys counts too, and numbers never set,
    // gameId among them, are written as 0 and not left out.
    EXPECT_EQ(action.toJSON(),
              R"({"classID":8388610,"receiverID":0,"playerID":0,"actionType":6,"betAmount":250,"gameId":0})");
    PokerMessage::SwitchPopUpResponse offer;
    offer.availableSwitchOPtion.emplace();
    // The odd spellings here and in the next check are the keys that go out in the JSON, so
    // tidying the field names would change the message.
    EXPECT_NE(offer.toJSON().find("\"availableSwitchOPtion\":"), std::string::npos);
    EXPECT_NE(PokerMessage::SmileResponse().toJSON().find("\"smilePalyer\":"), std::string::npos);
}

}  // namespace
