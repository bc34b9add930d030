/*
 * Tests the automation hook from both ends: one group drives the AutomationInput component through
 * an in-memory channel, the other drives the stdio channel through real pipes. In the component
 * tests a command enters through the handler stored by start(), waits in the component until an
 * engine step takes it, and its answer, if it has one, comes back through bankData(). MessageBank,
 * PlatformHooks and the NativeCall factory are reached statically, so what a test puts there is
 * shared state and not part of the fixture object. startHook() has to run before ask(), because
 * ask() sends nothing while the channel is not started.
 */
#include "platform/automation/AutomationInput.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "PlatformFixture.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "platform/automation/AutomationChannel.h"
#include "platform/automation/AutomationCommand.h"
#include "platform/desktop/StdioAutomationChannel.h"
#include "tests/support/FakeGameModule.h"

namespace platform {
namespace {

// The harness's side: commands in, answers recorded.
class FakeChannel : public AutomationChannel {
  public:
    // The handler is kept so that a test can play the harness by calling send directly. Until
    // start() is called send is empty, which is how a test sees that the hook is off.
    void start(CommandHandler onCommand) override { send = std::move(onCommand); }
    void bankData(const std::string& text) override { answers.push_back(text); }
    CommandHandler send;
    std::vector<std::string> answers;
};

// A bridge whose automation switch is given.
class SwitchBridge : public NativeCall {
  public:
    explicit SwitchBridge(bool on) : on_(on) {}
    bool getAutomationVariable() override { return on_; }

  private:
    bool on_;
};

class AutomationTest : public PlatformFixture {
  protected:
    // The factory goes in before the component is added, so that the component finds a bridge with
    // the given switch. After the step, channel_.send is set if the switch is on and still empty
    // if it is off.
    void startHook(bool on) {
        NativeCall::setFactory([on] { return std::make_unique<SwitchBridge>(on); });
        input_ = &platformNode().addComponent<AutomationInput>(&channel_);
        step();
    }
    // Sends the commands and runs one frame per command.
    std::vector<std::string> ask(const std::vector<std::string>& commands) {
        // The whole batch is queued before any frame runs, so arrival order decides the order of
        // the answers.
        for (const auto& c : commands)
            if (channel_.send)
                channel_.send(c);
        // One step per command is enough because the component takes one command per frame. A
        // command without a reply adds nothing, so the result can be shorter than the batch.
        step(static_cast<int>(commands.size()));
        // The exchange empties the recorder, so the next ask() returns its own answers and none of
        // these.
        return std::exchange(channel_.answers, {});
    }

    FakeChannel channel_;
    AutomationInput* input_ = nullptr;
};

TEST_F(AutomationTest, CommandForms) {
    using Kind = AutomationCommand::Kind;
    // A kind of nullopt means the text must be refused. "@@8388611-4" splits into class 8388611
    // and index 4, while forms without an index give 0. 99999999999 is all digits but does not fit
    // the 32-bit classID, so it is refused and not wrapped.
    const struct {
        const char* text;
        std::optional<Kind> kind;
        std::int32_t classID, index;
    } cases[] = {
        {"@@#2097154", Kind::TakeMessage, 2097154, 0},
        {"@@8388611-4", Kind::ReadIndexed, 8388611, 4},
        {"@@2097154", Kind::ReadMessage, 2097154, 0},
        {"currentSceneIndex", Kind::SceneIndex, 0, 0},
        {"{\"action\":2,\"path\":\"A\"}", Kind::Action, 0, 0},
        {"{\"action\":\"1\",\"path\":\"A\"}", Kind::Action, 0, 0},
        {"@@#", std::nullopt, 0, 0},
        {"@@#12x", std::nullopt, 0, 0},
        {"@@-5", std::nullopt, 0, 0},
        {"@@12-", std::nullopt, 0, 0},
        {"@@12-a", std::nullopt, 0, 0},
        {"@@99999999999", std::nullopt, 0, 0},
        {"currentsceneindex", std::nullopt, 0, 0},
        {"{\"path\":\"A\"}", std::nullopt, 0, 0},
        {"{\"action\":1.5}", std::nullopt, 0, 0},
        {"[0]", std::nullopt, 0, 0},
        {"", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        const auto command = AutomationCommand::parse(c.text);
        // This has to be an ASSERT: the lines below dereference both optionals, which is valid
        // only if they agree on having a value.
        ASSERT_EQ(command.has_value(), c.kind.has_value()) << c.text;
        if (!command)
            continue;
        EXPECT_EQ(command->kind, *c.kind) << c.text;
        EXPECT_EQ(command->classID, c.classID) << c.text;
        EXPECT_EQ(command->index, c.index) << c.text;
    }
}

TEST_F(AutomationTest, TakingAMessageRemovesIt) {
    startHook(true);
    // 0x200002 is 2097154 in decimal, the number used in the commands below.
    MessageBank::instance().setSocketMessage(0x200002, R"({"classID":2097154})");
    // A plain read leaves the message in place, and the first "@@#" take returns and removes it.
    // The second take and the last read then find nothing and answer "null".
    EXPECT_EQ(ask({"@@2097154", "@@#2097154", "@@#2097154", "@@2097154"}),
              (std::vector<std::string>{R"({"classID":2097154})", R"({"classID":2097154})", "null", "null"}));
}

TEST_F(AutomationTest, TheLastFivePokerNotificationsAreKeptNewestFirst) {
    startHook(true);
    // Six messages go into five places: n1 falls out, index 0 is n6 and index 4 is n2.
    for (int i = 1; i <= 6; ++i)
        MessageBank::instance().setSocketMessage(MessageBank::POKER_GAMEPLAY_NOTIF, "n" + std::to_string(i));
    // Six commands bring five answers, so a reply cannot be matched to its command by position
    // alone.
    EXPECT_EQ(ask({"@@8388611-0", "@@8388611-4", "@@8388611-5", "@@8388611--1", "@@2097154-0", "@@8388611"}),
              (std::vector<std::string>{"n6", "n2", "null", "null", "n6"}));
}

TEST_F(AutomationTest, OneCommandPerFrameInArrivalOrder) {
    startHook(true);
    PlatformHooks::instance().currentSceneIndex = [] { return 3; };
    // Commands come from a second thread here, since the handler may be called from a thread other
    // than the one that runs the frames.
    std::thread harness([&] {
        for (int i = 0; i < 3; ++i)
            channel_.send("currentSceneIndex");
    });
    // Joining before the first step makes the count of 3 certain; otherwise it would depend on
    // timing.
    harness.join();
    EXPECT_EQ(input_->pendingCommands(), 3u);
    // One frame answers one command and leaves two waiting, even though all three were ready.
    step();
    EXPECT_EQ(channel_.answers, std::vector<std::string>{"3"});
    EXPECT_EQ(input_->pendingCommands(), 2u);
    step(2);
    EXPECT_EQ(channel_.answers.size(), 3u);
}

TEST_F(AutomationTest, TextAndVisibilityOfSceneObjects) {
    startHook(true);
    engine::Node& root = engine_.createRoot("Canvas");
    root.addChild("Title").addComponent<engine::Text>("Welcome");
    engine::Node& hidden = root.addChild("Hidden");
    hidden.addComponent<engine::Text>("secret");
    // The text component stays in place, so the empty answer for this node comes from its being
    // inactive.
    hidden.setActive(false);
    engine::Node& list = root.addChild("List");
    list.addChild("Row0").addComponent<engine::Text>("first");
    list.addChild("Row1").addComponent<engine::Text>("second");
    root.addChild("Empty");
    // Fourteen commands bring eleven answers. Missing, hidden or unnamed nodes still answer, with
    // "" for text and "False" for visibility, but the list that is no array, action 9 and the text
    // that is not JSON get no reply. A child index may be a number or a decimal string, and child
    // 5 of the childless Row0 falls back to Row0's own text. In the action 4 list a visible node
    // gives its text, or "True" if it has none, and a hidden one gives "False".
    EXPECT_EQ(
        ask({R"({"action":1,"path":"Canvas/Title"})", R"({"action":1,"path":"Canvas/Hidden"})",
             R"({"action":1,"path":"Canvas/Nothing"})", R"({"action":1})",
             R"({"action":1,"path":"Canvas/List","child":1})",
             R"({"action":1,"path":"Canvas/List","child":"0"})",
             R"({"action":1,"path":"Canvas/List/Row0","child":5})", R"({"action":2,"path":"Canvas/Title"})",
             R"({"action":2,"path":"Canvas/Hidden"})", R"({"action":2,"path":"Canvas/Nothing"})",
             R"({"action":4,"list":[{"path":"Canvas/Title"},{"path":"Canvas/Hidden"},{"path":"Canvas/Empty"}]})",
             R"({"action":4,"list":"not a list"})", R"({"action":9,"path":"Canvas/Title"})", "not json"}),
        (std::vector<std::string>{"Welcome", "", "", "", "second", "first", "first", "True", "False", "False",
                                  R"(["Welcome","False","True"])"}));
}

TEST_F(AutomationTest, PlayerIdsNameTheirSeatOnTableScenesOnly) {
    startHook(true);
    int scene = 7;
    PlatformHooks& hooks = PlatformHooks::instance();
    // The scene is captured by reference, so assigning to it later changes what the hook reports.
    hooks.currentSceneIndex = [&] { return scene; };
    testing_support::FakeGameModule game(2, 6, 7);
    game.seatPlayer = 42;
    game.seatPrefix = "Table/Seat7/";
    engine::Node& table = engine_.createRoot("Table");
    table.addChild("Seat7").addChild("Name").addComponent<engine::Text>("Asha");
    // This node would be read if the seat part of the prefix were lost.
    table.addChild("Name").addComponent<engine::Text>("no seat");
    engine_.createRoot("Name").addComponent<engine::Text>("plain");
    const std::string byPlayer = R"({"action":1,"path":"Name","playerid":42})";
    // Player 42 has a seat, so "Name" becomes "Table/Seat7/Name" and reads "Asha". Player 7 is not
    // the seated player, so the path stays as sent and finds the root node "Name".
    EXPECT_EQ(ask({byPlayer, R"({"action":1,"path":"Name","playerid":7})"}),
              (std::vector<std::string>{"Asha", "plain"}));
    // On scenes 3 and 6 the same player id is ignored and the bare path is used.
    for (int other : {3, 6}) {
        scene = other;
        EXPECT_EQ(ask({byPlayer}), std::vector<std::string>{"plain"}) << other;
    }
}

TEST_F(AutomationTest, ButtonsRummyCardsAndCommands) {
    startHook(true);
    engine::Node& root = engine_.createRoot("Lobby");
    int clicks = 0;
    auto& play = root.addChild("Play").addComponent<engine::Button>();
    play.clicked.connect([&] { ++clicks; });
    engine::Node& off = root.addChild("Off");
    off.addComponent<engine::Button>().clicked.connect([&] { ++clicks; });
    off.setActive(false);
    std::vector<std::string> touched;
    std::string server;
    PlatformHooks& hooks = PlatformHooks::instance();
    // The cards are the current game's.
    testing_support::FakeGameModule game(2, 6, 7);
    game.cardNode = "Card";
    game.cardShown = "12h";
    root.addChild("Card");
    hooks.currentSceneIndex = [] { return 7; };
    // The hook and the click handlers write to locals of this test, so they may be called only
    // while it runs.
    hooks.setupServer = [&](const std::string& s) { server = s; };
    const auto answers = ask({R"({"action":0,"path":"Lobby/Play"})", R"({"action":0,"path":"Lobby/Off"})",
                              R"({"action":0,"path":"Lobby/None"})", R"({"action":3,"path":"12h"})",
                              R"({"action":5,"path":"3"})", R"({"action":5,"path":"three"})",
                              R"({"action":6,"path":"serverconfig","server":"10.0.0.7"})",
                              R"({"action":6,"path":"removeAllPopups"})"});
    // None of these eight actions has an answer; their effect shows in the click count, the game's
    // calls and the server text.
    EXPECT_TRUE(answers.empty());
    // Both buttons share the counter, so 1 means that Play was clicked and the inactive Off was
    // not.
    EXPECT_EQ(clicks, 1);
    // The text "3" reaches the game as index 3, while "three" is not a number and causes no call.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"card 12h", "index 3"}));
    // The Card node has no Text component, so "12h" can come only from the game module. Play has
    // no text of either kind and reads as "".
    EXPECT_EQ(ask({R"({"action":1,"path":"Lobby/Card"})", R"({"action":1,"path":"Lobby/Play"})"}),
              (std::vector<std::string>{"12h", ""}));
    EXPECT_EQ(server, "10.0.0.7");
}

TEST_F(AutomationTest, WithTheHookOffNothingIsTakenStoredOrAnswered) {
    startHook(false);
    EXPECT_FALSE(channel_.send) << "the channel was never started";
    MessageBank::instance().setSocketMessage(0x200002, "{}");
    // The message set just before is not kept while the hook is off.
    EXPECT_FALSE(MessageBank::instance().getSocketMessage(0x200002));
    // The component is called directly because channel_.send is empty, which shows that it ignores
    // commands by itself as well.
    input_->onAutomationEvent("currentSceneIndex");
    step(2);
    MessageBank::instance().sendDataToAndroid("hello");
    EXPECT_TRUE(channel_.answers.empty());
}

// ---------------------------------------------------------------- the desktop channel

class Pipe {
  public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        closeWrite();
        if (fds_[0] >= 0)
            ::close(fds_[0]);
    }
    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    // The text is expected to go out in one write. A text larger than the free space blocks until
    // the other end is read.
    void put(const std::string& text) const {
        EXPECT_EQ(::write(fds_[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void closeWrite() {
        if (fds_[1] >= 0)
            ::close(fds_[1]);
        // The -1 marks the end as closed, so the destructor's call does not close a descriptor
        // number that may since have been given to something else.
        fds_[1] = -1;
    }
    // Takes what is in the pipe now and never waits for more: poll with a zero timeout guards each
    // read, which would otherwise block on an empty pipe whose write end is open.
    std::string drain() const {
        std::string out;
        char buf[256];
        pollfd p{fds_[0], POLLIN, 0};
        while (::poll(&p, 1, 0) > 0) {
            const ssize_t n = ::read(fds_[0], buf, sizeof buf);
            // A read of 0 means the write end is closed. Poll would go on reporting that, so the
            // loop has to stop here.
            if (n <= 0)
                break;
            out.append(buf, std::size_t(n));
        }
        return out;
    }

  private:
    int fds_[2] = {-1, -1};
};

TEST(StdioAutomationChannelTest, ReadsLinesAndWritesOneAnswerPerLine) {
    Pipe in, out;
    StdioAutomationChannel channel(in.read(), out.write());
    std::mutex mutex;
    std::vector<std::string> commands;
    channel.start([&](std::string c) {
        // The handler runs on the channel's reader thread while the test polls the same vector.
        std::lock_guard lock(mutex);
        commands.push_back(std::move(c));
    });
    in.put("currentSceneIndex\n@@#2097");
    // Completes the command begun by the previous write: "@@#2097" and "154" join, because a
    // newline and not a read boundary ends a line. The "\r" is stripped and the empty line gives
    // no command.
    in.put("154\r\n\n{\"action\":2,\n");
    // A line over the limit is dropped whole and reading resumes after its newline. "last" then
    // tells the waiting loop that everything before it has been handled.
    in.put(std::string(StdioAutomationChannel::MAX_LINE_BYTES + 10, 'x') + "\nlast\n");
    // On a timeout the loop just ends, and the comparison below fails showing what did arrive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex);
            if (!commands.empty() && commands.back() == "last")
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(commands,
                  (std::vector<std::string>{"currentSceneIndex", "@@#2097154", "{\"action\":2,", "last"}));
    }
    channel.bankData("3");
    // The newline inside the answer is turned into a space, since a newline marks the end of an
    // answer.
    channel.bankData("{\"a\":\n1}");
    EXPECT_EQ(out.drain(), "3\n{\"a\": 1}\n");
}

TEST(StdioAutomationChannelTest, StopsCleanlyWhileWaitingForInput) {
    Pipe in, out;
    auto channel = std::make_unique<StdioAutomationChannel>(in.read(), out.write());
    channel->start([](std::string) {});
    EXPECT_TRUE(channel->reading());
    // The pipe's write end is still open, so the reader sees neither data nor end of input and the
    // channel itself has to wake it.
    channel.reset();  // joins the reader although no input ever came
}

// A harness that stops reading: answers never wait on the output. What the pipe does not take is
// queued up to the bound and handed on, in order, once the harness reads again; past the bound
// answers are dropped, and a channel with answers it cannot deliver still closes at once.
TEST(StdioAutomationChannelTest, AnswersNeverWaitForAHarnessThatStoppedReading) {
    Pipe in, out;
    std::vector<std::string> logged;
    auto channel = std::make_unique<StdioAutomationChannel>(
        in.read(), out.write(), [&](const std::string& l) { logged.push_back(l); });
    const std::string answer(1000, 'a');
    // The pipe takes some answers before the queue starts to fill, so the surplus of 200 must be
    // larger than that share. With a 65536-byte pipe about 65 answers of some 1004 bytes fit,
    // which leaves roughly 135 to be dropped.
    const std::size_t sent = StdioAutomationChannel::MAX_QUEUED_ANSWERS + 200;
    for (std::size_t i = 0; i < sent; ++i)
        channel->bankData(std::to_string(i) + answer);  // a blocking write would hang here
    EXPECT_EQ(channel->queuedAnswers(), StdioAutomationChannel::MAX_QUEUED_ANSWERS);
    const std::size_t dropped = channel->droppedAnswers();
    EXPECT_GT(dropped, 0u);
    // A run of dropped answers is logged once, not once per answer.
    EXPECT_EQ(logged.size(), 1u);

    // The harness reads again: every answer not dropped arrives whole and in order.
    std::string received;
    // Draining makes room and flush() moves queued answers into it. The limit on passes keeps a
    // queue that never empties from hanging the test.
    for (int frame = 0; frame < 100000 && channel->queuedAnswers() > 0; ++frame) {
        received += out.drain();
        channel->flush();
    }
    // The last flush() may have written after the last drain.
    received += out.drain();
    std::vector<std::string> lines;
    for (std::size_t at = 0, nl; (nl = received.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(received.substr(at, nl - at));
    ASSERT_EQ(lines.size(), sent - dropped);
    // Numbers that run from 0 without a gap show that the latest answers were dropped, not those
    // already queued.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], std::to_string(i) + answer) << i;

    // Full again, and then closed without a reader.
    for (std::size_t i = 0; i < 200; ++i)
        channel->bankData(answer);
    EXPECT_GT(channel->queuedAnswers(), 0u);
    channel.reset();
}

}  // namespace
}  // namespace platform
