#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "games/teenpatti/views/BottomBarGamePlayButtons.h"
#include "games/teenpatti/views/PlayerView.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Node;
}

namespace teenpatti {

// Every view the teen patti table controller drives, made once when its scene starts. A view
// left empty by the builder gets the do-nothing default.
struct TeenpattiTableViews {
    static constexpr std::size_t kSeats = 5;

    std::array<std::unique_ptr<PlayerView>, kSeats> seats;
    std::unique_ptr<BottomBarGamePlayButtons> bar;
    std::unique_ptr<PotView> pot;
    std::unique_ptr<CardDealingView> dealing;
    std::unique_ptr<ChipsFlight> chips;
    std::unique_ptr<SideShowView> sideShow;
    std::unique_ptr<JackpotView> jackpot;
    std::unique_ptr<VariationView> variation;
    std::unique_ptr<ForceTokensView> actionCards;
    std::unique_ptr<ShowBanner> showBanner;
    std::unique_ptr<NoLimitBonusView> noLimitBonus;

    // Builds the views on the scene's two layers.
    using Builder = std::function<TeenpattiTableViews(engine::Node& layer1, engine::Node& layer2)>;

    void fillDefaults() {
        for (std::size_t i = 0; i < kSeats; ++i)
            if (!seats[i])
                seats[i] = std::make_unique<PlayerView>(static_cast<int32_t>(i));
        fill(bar);
        fill(pot);
        fill(dealing);
        fill(chips);
        fill(sideShow);
        fill(jackpot);
        fill(variation);
        fill(actionCards);
        fill(showBanner);
        fill(noLimitBonus);
    }

  private:
    template <class T>
    static void fill(std::unique_ptr<T>& view) {
        if (!view)
            view = std::make_unique<T>();
    }
};

}  // namespace teenpatti
