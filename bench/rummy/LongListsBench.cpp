// One frame in which a rummy list arrives, however long it is: the rummy router decodes the frame
// and hands it to the table flow over the real table views (chairs, deck, hand, buttons, stakes
// and the result window), then the engine steps. The lists are those the table acts on entry by
// entry: the players' results, the score window's rows and the player's own hand at the deal.
// Each frame is set against Boost.JSON parsing the same payload and against a list of one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/LongLists.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyMessageHandler.h"
#include "games/rummy/flow/RummyTable.h"
#include "games/rummy/flow/RummyTableServices.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/views/ExtreamHighStakes.h"
#include "games/rummy/views/RummyDeckCards.h"
#include "games/rummy/views/RummyGamePlayButtons.h"
#include "games/rummy/views/RummyGroupHolder.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "games/rummy/views/RummyResultPopup.h"
#include "games/rummy/views/RummyTableExtras.h"
#include "messages/JavaWrapper.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyTableForwarder.h"
#include "tests/games/rummy/RummyTableMessages.h"

namespace {

using namespace rummy;
using benchsupport::Payloads;
using Frame = CommonLibrary::Frame;
constexpr float kFrame = 1.0f / 60;
constexpr int64_t kTable = 500, kMe = 4321, kA = 11, kB = 22;

struct Quiet : RummyTableServices {
    void send(CommonLibrary::AbstractMessage&) override {}
    void track(const CommonLibrary::TrackingEvent&) override {}
    void announce(const std::string&, int) override {}
    void removeAnnouncement() override {}
    void playSound(const std::string&) override {}
    void stopLoopSound() override {}
    void vibrate() override {}
    void after(double, std::function<void()>) override {}
    bool isReplaying() const override { return false; }
    void setChatEnabled(bool) override {}
    void switchGameTable() override {}
    void tryOtherGamesAfterDrop(bool) override {}
    void hideTryOtherBtn() override {}
    void leaveTable() override {}
    void checkContextualDealList() override {}
    void openLobby(bool) override {}
    void closeSocket() override {}
};

Frame frameOf(const CommonLibrary::AbstractMessage& message) {
    const std::string json = CommonLibrary::JavaWrapper::write(message);
    return Frame(message.classID, kTable, std::vector<uint8_t>(json.begin(), json.end()));
}

// Three players seated at the real table views, the router in front of the table flow.
struct SeatedRummyTable {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    Quiet services;
    std::unique_ptr<RummyTableExtras> extras;
    std::unique_ptr<RummyTable> table;
    std::unique_ptr<RummyTableForwarder> sink;
    std::unique_ptr<RummyMessageHandler> router;

    SeatedRummyTable() {
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        shell::LocalStorageUtility::attach(nullptr);
        shell::UserData::instance().playerID = kMe;
        shell::GameData::instance().clearAllSocketMessages();
        shell::GameData::instance().setCurrTableID(kTable);
        RummyGameData::Instance().makeCardView = [this]() -> engine::Node* {
            engine::Node& holder = engine.createRoot("RummyCardMeasure");
            holder.setActive(false);
            return &table::CardView::create(holder, "RummyCardView").node();
        };
        engine::Node& root = table::TableScene::buildRoot(engine, "RummyGameController");
        engine::Node& layer = *root.find("layer2");
        extras = std::make_unique<RummyTableExtras>(layer);
        RummyResultPopup& popup = RummyResultPopup::on(engine.createRoot("PopupLayer1"));
        extras->showResultWindow = [&popup](const RummyMessage::ScoreWindow& scores) {
            popup.showPopup(scores);
        };
        extras->hideResultWindow = [&popup] { popup.hidePopup(); };
        RummyPlayerProfiles& seats = RummyPlayerProfiles::create(layer);
        RummyDeckCards& deck = RummyDeckCards::create(layer);
        RummyHandCards& hand = RummyHandCards::create(layer);
        hand.setGroupHolder(RummyGroupHolder::create(layer));
        RummyGamePlayButtons& buttons = RummyGamePlayButtons::create(layer);
        ExtreamHighStakes& stakes = ExtreamHighStakes::create(layer);
        table = std::make_unique<RummyTable>(extras->views(hand, deck, seats, buttons, stakes), services);
        sink = std::make_unique<RummyTableForwarder>(table.get());
        router = std::make_unique<RummyMessageHandler>(clock, hooksFor(*sink));

        RummyMessage::TableInfo info;
        info.tableID = kTable;
        info.tableType = 1;
        info.maxPlayer = 5;
        send(frameOf(info));
        send(frameOf(msg::seats({msg::seat(0, kA), msg::seat(2, kMe), msg::seat(4, kB)})));
        send(frameOf(msg::sequence({kMe, kB, kA})));
        engine.step(kFrame);
    }
    ~SeatedRummyTable() { RummyGameData::Instance().makeCardView = nullptr; }

    void send(Frame frame) { router->processGameMessages(frame); }
};

// Every frame the same payload comes again, decoded afresh by the router.
void runFrames(benchmark::State& state, const std::string& json, int32_t classID) {
    SeatedRummyTable t;
    const std::vector<uint8_t> bytes(json.begin(), json.end());
    for (auto _ : state) {
        t.send(Frame(classID, kTable, bytes));
        t.engine.step(kFrame);
    }
    state.SetComplexityN(state.range(0));
}

// The results of one hand: an opponent's record named again and again.
Payloads results([](int n) {
    RummyMessage::PlayerStateDetails m;
    m.winnerId = kB;
    m.playerDetails.emplace();
    for (int i = 0; i < n; ++i) {
        RummyMessage::PlayerState s;
        s.gPlayerId = i % 2 ? kA : kMe;
        s.status = 2;
        s.points = 40;
        s.chipValue = -400;
        m.playerDetails->push_back(s);
    }
    return CommonLibrary::JavaWrapper::write(m);
});

// The score window: one row per record, each with its final hand.
Payloads scores([](int n) {
    RummyMessage::ScoreWindow m;
    m.jokerCard = "5h";
    m.playerScoreList.emplace();
    for (int i = 0; i < n; ++i) {
        RummyMessage::PlayerScore s;
        RummyMessage::Player p;
        p.userID = i % 2 ? kA : kMe;
        p.loginID = "p" + std::to_string(p.userID);
        s.gPlayer = p;
        s.cards.emplace();
        s.cards->push_back(std::vector<std::optional<std::string>>{"1s", "2s", "3s"});
        s.score = 40;
        s.chipValue = -400;
        s.status = 2;
        m.playerScoreList->push_back(s);
    }
    return CommonLibrary::JavaWrapper::write(m);
});

// The deal: the player's own hand, groups of one card.
Payloads deal([](int n) {
    std::vector<std::vector<std::string>> hand(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        hand[static_cast<std::size_t>(i)] = {std::to_string(1 + i % 13) + "s"};
    return CommonLibrary::JavaWrapper::write(msg::setup(hand, "5h", kA));
});

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runLists(
        argc, argv,
        {{"rummy results (PlayerStateDetails.playerDetails)", "Results", &results,
          RummyMessage::PlayerStateDetails{}.classID},
         {"rummy score window (ScoreWindow.playerScoreList)", "ScoreWindow", &scores,
          RummyMessage::ScoreWindow{}.classID},
         {"rummy deal (GameSetup.playerHandCard)", "Deal", &deal, RummyMessage::GameSetup{}.classID}},
        runFrames);
}
