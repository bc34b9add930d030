/*
 * Pins down the JSON text of messages in both directions. One table compares written text, whole
 * or cut out with slice, against exact strings, and a second expects MessageDecodeError for
 * malformed or out-of-range input. Further tests check what a tolerant read leaves in the message,
 * and the round trips feed written text back through JavaWrapper::read and compare the results.
 * The last test goes through MessageReader with a frame and a clock moved by hand. The small list
 * helpers build the layered optionals of the message fields, where a null list and an empty list
 * are different values.
 */
#include "messages/JavaWrapper.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "messages/MessageReader.h"
#include "messages/common/CommonMessage/AccountDetail.h"
#include "messages/common/CommonMessage/BonusInfo.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HowtoEarnpopup.h"
#include "messages/common/CommonMessage/HowtoPlaypopup.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "messages/common/CommonMessage/PingNested.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/RatePopup.h"
#include "messages/common/CommonMessage/RummyHSCondDet.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "tests/messages/TestMessage.h"

namespace CommonLibrary {
namespace {

using namespace CommonMessage;

// Wraps plain items in optionals, because these message lists hold nullable elements. The outer
// optional is engaged even when there are no items, so the result is then an empty list and not a
// null one.
template <class T>
std::optional<std::vector<std::optional<T>>> listOf(std::vector<T> items) {
    std::vector<std::optional<T>> out;
    for (T& item : items)
        out.emplace_back(std::move(item));
    return out;
}

using Strings = std::optional<std::vector<std::optional<std::string>>>;

// Relies on the implicit conversion from vector to optional, so strings({}) is an empty list, not
// a null one. A null entry is passed as std::nullopt.
Strings strings(std::vector<std::optional<std::string>> items) {
    return items;
}

// Takes items that already have their final type and adds just the outer optional. With
// some<Strings> the items are themselves nullable lists, so one of them may be std::nullopt.
template <class T>
std::optional<std::vector<T>> some(std::vector<T> items) {
    return items;
}

// The text from the first `from` through the first `to` after it.
std::string slice(const std::string& json, const std::string& from, const std::string& to) {
    const auto at = json.find(from);
    // substr with npos as its position would throw, so a missing start comes back as a marker text
    // that fails the comparison and names the absent key.
    if (at == std::string::npos)
        return "<" + from + " missing>";
    // The search begins behind `from`, so an ending that also occurs inside `from` is not matched
    // there. If no ending follows, the slice runs to the end of the text.
    const auto end = json.find(to, at + from.size());
    return json.substr(at, end == std::string::npos ? std::string::npos : end + to.size() - at);
}

// Sets a single field, enough to tell two list entries apart in the written text.
BonusInfo bonus(std::int64_t type) {
    BonusInfo b;
    b.bonusType = type;
    return b;
}

// ---- writing ----

struct WriteCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // characters that GoogleTest accepts in a name.
    const char* name;
    // Called from the test body, so the message is built and written there and not while the table
    // is being filled.
    std::function<std::string()> write;
    std::string json;
};

class Writing : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writing, ProducesExactText) {
    // The comparison is on raw text and not on parsed JSON, so key order, spacing and number
    // format are all part of what is checked.
    EXPECT_EQ(GetParam().write(), GetParam().json);
}

// The first case shows the basic rule: HandShake's unset strings are left out, while its numbers
// and booleans are written even when they are zero or false. Cases that look at one detail cut it
// out with slice, so unrelated fields can change without breaking them.
INSTANTIATE_TEST_SUITE_P(
    Convention, Writing,
    ::testing::Values(
        WriteCase{"freshMessageSendsNumbersAndBoolsOnly", [] { return HandShake().toJSON(); },
                  R"({"classID":1048580,"receiverID":0,"playerID":0,"serviceID":0,"fbUid":0,"recon":false,)"
                  R"("gameId":0,"appType":0})"},
        WriteCase{"setStringsInPropertyOrderAndNoWaitingTime",
                  [] {
                      HandShake m;
                      m.receiverID = -1;
                      m.playerID = 42;
                      // Does not appear in the expected text: the waiting time belongs to the
                      // receiving side and is not written.
                      m.receivedTimeDiff = 1500;
                      m.serviceID = 1;
                      // Assigned before sessionId, yet expected after it, so the order of keys
                      // comes from the class's properties and not from the order of assignment.
                      m.deviceId = "";
                      m.sessionId = "s1";
                      return m.toJSON();
                  },
                  R"({"classID":1048580,"receiverID":-1,"playerID":42,"serviceID":1,"fbUid":0,"recon":false,)"
                  R"("gameId":0,"sessionId":"s1","deviceId":"","appType":0})"},
        WriteCase{"emptyListIsElementTypeObject",
                  [] {
                      HowtoPlaypopup m;
                      // Engages the list without adding items. There is no first item to take a
                      // type or class from, so the envelope is expected with element type 12 and
                      // messageType 0.
                      m.image.emplace();
                      return m.toJSON();
                  },
                  R"({"classID":2097281,"receiverID":0,"playerID":0,"type":0,"priority":0,"showpopup":false,)"
                  R"("image":{"entityType":3,"messageType":0,"elementType":12,"jsonObj":[]}})"},
        WriteCase{
            "objectListTakesFirstClassID",
            [] {
                UserIDResponse m;
                BonusInfo odd = bonus(2);
                // The unusual class number sits on the second item, so a messageType of 2097229
                // can have come only from the first one. It also gives slice a unique place to
                // stop: the cut ends just inside the second object.
                odd.classID = 77;
                m.bonusInfo = listOf<BonusInfo>({bonus(1), odd});
                return slice(JavaWrapper::write(m), "\"bonusInfo\"", "\"classID\":77");
            },
            R"("bonusInfo":{"entityType":3,"messageType":2097229,"elementType":12,"jsonObj":[{"classID":2097229,)"
            R"("receiverID":0,"playerID":0,"bonusType":1,"chipType":0,"chipAmount":0,"secChipAmount":0,)"
            R"("forceToken":0,"statusPoint":0,"multiplier":0,"previousChips":0,"previousforceToken":0},{)"
            "\"classID\":77"},
        WriteCase{"laterElementsDoNotChangeMessageType",
                  [] {
                      UserIDResponse m;
                      BonusInfo odd = bonus(2);
                      odd.classID = 77;
                      // The same two items in reverse order. The item with 77 now comes first, so
                      // messageType becomes 77 although the other item still has BonusInfo's own
                      // number.
                      m.bonusInfo = listOf<BonusInfo>({odd, bonus(1)});
                      return slice(m.toJSON(), "\"messageType\"", ",");
                  },
                  R"("messageType":77,)"},
        WriteCase{"nullFirstStringGivesNoElementType",
                  [] {
                      HowtoEarnpopup m;
                      // With a null in first place the elementType key is dropped altogether,
                      // while the null itself stays in jsonObj. Such text cannot be read back, see
                      // nullFirstStringReadBack.
                      m.image = strings({std::nullopt, "b"});
                      return slice(m.toJSON(), "\"image\"", "]}");
                  },
                  R"("image":{"entityType":3,"messageType":0,"jsonObj":[null,"b"]})"},
        WriteCase{
            "paramsListIsWrittenUnderItsOwnName",
            [] {
                BroadcastMessage m;
                // Writing uses the key paramsList, but reading looks for params. A written
                // BroadcastMessage therefore does not survive being read back, see
                // paramsUnderPropertyName and RenamedKeys.
                m.paramsList = strings({"Ravi", "5000"});
                JackpotBroadcastCriteria c;
                // An ordinary field of the criteria that happens to share its key with the
                // messageType of a list envelope. The two are unrelated.
                c.messageType = 1;
                m.broadcastCriteria = c;
                return m.toJSON();
            },
            R"({"classID":1048586,"receiverID":0,"playerID":0,"paramsList":{"entityType":3,"messageType":0,)"
            R"("elementType":11,"jsonObj":["Ravi","5000"]},"broadcastCriteria":{"classID":1048587,)"
            R"("receiverID":0,"playerID":0,"messageType":1,"fbUid":0,"premium":false,"fixedLimit":false,)"
            R"("templateId":0}})"},
        WriteCase{"overrideValueIsWrittenUnderItsOwnName",
                  [] {
                      RummyHSCondDet m;
                      m.overrideValue = true;
                      // The first "e" after the key is the last letter of the value, so the slice
                      // is exactly the key, the colon and true. It would end correctly for false
                      // as well.
                      return slice(m.toJSON(), "\"overrideValue\"", "e");
                  },
                  R"("overrideValue":true)"},
        WriteCase{"stringsAreEscapedAndValid",
                  [] {
                      HandShake m;
                      // The explicit length covers all 12 bytes. A backslash followed by the
                      // letter n must be kept apart from a real newline, the three-byte character
                      // passes through unescaped, and the lone 0xFF, which is not valid UTF-8, is
                      // replaced by the three bytes of U+FFFD.
                      m.sessionId = std::string("q\"b\\n\n\t\x01\xE2\x82\xB9\xFF", 12);
                      return slice(m.toJSON(), "\"sessionId\"", "\",");
                  },
                  "\"sessionId\":\"q\\\"b\\\\n\\n\\t\\u0001\xE2\x82\xB9\xEF\xBF\xBD\","},
        WriteCase{"numbersShortestAndNonFiniteAsNull",
                  [] {
                      PingNested m;
                      // Written as a subtraction because 2147483648 does not fit an int, so
                      // negating that literal would give a wider type.
                      m.myInt = -2147483647 - 1;
                      m.myLong = std::numeric_limits<std::int64_t>::min();
                      // Must be printed as a float: the same value widened to double would need
                      // many more digits than 0.1.
                      m.myFloat = 0.1f;
                      // JSON has no notation for NaN or infinity, so the expected text has null
                      // here.
                      m.myDouble = std::numeric_limits<double>::quiet_NaN();
                      return m.toJSON();
                  },
                  R"({"classID":1048579,"receiverID":0,"playerID":0,"myInt":-2147483648,)"
                  R"("myLong":-9223372036854775808,"myFloat":0.1,"myDouble":null,"myBoolean":false})"},
        WriteCase{
            "nestedListsAreEnvelopesAllTheWayDown",
            [] {
                TestMessage::Groups m;
                // The outer envelope has element type 13 and the inner ones 11. Inner lists are
                // followed by a comma except for the last, so the first "]}]}" closes the last
                // inner list and the outer one together.
                m.groupCards = some<Strings>({strings({"2h", "3h"}), strings({"5s"})});
                return slice(m.toJSON(), "\"groupCards\"", "]}]}");
            },
            R"("groupCards":{"entityType":3,"messageType":0,"elementType":13,"jsonObj":[{"entityType":3,)"
            R"("messageType":0,"elementType":11,"jsonObj":["2h","3h"]},{"entityType":3,"messageType":0,)"
            R"("elementType":11,"jsonObj":["5s"]}]})"},
        WriteCase{"elementTypeFollowsTheDeclaredNumberKind",
                  [] {
                      TestMessage::Kinds m;
                      m.seats = std::vector<std::int32_t>{1};
                      m.amounts = std::vector<std::int64_t>{1};
                      m.ratios = std::vector<float>{1.5f};
                      m.rates = std::vector<double>{2.5};
                      std::string kinds;
                      const std::string json = m.toJSON();
                      // Collects the type numbers in the order of the four lists. Searching again
                      // from at + 1 steps past the current match, and the loop ends when find
                      // returns npos.
                      for (std::size_t at = json.find("elementType"); at != std::string::npos;
                           at = json.find("elementType", at + 1)) {
                          // The 13 skips the 11 letters of elementType, its closing quote and the
                          // colon. What remains up to the next comma is the number, so int32,
                          // int64, float and double give 6, 7, 8 and 9.
                          kinds += json.substr(at + 13, json.find(',', at) - at - 13) + " ";
                      }
                      return kinds;
                  },
                  "6 7 8 9 "}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- reading ----

struct FailCase {
    const char* name;
    // Expected to throw when called. Reading is put off until the test body, where EXPECT_THROW
    // can catch it.
    std::function<void()> decode;
};

class ReadingFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(ReadingFails, ThrowsDecodeError) {
    // Fails both when nothing is thrown and when another exception type escapes, so errors of the
    // underlying JSON parser must not leak out under their own type.
    EXPECT_THROW(GetParam().decode(), MessageDecodeError);
}

// Captures the text by value, because the returned function is called long after the argument is
// gone. The decoded message is thrown away, since just the exception matters.
template <class T>
std::function<void()> decodeAs(std::string json) {
    return [json] { (void)JavaWrapper::read<T>(json); };
}

// A single member without its outer braces, so the user has to add them. UserIDResponse cannot be
// read without this list, so it serves as the smallest valid content.
const std::string kEmptyBonus =
    R"("bonusInfo":{"entityType":3,"messageType":0,"elementType":12,"jsonObj":[]})";

// Numeric cases sit right at the limits: 2147483648 is one more than an int32 holds,
// 9223372036854775808 one more than an int64, and 3.4028236e38 lies just beyond the largest finite
// float of about 3.4028235e38. Values are not converted between kinds either: 1 is no boolean, "1"
// is no number and 1.5 is no integer. A null is refused for an integer, although a string accepts
// it. Lists are stricter than strings, since a missing or null bonusInfo fails the whole message.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReadingFails,
    ::testing::Values(
        FailCase{"notJson", decodeAs<HandShake>("{\"classID\":")},
        FailCase{"trailingText", decodeAs<HandShake>("{} {}")},
        FailCase{"arrayAtTop", decodeAs<HandShake>("[]")}, FailCase{"numberAtTop", decodeAs<HandShake>("12")},
        FailCase{"empty", decodeAs<HandShake>("")},
        FailCase{"listKeyMissing", decodeAs<UserIDResponse>(R"({"name":"x"})")},
        FailCase{"listNull", decodeAs<UserIDResponse>(R"({"bonusInfo":null})")},
        FailCase{"listAsPlainArray", decodeAs<UserIDResponse>(R"({"bonusInfo":[]})")},
        FailCase{"envelopeWithoutElementType", decodeAs<UserIDResponse>(R"({"bonusInfo":{"jsonObj":[]}})")},
        FailCase{"elementTypeAsText",
                 decodeAs<UserIDResponse>(R"({"bonusInfo":{"elementType":"12","jsonObj":[]}})")},
        FailCase{"elementTypeFractional",
                 decodeAs<UserIDResponse>(R"({"bonusInfo":{"elementType":12.5,"jsonObj":[]}})")},
        FailCase{"jsonObjNotArray",
                 decodeAs<UserIDResponse>(R"({"bonusInfo":{"elementType":12,"jsonObj":{}}})")},
        FailCase{"nestedListWithoutJsonObj",
                 decodeAs<TestMessage::Groups>(R"({"groupCards":{"elementType":13}})")},
        FailCase{"nestedListItemNotEnvelope",
                 decodeAs<TestMessage::Groups>(R"({"groupCards":{"elementType":13,"jsonObj":[["2h"]]}})")},
        FailCase{"nestedListDeclaredFlat",
                 decodeAs<HowtoPlaypopup>(
                     R"({"image":{"elementType":13,"jsonObj":[{"elementType":11,"jsonObj":["a"]}]}})")},
        FailCase{"nullFirstStringReadBack",
                 [] {
                     HowtoEarnpopup m;
                     // The leading null makes the writer omit elementType, and an envelope without
                     // that key is refused, as in envelopeWithoutElementType.
                     m.image = strings({std::nullopt, "b"});
                     (void)JavaWrapper::read<HowtoEarnpopup>(m.toJSON());
                 }},
        FailCase{"nullInnerListReadBack",
                 [] {
                     TestMessage::Groups m;
                     // What is written for a null inner list is not accepted on reading. An inner
                     // envelope without items is accepted and does give a null list, see
                     // NestedLists.
                     m.groupCards = some<Strings>({strings({"5s"}), std::nullopt});
                     (void)JavaWrapper::read<TestMessage::Groups>(m.toJSON());
                 }},
        FailCase{"nullListReadBack",
                 [] { (void)JavaWrapper::read<UserIDResponse>(UserIDResponse().toJSON()); }},
        FailCase{"paramsMissing", decodeAs<BroadcastMessage>(R"({"message":"m"})")},
        FailCase{
            "paramsUnderPropertyName",
            decodeAs<BroadcastMessage>(R"({"paramsList":{"entityType":3,"messageType":0,"elementType":11,)"
                                       R"("jsonObj":["a","b"]}})")},
        FailCase{"paramsNotObject", decodeAs<BroadcastMessage>(R"({"params":["a"]})")},
        FailCase{"nestedObjectMissesItsList",
                 decodeAs<AccountDetail>(R"({"facebookDetails":{"work":{"elementType":12,"jsonObj":[]}}})")},
        FailCase{"elementMissesItsList",
                 decodeAs<TestMessage::Seat>(R"({"hands":{"elementType":12,"jsonObj":[{"classID":1}]}})")},
        FailCase{"int32Overflow", decodeAs<HandShake>(R"({"serviceID":2147483648})")},
        FailCase{"int64Overflow", decodeAs<HandShake>(R"({"fbUid":9223372036854775808})")},
        FailCase{"fractionIntoInt", decodeAs<HandShake>(R"({"gameId":1.5})")},
        FailCase{"textIntoInt", decodeAs<HandShake>(R"({"gameId":"1"})")},
        FailCase{"nullIntoInt", decodeAs<HandShake>(R"({"gameId":null})")},
        FailCase{"numberIntoBool", decodeAs<HandShake>(R"({"recon":1})")},
        FailCase{"numberIntoString", decodeAs<HandShake>(R"({"sessionId":5})")},
        FailCase{"objectIntoString", decodeAs<HandShake>(R"({"sessionId":{}})")},
        FailCase{"floatOverflow", decodeAs<PingNested>(R"({"myFloat":1e39})")},
        FailCase{"floatJustOverTheTop", decodeAs<PingNested>(R"({"myFloat":-3.4028236e38})")},
        FailCase{"doubleOverflow", decodeAs<PingNested>(R"({"myDouble":1e400})")},
        FailCase{"numberIntoNested", decodeAs<AccountDetail>(R"({"facebookDetails":3})")},
        FailCase{"badElement", decodeAs<UserIDResponse>(R"({"bonusInfo":{"elementType":12,"jsonObj":[5]}})")},
        FailCase{
            "badNumberElement",
            decodeAs<TemplateDetailResponse>(R"({"variationList":{"elementType":6,"jsonObj":[1,null]}})")},
        FailCase{"invalidUtf8InText", decodeAs<HandShake>("{\"sessionId\":\"\xFF\"}")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reading, AbsentKeysKeepTheConstructorsValues) {
    // The unknown key holds an array with an object inside, so skipping has to pass over a whole
    // nested value and still find sessionId behind it.
    const auto m =
        JavaWrapper::read<HandShake>(R"({"serviceID":1,"unknown":[1,2,{"x":null}],"sessionId":null})");
    EXPECT_EQ(m.classID, HandShake::CLASS_ID) << "no classID key keeps the class's own";
    EXPECT_EQ(m.serviceID, 1);
    EXPECT_EQ(m.fbUid, 0);
    EXPECT_FALSE(m.recon);
    EXPECT_FALSE(m.sessionId.has_value());
    EXPECT_FALSE(m.deviceId.has_value());

    // gameId 3.0 is accepted because its value is whole. The failure table has 1.5 for the same
    // field, which is refused.
    const auto other =
        JavaWrapper::read<HandShake>(R"({"classID":5,"receiverID":-1,"playerID":9,"gameId":3.0})");
    EXPECT_EQ(other.classID, 5) << "a classID in the text wins";
    EXPECT_EQ(other.receiverID, -1);
    EXPECT_EQ(other.playerID, 9);
    EXPECT_EQ(other.gameId, 3) << "a whole number written with a fraction part";
}

TEST(Reading, AbsentAndEmptyListsStayApart) {
    // There are three outcomes for a list: jsonObj [] gives an empty list, an envelope without
    // jsonObj gives a null list, and a missing bonusInfo key throws.
    const auto empty = JavaWrapper::read<UserIDResponse>("{" + kEmptyBonus + "}");
    ASSERT_TRUE(empty.bonusInfo.has_value());
    EXPECT_TRUE(empty.bonusInfo->empty());

    // An envelope without items (and not a nested list) is a null list, not a failure.
    const auto none = JavaWrapper::read<UserIDResponse>(R"({"bonusInfo":{"entityType":3,"elementType":12}})");
    EXPECT_FALSE(none.bonusInfo.has_value());

    // entityType and messageType are not looked at.
    const auto loose = JavaWrapper::read<UserIDResponse>(
        R"({"bonusInfo":{"entityType":"x","messageType":[],"elementType":12,"jsonObj":[{"bonusType":4},null]}})");
    ASSERT_TRUE(loose.bonusInfo.has_value());
    // Stops the test here if the size is wrong, because the lines below index both items.
    ASSERT_EQ(loose.bonusInfo->size(), 2u);
    EXPECT_EQ((*loose.bonusInfo)[0]->bonusType, 4);
    EXPECT_EQ((*loose.bonusInfo)[0]->classID, BonusInfo::CLASS_ID);
    // A null item keeps its place as an empty optional. An item of the wrong kind, such as the 5
    // in badElement, fails the whole read instead.
    EXPECT_FALSE((*loose.bonusInfo)[1].has_value());
}

// Items are built as the declared element type AbstractPopup, whatever classID they carry. Keys
// that exist just in the more specific popups, such as image or bonusAmt, are treated as unknown
// and skipped.
TEST(Reading, PopupListElementsArePlainPopups) {
    const auto m = JavaWrapper::read<PopupList>(
        R"({"classID":2097259,"popupMessages":{"entityType":3,"messageType":2097258,"elementType":12,"jsonObj":[)"
        R"({"classID":2097258,"receiverID":3,"playerID":4,"type":1,"priority":2.5,"image":"rate.png","newRates":true},)"
        R"({"classID":2097322,"type":9,"bonusAmt":500,"receiverNames":{"elementType":11,"jsonObj":["a"]}}]}})");
    ASSERT_TRUE(m.popupMessages.has_value());
    ASSERT_EQ(m.popupMessages->size(), 2u);
    const AbstractPopup& rate = *(*m.popupMessages)[0];
    EXPECT_EQ(rate.messageClass().name, "AbstractPopup");
    // The number from the text is kept even though the object is a plain AbstractPopup, so classID
    // does not tell which C++ type an object has.
    EXPECT_EQ(rate.classID, RatePopup::CLASS_ID);
    EXPECT_EQ(rate.receiverID, 3);
    EXPECT_EQ(rate.playerID, 4);
    EXPECT_EQ(rate.type, 1);
    EXPECT_EQ(rate.priority, 2.5f);
    EXPECT_EQ((*m.popupMessages)[1]->type, 9);
    // Writing the item again loses image and newRates, because the base class never stored them.
    // The result still carries RatePopup's number.
    EXPECT_EQ(JavaWrapper::write(rate),
              R"({"classID":2097258,"receiverID":3,"playerID":4,"type":1,"priority":2.5})");
}

// These fields are read from params and override but written as paramsList and overrideValue, so
// text from the writer does not restore them.
TEST(Reading, RenamedKeys) {
    const auto b = JavaWrapper::read<BroadcastMessage>(
        R"({"message":"won","params":{"entityType":3,"messageType":0,"elementType":11,"jsonObj":["a","b"]},)"
        R"("broadcastCriteria":{"classID":1048587,"messageType":1,"templateId":12}})");
    ASSERT_TRUE(b.paramsList.has_value());
    EXPECT_EQ(*b.paramsList, strings({"a", "b"}));
    ASSERT_TRUE(b.broadcastCriteria.has_value());
    EXPECT_EQ(b.broadcastCriteria->messageType, 1);
    EXPECT_EQ(b.broadcastCriteria->templateId, 12);

    // "params" is taken as it stands: no element type is needed, and no items is a null list.
    EXPECT_EQ(*JavaWrapper::read<BroadcastMessage>(R"({"params":{"jsonObj":["x"]}})").paramsList,
              strings({"x"}));
    EXPECT_FALSE(JavaWrapper::read<BroadcastMessage>(R"({"params":{}})").paramsList.has_value());

    EXPECT_TRUE(JavaWrapper::read<RummyHSCondDet>(R"({"override":true})").overrideValue);
    // The property's own name counts as an unknown key when reading. It is skipped without an
    // error and the field stays false.
    EXPECT_FALSE(JavaWrapper::read<RummyHSCondDet>(R"({"overrideValue":true})").overrideValue);
}

TEST(Reading, NestedLists) {
    const auto m = JavaWrapper::read<TestMessage::Groups>(
        R"({"groupCards":{"entityType":3,"messageType":0,"elementType":13,"jsonObj":[{"entityType":3,)"
        R"("messageType":0,"elementType":11,"jsonObj":["2h","3h"]},{"entityType":3,"messageType":0,)"
        R"("elementType":11,"jsonObj":["5s"]},{"elementType":11}]}})");
    // The outer array holds one group and a null. The group [[1,2],[]] holds two integer lists,
    // the second of them empty.
    const auto l = JavaWrapper::read<TestMessage::Layers>(
        R"({"layers":{"elementType":11,"jsonObj":[[[1,2],[]],null]}})");
    ASSERT_TRUE(m.groupCards.has_value());
    ASSERT_EQ(m.groupCards->size(), 3u);
    EXPECT_EQ((*m.groupCards)[0], strings({"2h", "3h"}));
    EXPECT_EQ((*m.groupCards)[1], strings({"5s"}));
    EXPECT_FALSE((*m.groupCards)[2].has_value()) << "an inner envelope without items";
    // Without element type 13 the items are read as plain arrays of the declared shape.
    ASSERT_TRUE(l.layers.has_value());
    ASSERT_EQ(l.layers->size(), 2u);
    EXPECT_EQ((*(*l.layers)[0])[0], (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE((*l.layers)[1].has_value());
}

// ---- whole messages ----

TEST(RoundTrip, EveryKindSurvivesWriteAndRead) {
    TestMessage::Groups g;
    // The second inner list is empty but not null, and the comparison below would notice if
    // reading turned one into the other.
    g.groupCards = some<Strings>({strings({"2h", "3h"}), strings({})});
    EXPECT_EQ(JavaWrapper::read<TestMessage::Groups>(g.toJSON()), g);
    TestMessage::Layers l;
    using Ints = std::optional<std::vector<std::int32_t>>;
    // Three levels of lists, this time in the form the writer itself produces and not as the
    // hand-written plain arrays of NestedLists.
    l.layers = some<std::optional<std::vector<Ints>>>(
        {some<Ints>({std::vector<std::int32_t>{1}, std::vector<std::int32_t>{}})});
    EXPECT_EQ(JavaWrapper::read<TestMessage::Layers>(l.toJSON()), l);

    TestMessage::Kinds m;
    m.receiverID = 99;
    m.seats = std::vector<std::int32_t>{INT32_MIN, INT32_MAX};
    m.amounts = std::vector<std::int64_t>{INT64_MIN, INT64_MAX};
    // Covers both ends of the float range and its smallest positive value, 1e-45, which is
    // subnormal.
    m.ratios = std::vector<float>{0.1f, -FLT_MAX, FLT_MAX, 1e-45f};
    // 0.30000000000000004 needs 17 significant digits. With fewer it would come back as the
    // neighbouring double 0.3.
    m.rates = std::vector<double>{0.1, 1e308, -5e-324, 0.30000000000000004};
    // The null has to stay behind the first place, since a list that starts with null is written
    // without elementType and could not be read.
    m.names = strings({"", "\xE0\xA4\xB9\"\\", std::nullopt});
    AbstractPopup p;
    p.type = 5;
    p.priority = 0.25f;
    m.popups = listOf<AbstractPopup>({p});
    TestMessage::Seat seat;
    seat.position = 2;
    TestMessage::Hand h;
    h.cards = strings({"1j"});
    // The second hand starts with a null list of cards. It is engaged below because an element
    // whose list is missing fails the read, see elementMissesItsList.
    seat.hands = listOf<TestMessage::Hand>({h, TestMessage::Hand()});
    (*seat.hands)[1]->cards.emplace();
    m.seat = seat;

    const auto back = JavaWrapper::read<TestMessage::Kinds>(m.toJSON());
    EXPECT_EQ(back, m);
}

TEST(RoundTrip, DoublesAndFloatsComeBackExactly) {
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 2000; ++i) {
        PingNested m;
        std::uint64_t bits = rng();
        // Random bit patterns spread over the whole exponent range, including tiny and huge values
        // that a uniform distribution would hardly reach. memcpy reinterprets the bits without
        // breaking aliasing rules.
        std::memcpy(&m.myDouble, &bits, sizeof bits);
        const auto fbits = static_cast<std::uint32_t>(rng());
        std::memcpy(&m.myFloat, &fbits, sizeof fbits);
        // Patterns for NaN and infinity are replaced, because they would be written as null. The
        // divisor starts at 3, so i = 0 gives 1/3, which has no finite binary form and needs its
        // full digits.
        if (!std::isfinite(m.myDouble))
            m.myDouble = 1.0 / (i + 3);
        if (!std::isfinite(m.myFloat))
            m.myFloat = 1.0f / static_cast<float>(i + 3);
        const auto back = JavaWrapper::read<PingNested>(m.toJSON());
        // ASSERT ends the loop at the first mismatch and prints the text that was read, instead of
        // reporting up to 2000 failures.
        ASSERT_EQ(back.myDouble, m.myDouble) << m.toJSON();
        ASSERT_EQ(back.myFloat, m.myFloat) << m.toJSON();
    }
}

TEST(RoundTrip, ReadByClassGivesThatClass) {
    HandShake m;
    m.sessionId = "abc";
    const std::unique_ptr<AbstractMessage> back = JavaWrapper::read(m.toJSON(), HandShake::staticClass());
    // Compares addresses, so it checks for the same class object and not just an equal name. It
    // must hold before the static_cast below is valid.
    ASSERT_EQ(&back->messageClass(), &HandShake::staticClass());
    EXPECT_EQ(static_cast<const HandShake&>(*back), m);
}

TEST(GetMessage, FromFrameAndFromText) {
    engine::ManualClock clock;
    AccountDetail sent;
    sent.sessionId = "s";
    sent.facebookDetails.emplace();
    // Both lists are engaged although they stay empty, because FacebookDetails without one of them
    // is refused, see nestedObjectMissesItsList.
    sent.facebookDetails->education.emplace();
    sent.facebookDetails->work.emplace();
    const std::string json = sent.toJSON();
    Frame frame(AccountDetail::CLASS_ID, 0, std::vector<std::uint8_t>(json.begin(), json.end()));

    const auto fresh = MessageReader::getMessage<AccountDetail>(frame, clock);
    EXPECT_EQ(fresh.receivedTimeDiff, 0) << "a frame that never waited";
    EXPECT_EQ(frame.messageName, "AccountDetail");
    EXPECT_EQ(fresh, sent);

    frame.setReceivedTime(clock);
    clock.advance(2.5);
    // The clock moved by 2.5 after the frame was stamped, and the waiting time is reported in
    // thousandths: 2.5 * 1000 = 2500.
    EXPECT_EQ(MessageReader::getMessage<AccountDetail>(frame, clock).receivedTimeDiff, 2500);

    EXPECT_EQ(MessageReader::getMessage<AccountDetail>(json), sent);
    // The text contains no bonusInfo list, which is enough to make reading it as UserIDResponse
    // fail.
    EXPECT_THROW(MessageReader::getMessage<UserIDResponse>(json), MessageDecodeError);
}

}  // namespace
}  // namespace CommonLibrary
