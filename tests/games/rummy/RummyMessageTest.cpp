/*
 * Checks the catalogue of rummy messages: which classes exist, which numbers and constants name
 * them, and how they look as JSON. The catalogue-wide tests hand the full class list to shared
 * checks, and the later ones pin down single numbers, field types, key spellings and one nested
 * message. Nothing is shared between the tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Discard.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GetPlayerInfo.h"
#include "games/rummy/messages/RummyMessage/PlayerRewardDetails.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/RewardMeterTimeout.h"
#include "games/rummy/messages/RummyMessage/SmileResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "games/rummy/messages/RummyMessage/TossCard.h"
#include "games/rummy/messages/RummyMessage/TossCardObj.h"
#include "games/rummy/messages/RummyMessage/TournamentRequest.h"
#include "games/rummy/messages/RummyMessageClasses.h"
#include "games/rummy/messages/RummyMessageIds.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "tests/support/CatalogueChecks.h"

namespace rummy {
namespace {

using CommonLibrary::JavaWrapper;
using CommonLibrary::MessageClass;

TEST(RummyCatalogue, EveryClassRoundTrips) {
    const auto classes = RummyMessage::allClasses();
    // An assertion, so that a class added or lost stops the test here with the count, before the
    // per-class checks. The 63 are made up of 60 classes with a constant and the 3 tournament
    // classes without one.
    ASSERT_EQ(classes.size(), 63u);
    for (const MessageClass* messageClass : classes)
        EXPECT_EQ(messageClass->nameSpace, "RummyMessage") << messageClass->name;
    testsupport::expectEveryClassRoundTrips(classes);
}

TEST(RummyCatalogue, AFreshMessageCarriesItsIdentifierAndOnlyNumbersAndBools) {
    testsupport::expectFreshMessagesCarryOnlyNumbersAndBools(RummyMessage::allClasses());
}

// The numbers run from 0x600001 to 0x60003F, which is 63 places. Three of them, 0x60001F, 0x600020
// and 0x60002C, are gaps, which leaves the 60 constants. 0x600040 is the first number past the
// end. A new class therefore changes the count, and perhaps the list of gaps, along with the
// catalogue.
TEST(RummyCatalogue, ConstantsNameEveryRummyClassAndNoTournamentClass) {
    using RummyMessage::MessageConstants;
    // The shared check returns the names of the classes that no constant covers; comparing the
    // whole set catches a missing constant as well as one too many.
    const auto without = testsupport::expectConstantsNameTheirClasses(
        RummyMessage::allClasses(), MessageConstants::ALL, 0x60, &RummyMessage::findClass);
    EXPECT_EQ(std::size(MessageConstants::ALL), 60u);
    EXPECT_EQ(MessageConstants::TOSSCARD, 0x600001);
    EXPECT_EQ(MessageConstants::SWITCHGAMEHANDLERRESPONSE, 0x60003F);
    EXPECT_EQ(without,
              (std::set<std::string>{"TournamentRequest", "RummyTournamentDet", "TournamentResponse"}));
    for (std::int32_t unused : {0x60001F, 0x600020, 0x60002C, 0x600040})
        EXPECT_EQ(RummyMessage::findClass(unused), nullptr) << unused;
}

// Lookup by frame reaches beyond the rummy numbers: 0x300011 gives the rummy request, but 0x300013
// gives the common response, although the rummy catalogue has a class of the same name. A gap such
// as 0x60002C, or a number of another family, gives null, so a caller has to test the result.
TEST(RummyCatalogue, FramesAtTheTableDecodeAsTheirClassAndTheTournamentAnswerAsTheCommonOne) {
    EXPECT_EQ(RummyMessageClasses::forFrame(0x300013), &CommonMessage::TournamentResponse::staticClass());
    EXPECT_EQ(RummyMessageClasses::forFrame(0x300011), &RummyMessage::TournamentRequest::staticClass());
    EXPECT_EQ(RummyMessageClasses::forFrame(0x600001), &RummyMessage::TossCard::staticClass());
    EXPECT_EQ(RummyMessageClasses::forFrame(0x60001D), &RummyMessage::GamePlayNotif::staticClass());
    EXPECT_EQ(RummyMessageClasses::forFrame(0x60002C), nullptr);
    EXPECT_EQ(RummyMessageClasses::forFrame(0x100004), nullptr);
}

TEST(RummyCatalogue, FieldTypesThatDifferFromTheirNeighbours) {
    // Checked while compiling: a changed type breaks the build instead of a run. The same field
    // name has different types in different messages, so making them uniform would alter what is
    // read and written.
    static_assert(std::is_same_v<decltype(RummyMessage::GetPlayerInfo::gPlayerID), std::int32_t>);
    static_assert(std::is_same_v<decltype(RummyMessage::TossCardObj::gPlayerID), std::int64_t>);
    static_assert(std::is_same_v<decltype(RummyMessage::PlayerRewardDetails::noOfGamesPlayed), float>);
    static_assert(std::is_same_v<decltype(RummyMessage::RewardMeterTimeout::noOfGamesPlayed), std::int32_t>);
    // Keys are spelled as the server spells them.
    RummyMessage::SwitchPopUpResponse offer;
    // The list has to exist before its key can be looked for, since a fresh message writes only
    // numbers and bools. The three other keys belong to plain values and need no preparation.
    offer.availableSwitchOPtion.emplace();
    RummyMessage::SmileResponse smile;
    RummyMessage::PlayerState state;
    EXPECT_NE(offer.toJSON().find("\"availableSwitchOPtion\":"), std::string::npos);
    EXPECT_NE(smile.toJSON().find("\"smilePalyer\":"), std::string::npos);
    EXPECT_NE(state.toJSON().find("\"gPlayerId\":"), std::string::npos);
    EXPECT_NE(RummyMessage::TakeToLobby().toJSON().find("\"gplayerID\":"), std::string::npos);
}

TEST(RummyCatalogue, ADiscardCarriesItsStakeRecordWithItsOwnBaseAndTheGroupsAsNestedLists) {
    RummyMessage::Discard discard;
    discard.receiverID = 512;
    discard.playerID = 77;
    discard.groupCards = GroupCards::toWire({{"1s", "2s", "3s"}, {"j", "9c"}});
    discard.discardCard = "7h";
    // Only the stake is set. The nested record keeps its own receiver and player at 0 and does not
    // inherit 512 and 77 from the discard around it; 6291502 is its own class number, 0x60002E.
    discard.stakeUpdateReq.emplace().stakeVal = 40;
    const std::string json = discard.toJSON();
    EXPECT_NE(
        json.find("\"stakeUpdateReq\":{\"classID\":6291502,\"receiverID\":0,\"playerID\":0,\"stakeVal\":40}"),
        std::string::npos)
        << json;
    // The outer list holds lists (13); each inner list holds strings (11).
    const auto outer = json.find("\"groupCards\":{");
    ASSERT_NE(outer, std::string::npos) << json;
    // Each search starts at the group list, so a list written earlier in the text cannot satisfy
    // it by chance.
    EXPECT_NE(json.find("\"elementType\":13", outer), std::string::npos) << json;
    EXPECT_NE(json.find("\"elementType\":11,\"jsonObj\":[\"1s\",\"2s\",\"3s\"]", outer), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"elementType\":11,\"jsonObj\":[\"j\",\"9c\"]", outer), std::string::npos) << json;
    // Reading back checks two things: the message equals the original field by field, and the wire
    // form of the groups turns into the same card groups, with their order and sizes kept.
    const auto back = JavaWrapper::read<RummyMessage::Discard>(json);
    EXPECT_EQ(back, discard);
    EXPECT_EQ(GroupCards::fromWire(back.groupCards), (CardGroups{{"1s", "2s", "3s"}, {"j", "9c"}}));
}

}  // namespace
}  // namespace rummy
