// The rummy hand on the main thread: one evaluation of a 14-card hand of 4 groups against its
// 2 us budget (and against merely copying the groups), and the re-evaluation after a card move
// or a deal (sort, normalise, evaluate, save) against its 50 us budget. The save goes through the
// preference store's in-memory side; its disk write runs on the store's own thread.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RunTimes.h"
#include "engine/Prefs.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/model/HandEvaluation.h"
#include "games/rummy/model/RummyHandCardsModel.h"
#include "shell/util/LocalStorageUtility.h"

namespace {

using namespace rummy;

const CardGroups kHand = {
    {"2s", "3s", "4s"}, {"7h", "7s", "5d"}, {"9c", "j", "11c", "12c"}, {"1h", "6d", "13c", "8d"}};
constexpr const char* kWild = "5";

class BenchCard : public HandCard {
  public:
    explicit BenchCard(const std::string& code)
        : data_(code, RummyGameData::Instance().isJokerCard(code), true) {}
    const table::CardData& cardData() const override { return data_; }
    bool hasListeners() const override { return true; }
    float getX() const override { return 0; }

  private:
    table::CardData data_;
};

std::deque<BenchCard>& benchCards() {
    static std::deque<BenchCard> cards;
    return cards;
}

std::vector<RummyHandCardsModel::Group> dealt(bool oneGroup) {
    RummyGameData::Instance().jokerCardValue = kWild;
    auto& cards = benchCards();
    cards.clear();
    std::vector<RummyHandCardsModel::Group> groups;
    for (const auto& group : kHand) {
        if (!oneGroup || groups.empty())
            groups.emplace_back();
        for (const auto& code : group)
            groups.back().push_back(&cards.emplace_back(code));
    }
    return groups;
}

void BM_EvaluateHand(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluateHand(kHand, kWild));
}
BENCHMARK(BM_EvaluateHand);

void BM_CopyGroups(benchmark::State& state) {
    for (auto _ : state) {
        CardGroups copy = kHand;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyGroups);

// A card dragged back and forth between two groups, then dropped: move, normalise, evaluate, save.
void cardMoves(benchmark::State& state) {
    RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    model.setTableID(9001);
    model.setNewCards(dealt(false));
    model.refreshCardsList(true);
    HandCard* moved = model.getSingleCard("8d");
    bool left = true;
    for (auto _ : state) {
        model.addToCardsList(moved, left ? 3 : 13, left);
        model.refreshCardsList(true);
        left = !left;
    }
    benchmark::DoNotOptimize(model.currentHandScore);
}

void BM_CardMove(benchmark::State& state) {
    shell::LocalStorageUtility::attach(nullptr);
    cardMoves(state);
}
BENCHMARK(BM_CardMove);

void BM_CardMoveWithPrefs(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("rummy-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto prefs = engine::Prefs::open(dir / "prefs.db");
    if (!prefs) {
        state.SkipWithError("no preference store");
        return;
    }
    shell::LocalStorageUtility::attach(prefs.value().get());
    cardMoves(state);
    shell::LocalStorageUtility::attach(nullptr);
    prefs.value().reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CardMoveWithPrefs);

// A dealt hand in one group: sort, normalise, evaluate, save.
void BM_SortDealtHand(benchmark::State& state) {
    shell::LocalStorageUtility::attach(nullptr);
    RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    const auto hand = dealt(true);
    for (auto _ : state) {
        model.setNewCards(hand);
        model.sortCards();
    }
    benchmark::DoNotOptimize(model.currentHandScore);
}
BENCHMARK(BM_SortDealtHand);

void printRatios(const benchsupport::RunTimes& times) {
    const double evaluate = times.realTime("BM_EvaluateHand");
    const double copy = times.realTime("BM_CopyGroups");
    std::printf(
        "\nevaluateHand, 14 cards in 4 groups: %.3f us = %.2f of its 2 us budget, %.1f x copying the "
        "groups\n",
        evaluate * 1e6, evaluate / 2e-6, copy > 0 ? evaluate / copy : 0.0);
    for (const char* name : {"BM_CardMove", "BM_CardMoveWithPrefs", "BM_SortDealtHand"}) {
        const double t = times.realTime(name);
        std::printf("%s: %.3f us = %.3f of the 50 us budget\n", name, t * 1e6, t / 50e-6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
