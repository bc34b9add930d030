// Frames and JSON from another implementation (Python's struct, zlib and json), both ways.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "messages/MessageReader.h"
#include "messages/common/CommonMessage/BonusInfo.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/HeartBeatRequest.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "transport/FrameReader.h"
#include "transport/SocketUtil.h"

namespace CommonLibrary {
namespace {

using namespace CommonMessage;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty result, not an error, so a wrong path shows up later
// as a wrong frame count or a failed decode.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Serves a byte vector in pieces of at most 1460 bytes, so a longer frame has to be put together
// from several receives.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(Bytes bytes) : bytes_(std::move(bytes)) {}
    std::size_t receive(std::uint8_t* buffer, std::size_t size) override {
        // The position never passes the end, so the subtraction cannot wrap; once everything is
        // served it yields 0, which ends the stream.
        const std::size_t n = std::min({size, bytes_.size() - at_, std::size_t{1460}});
        std::copy_n(bytes_.begin() + static_cast<long>(at_), n, buffer);
        at_ += n;
        return n;
    }

  private:
    Bytes bytes_;
    std::size_t at_ = 0;
};

// Collects frames until the reader reports the end. A last frame that is cut short ends the loop
// in the same way, without an error, so callers must assert the number of frames they expect.
std::vector<Frame> framesOf(Bytes stream) {
    MemorySource source(std::move(stream));
    FrameReader reader(source);
    std::vector<Frame> out;
    while (auto frame = reader.readFrame())
        out.push_back(std::move(*frame));
    return out;
}

// Holds both the files Python wrote and the frames.py script that the last test runs.
const std::string kDir = CARDCLIENT_INTEROP_DIR;

TEST(Interop, DecodesFramesPythonWrote) {
    engine::ManualClock clock;
    // The frames stay mutable because decoding fills in messageName, which is not part of the
    // bytes on the wire. The indexes below depend on the order of the frames in the file.
    std::vector<Frame> frames = framesOf(readFile(kDir + "/python-frames.bin"));
    ASSERT_EQ(frames.size(), 5u);

    const auto user = MessageReader::getMessage<UserIDResponse>(frames[0], clock);
    EXPECT_EQ(frames[0].messageName, "UserIDResponse");
    // This ID and the chip count below exceed 32 bits, so they show that neither is narrowed on
    // the way from JSON.
    EXPECT_EQ(user.playerID, 8812345678);
    EXPECT_TRUE(user.firstUser);
    EXPECT_EQ(user.name, "Priy\xC4\x81 \xF0\x9F\x83\x8F") << "escaped non-ASCII, a surrogate pair included";
    EXPECT_EQ(user.fbBonusChips, 5000000000);
    // An ASSERT stops the test here, because the lines below dereference the optional list and
    // index into it.
    ASSERT_TRUE(user.bonusInfo && user.bonusInfo->size() == 2);
    EXPECT_EQ((*user.bonusInfo)[1]->bonusType, 4);
    EXPECT_EQ((*user.bonusInfo)[1]->chipAmount, 4000);
    // Exact comparison works because 1.5 has an exact binary form.
    EXPECT_EQ((*user.bonusInfo)[1]->multiplier, 1.5);

    EXPECT_EQ(frames[1].receiverID, -1);
    EXPECT_EQ(MessageReader::getMessage<DownTimePage>(frames[1], clock).duration, 90000);

    const auto broadcast = MessageReader::getMessage<BroadcastMessage>(frames[2], clock);
    EXPECT_EQ(frames[2].receiverID, 123456789);
    ASSERT_TRUE(broadcast.paramsList && broadcast.paramsList->size() == 3);
    EXPECT_EQ((*broadcast.paramsList)[0], "Ravindra");
    ASSERT_TRUE(broadcast.broadcastCriteria);
    EXPECT_EQ(broadcast.broadcastCriteria->templateId, 42);

    const auto templates = MessageReader::getMessage<GetAllTemplateResponse>(frames[3], clock);
    ASSERT_TRUE(templates.getAllTemplate && templates.getAllTemplate->size() == 300);
    // Entries count from 0, so the last of 300 has ID 299 and, at 1000 per step, a maximum buy-in
    // of 299000. Checking the last one shows that the long list was decoded to its end.
    const TemplateDetailResponse& last = *templates.getAllTemplate->back();
    EXPECT_EQ(last.templateID, 299);
    EXPECT_EQ(last.maxBuyin, 299000);
    EXPECT_EQ(last.fixedLimit, 2);
    EXPECT_FALSE(last.permium);
    EXPECT_EQ(*last.variationList, (std::vector<std::int32_t>{1, 2, 3}));

    const auto popups = MessageReader::getMessage<PopupList>(frames[4], clock);
    ASSERT_TRUE(popups.popupMessages && popups.popupMessages->size() == 2);
    EXPECT_EQ((*popups.popupMessages)[1]->type, 9);
    EXPECT_EQ((*popups.popupMessages)[1]->priority, 2.0f);
}

TEST(Interop, DecodesJsonPythonWrote) {
    const Bytes bytes = readFile(kDir + "/python-message.json");
    // This overload takes bare JSON, with no frame and no clock.
    const auto limit = MessageReader::getMessage<LimitFBDetails>(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(limit.classID, LimitFBDetails::CLASS_ID);
    EXPECT_EQ(limit.thresholdValueFB, 3);
    EXPECT_EQ(limit.textId, -7);
    EXPECT_TRUE(limit.firstLogin);
    EXPECT_EQ(limit.text, "Too many accounts on \"this\" device\n");
}

// Puts a message into a frame as its JSON bytes, taking the class and receiver IDs from the
// message itself so that header and body agree.
template <class T>
Frame frameOf(const T& message) {
    const std::string json = message.toJSON();
    return Frame(message.classID, message.receiverID, std::string(message.messageClass().name),
                 Bytes(json.begin(), json.end()));
}

// Encodes three messages, passes them to the Python script through a file and decodes what it
// writes back. Comparing whole messages tests both directions at once: Python must understand
// these frames, and its own encoding must decode to equal values.
TEST(Interop, PythonReadsOurFramesAndAnswersInKind) {
    HeartBeatRequest heartbeat;  // short enough to travel uncompressed
    UserIDResponse user;
    user.playerID = 77;
    // Three-byte UTF-8 characters, plus quotes that JSON has to escape.
    user.name = "\xE0\xA4\xB0\xE0\xA4\xAE\xE0\xA5\x80 \"q\"";
    user.bonusInfo.emplace();
    for (int i = 0; i < 3; ++i) {
        BonusInfo b;
        b.bonusType = i;
        // Gives 0, 0.1 and 0.2. The last two have no exact binary form, so the equality check at
        // the end holds only if both sides print enough digits to restore the same double.
        b.multiplier = 0.1 * i;
        user.bonusInfo->emplace_back(b);
    }
    GetAllTemplateResponse all;  // long enough for the 4-byte fields
    all.receiverID = 5;
    all.getAllTemplate.emplace();
    for (int i = 0; i < 300; ++i) {
        TemplateDetailResponse t;
        t.templateID = i;
        t.ante = i * 5;
        t.permium = i % 2 == 1;
        // Each list pairs a value with its negative, so signs are covered as well.
        t.variationList = std::vector<std::int32_t>{i, -i};
        all.getAllTemplate->emplace_back(t);
    }
    std::vector<Bytes> parts = {SocketUtil::encodeMessage(frameOf(heartbeat)),
                                SocketUtil::encodeMessage(frameOf(user)),
                                SocketUtil::encodeMessage(frameOf(all))};
    // These two checks keep the exchange meaningful: the first frame must be raw and the last
    // compressed with wide lengths, or those forms would go untested without notice.
    ASSERT_EQ(parts[0][0], 0x00);
    ASSERT_EQ(parts[2][0], 0xC0);
    // The process ID keeps test processes that run at the same time from sharing files.
    const std::string tag = std::to_string(::getpid());
    const std::string ours = ::testing::TempDir() + "cardclient-ours-" + tag + ".bin";
    const std::string theirs = ::testing::TempDir() + "cardclient-theirs-" + tag + ".bin";
    {
        // The inner scope closes the stream, which flushes the data to disk before the script
        // opens the file.
        std::ofstream out(ours, std::ios::binary | std::ios::trunc);
        for (const Bytes& p : parts)
            out.write(reinterpret_cast<const char*>(p.data()), static_cast<long>(p.size()));
    }
    // Each path is quoted so that spaces in it do not split the shell command.
    const std::string command = std::string("\"") + CARDCLIENT_PYTHON + "\" \"" + kDir +
                                "/frames.py\" echo \"" + ours + "\" \"" + theirs + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    engine::ManualClock clock;
    std::vector<Frame> back = framesOf(readFile(theirs));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(MessageReader::getMessage<HeartBeatRequest>(back[0], clock), heartbeat);
    EXPECT_EQ(MessageReader::getMessage<UserIDResponse>(back[1], clock), user);
    // The receiver ID travels in the frame header, so it is checked on the frame itself.
    EXPECT_EQ(back[2].receiverID, 5);
    EXPECT_EQ(MessageReader::getMessage<GetAllTemplateResponse>(back[2], clock), all);
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
}

}  // namespace
}  // namespace CommonLibrary
