// One frame in which the server's winners list arrives, however long it is: the twenty-nine
// table's handler shows each winning chair once over the real table views, then the engine steps.
// A long list must cost the frame little more than a list of one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/RunTimes.h"
#include "engine/Engine.h"
#include "games/twentynine/flow/TwentyNineTable.h"
#include "games/twentynine/flow/TwentyNineTableServices.h"
#include "games/twentynine/views/TwentyNineTableView.h"

namespace {

namespace TM = TwentyNineMessage;
constexpr float kFrame = 1.0f / 60;
constexpr double kBudgetSeconds = 0.0167;
constexpr int64_t kMe = 77;
constexpr int64_t kPlayers[] = {11, 12, kMe, 13};

struct Quiet : twentynine::TwentyNineTableServices {
    void send(CommonLibrary::AbstractMessage&) override {}
    int64_t myPlayerId() const override { return kMe; }
    void log(const std::string&) override {}
    void playClick() override {}
    std::string socialPictureUrl(int64_t) override { return ""; }
    std::string playerPictureUrl(const std::string&) override { return ""; }
};

// Four players seated at the real table views.
struct SeatedTable {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    Quiet services;
    twentynine::TwentyNineTableView& view =
        twentynine::TwentyNineTableView::create(engine.createRoot("layer2"));
    twentynine::TwentyNineTable table{view.views(), services};

    SeatedTable() {
        TM::TableSeats seats;
        seats.seats.emplace();
        for (int32_t chair = 0; chair < 4; ++chair) {
            TM::TableSeat s;
            s.id = chair;
            s.state = 1;
            TM::Player p;
            p.userID = kPlayers[chair];
            p.loginID = "P" + std::to_string(chair);
            s.player = p;
            seats.seats->push_back(s);
        }
        table.onTableSeats(seats);
        engine.step(kFrame);
    }
};

// The list as the reviewer sent it: one winner named again and again.
void BM_WinnersListFrame(benchmark::State& state) {
    SeatedTable t;
    TM::GameWinner message;
    message.winners.emplace(static_cast<std::size_t>(state.range(0)), int64_t{12});
    for (auto _ : state) {
        t.table.onGameWinner(message);
        t.engine.step(kFrame);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WinnersListFrame)->Arg(1)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

}  // namespace

void printRatios(const benchsupport::RunTimes& times) {
    const double one = times.realTime("BM_WinnersListFrame/1");
    for (int n = 256; n <= 65536; n *= 4) {
        const double frame = times.realTime("BM_WinnersListFrame/" + std::to_string(n));
        if (frame > 0 && one > 0)
            std::printf("winners list of %5d: %.3f ms = %.3f of the %.1f ms frame; / a list of one: %.2f\n",
                        n, frame * 1000, frame / kBudgetSeconds, kBudgetSeconds * 1000, frame / one);
    }
}

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
