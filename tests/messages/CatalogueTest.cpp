/*
 * Checks the whole message catalogue by walking CommonMessage::allClasses() and comparing it with
 * the message constants and with findClass(). The walks cover the JSON round trip, the content of
 * fresh messages, the identifiers and the field layout that popups share. Exact totals and lists
 * of exceptions are written out, so adding, removing or renumbering a class or constant means
 * updating them together. JackpotBroadcastCriteria needs its own handling in several tests because
 * it shares its base's identifier. The last test decodes single payment answers to pin which lists
 * may be absent.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/BroadcastCriteria.h"
#include "messages/common/CommonMessage/ChipsConversion.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessageIds.h"
#include "tests/support/CatalogueChecks.h"

namespace CommonLibrary {
namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upper(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Two properties are read from another key than the one they are written under; the server
// writes those keys, so the round trip does too.
std::string asServerWrites(std::string json) {
    for (const MessageClass* c : CommonMessage::allClasses()) {
        for (const Field& field : c->fields) {
            // Written and read under the same key, so there is nothing to rename.
            if (field.key == field.name)
                continue;
            // Quotes and colon are part of the pattern, so a longer key that merely contains the
            // name is not touched. It relies on the JSON having no space before the colon.
            const std::string from = "\"" + std::string(field.name) + "\":";
            const std::string to = "\"" + std::string(field.key) + "\":";
            // The search resumes after the inserted key, whose length may differ from the one it
            // replaced. The renaming is applied to the whole text, whichever class it belongs to.
            for (auto at = json.find(from); at != std::string::npos; at = json.find(from, at + to.size())) {
                json.replace(at, from.size(), to);
            }
        }
    }
    return json;
}

TEST(Catalogue, EveryClassRoundTrips) {
    const auto classes = CommonMessage::allClasses();
    // Pins the size of the catalogue, so a class dropped from the registry cannot slip past the
    // walk below.
    ASSERT_EQ(classes.size(), 275u);
    // asServerWrites is passed in to turn the written JSON into the server's form before it is
    // read back.
    testsupport::expectEveryClassRoundTrips(classes, asServerWrites);
}

TEST(Catalogue, AFreshMessageCarriesItsIdentifierAndOnlyNumbersAndBools) {
    testsupport::expectFreshMessagesCarryOnlyNumbersAndBools(CommonMessage::allClasses());
}

TEST(Catalogue, ConstantsNameTheirClasses) {
    using CommonMessage::MessageConstants;
    // The constants whose name is not their class's in upper case, and what they stand for.
    const std::map<std::string, std::optional<std::string>> irregular = {
        {"JACKPOTBROADCASTCRITERIA", "BroadcastCriteria"},
        {"CHIPCONVERSION", "ChipsConversion"},
        {"TRNPLAYERDET", std::nullopt},  // rummy classes
        {"TRNPLAYERLIST", std::nullopt},
    };
    // Lets a constant find its class by name alone, so that the identifiers can then be compared
    // independently.
    std::map<std::string, const MessageClass*> byUpperName;
    for (const MessageClass* c : CommonMessage::allClasses())
        byUpperName[upper(c->name)] = c;

    std::set<std::string> named;
    std::map<std::int32_t, int> constantsPerGroup;
    for (const auto& [name, value] : MessageConstants::ALL) {
        SCOPED_TRACE(std::string(name));
        // The bits above the lower 16 are the group: 0x100004 >> 16 is 0x10.
        ++constantsPerGroup[value >> 16];
        // Three outcomes: a regular constant must match its class by name and identifier, an
        // irregular one must lead to the class listed for it, and one listed with nullopt must
        // lead to no class.
        const auto odd = irregular.find(std::string(name));
        if (odd == irregular.end()) {
            const auto it = byUpperName.find(std::string(name));
            ASSERT_NE(it, byUpperName.end()) << "no class named after the constant";
            EXPECT_EQ(it->second->classID, value);
            named.insert(std::string(it->second->name));
        } else if (odd->second) {
            const MessageClass* c = CommonMessage::findClass(value);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->name, *odd->second);
            named.insert(*odd->second);
        } else {
            EXPECT_EQ(CommonMessage::findClass(value), nullptr);
        }
    }
    EXPECT_EQ(std::size(MessageConstants::ALL), 272u);
    EXPECT_EQ(MessageConstants::HANDSHAKE, 0x100004);
    EXPECT_EQ(MessageConstants::XJMAINLOBBYREQUEST, 0x2000E4);
    EXPECT_EQ(MessageConstants::JACKPOTBROADCASTCRITERIA, CommonMessage::BroadcastCriteria::CLASS_ID);
    EXPECT_EQ(MessageConstants::CHIPCONVERSION, CommonMessage::ChipsConversion::CLASS_ID);

    // Collects the classes no constant led to, the reverse of the loop above.
    std::set<std::string> without;
    std::map<std::int32_t, int> classesPerGroup;
    for (const MessageClass* c : CommonMessage::allClasses()) {
        // Left out because its identifier is its base's and would count twice in group 0x10. The
        // groups therefore add up to 274, one less than the 275 classes.
        if (c->name != "JackpotBroadcastCriteria")
            ++classesPerGroup[c->classID >> 16];
        if (!named.count(std::string(c->name)))
            without.insert(std::string(c->name));
    }
    EXPECT_EQ(without, (std::set<std::string>{"JackpotBroadcastCriteria", "QZUpgradeNUJSeen",
                                              "MegaBonusClaimRequest", "SDStreakDet", "SDBroken"}));
    EXPECT_EQ(classesPerGroup,
              (std::map<std::int32_t, int>{
                  {0x10, 11}, {0x20, 193}, {0x30, 22}, {0x40, 3}, {0x50, 15}, {0x70, 28}, {0x140, 2}}));
    // The 272 constants differ from the class counts in a traceable way: two fewer in 0x20 and one
    // fewer in each of 0x30 and 0x40, for the classes without a constant, and two in 0x60, which
    // have no class.
    EXPECT_EQ(
        constantsPerGroup,
        (std::map<std::int32_t, int>{
            {0x10, 11}, {0x20, 191}, {0x30, 21}, {0x40, 2}, {0x50, 15}, {0x60, 2}, {0x70, 28}, {0x140, 2}}));
}

TEST(Catalogue, RegistryFindsEachClassByIdentifier) {
    std::set<std::int32_t> seen;
    for (const MessageClass* c : CommonMessage::allClasses()) {
        SCOPED_TRACE(std::string(c->name));
        EXPECT_EQ(c->nameSpace, "CommonMessage");
        // The one permitted duplicate: a lookup by this identifier yields the base class, so the
        // uniqueness and identity checks are skipped.
        if (c->name == "JackpotBroadcastCriteria") {
            EXPECT_EQ(c->classID, 0x10000B) << "carries its base's identifier";
            EXPECT_EQ(CommonMessage::findClass(c->classID)->name, "BroadcastCriteria");
            continue;
        }
        // insert() reports false when the identifier is already in the set.
        EXPECT_TRUE(seen.insert(c->classID).second) << "identifier used twice";
        EXPECT_EQ(CommonMessage::findClass(c->classID), c);
    }
    // Tries values in groups that are in use, one in the class-less group 0x60, and the extremes
    // including a negative; each must give null and not a neighbouring class.
    for (std::int32_t unknown : {0, 0x100000, 0x200008, 0x600030, 0x7FFFFFFF, -1}) {
        EXPECT_EQ(CommonMessage::findClass(unknown), nullptr) << unknown;
    }
}

TEST(Catalogue, PopupsAndTheJackpotCriteriaHaveTheirBases) {
    const std::set<std::string> popups = {"DailyReturnBonusPopup",
                                          "InviteFriendPopUpStatus",
                                          "RewardWinnerBroadCastPopup",
                                          "RatePopup",
                                          "LikePopup",
                                          "LotteryPopup",
                                          "HowtoPlaypopup",
                                          "HowtoEarnpopup",
                                          "VideoAdsAutoPopup",
                                          "QuizAutoPopup",
                                          "InviteFriendBonusPopup"};
    for (const MessageClass* c : CommonMessage::allClasses()) {
        // A popup is recognised by its layout: "type" as the fifth field and a Float "priority" as
        // the sixth. The size test comes first so that indexes 4 and 5 exist. The comparison works
        // both ways, so an unlisted class with this layout fails as well.
        const bool popup = c->fields.size() > 5 && c->fields[4].name == "type" &&
                           c->fields[5].name == "priority" && c->fields[5].type->kind == ValueKind::Float;
        EXPECT_EQ(popup, popups.count(std::string(c->name)) == 1) << c->name;
    }
    CommonMessage::JackpotBroadcastCriteria criteria;
    criteria.messageType = 1;
    // Written through the derived type and read through the base, which would give different
    // values if the derived class declared a messageType of its own.
    const CommonMessage::BroadcastCriteria& base = criteria;
    EXPECT_EQ(base.messageType, 1);
    EXPECT_EQ(criteria.classID, 0x10000B);
}

}  // namespace
}  // namespace CommonLibrary

// The purchase's answer decodes without its chip details (nothing reads them), so the purchase
// completes; the shop's packs stay required.
TEST(Catalogue, OnlyTheCompletionAnswerMayLeaveItsListOut) {
    struct Case {
        std::int32_t classID;
        const char* json;
        bool decodes;
    };
    // The first row omits the chip list, the second sends it empty, and both must decode. The shop
    // answer without its packs must be refused.
    const Case cases[] = {
        {CommonMessage::PaymentCompleteResponse::CLASS_ID, R"({"status":1,"productId":5})", true},
        {CommonMessage::PaymentCompleteResponse::CLASS_ID,
         R"({"status":1,"chipDetails":{"elementType":13,"jsonObj":[]}})", true},
        {CommonMessage::PaymentShopResponse::CLASS_ID, R"({"status":1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Stays null when read() throws, so the empty catch turns a refused decode into a value
        // that can be compared with the expected one.
        std::unique_ptr<CommonLibrary::AbstractMessage> message;
        try {
            // read() takes the message type as a template argument, so the identifier has to be
            // turned into a type by hand.
            if (c.classID == CommonMessage::PaymentCompleteResponse::CLASS_ID)
                message = std::make_unique<CommonMessage::PaymentCompleteResponse>(
                    CommonLibrary::JavaWrapper::read<CommonMessage::PaymentCompleteResponse>(c.json));
            else
                message = std::make_unique<CommonMessage::PaymentShopResponse>(
                    CommonLibrary::JavaWrapper::read<CommonMessage::PaymentShopResponse>(c.json));
        } catch (const std::exception&) {
        }
        EXPECT_EQ(message != nullptr, c.decodes);
        // A dynamic_cast of null gives null, so the refused row skips this block. For the others
        // the list must be present but empty, even when the JSON had none.
        if (auto* done = dynamic_cast<CommonMessage::PaymentCompleteResponse*>(message.get())) {
            ASSERT_TRUE(done->chipDetails);
            EXPECT_TRUE(done->chipDetails->empty());
        }
    }
}
