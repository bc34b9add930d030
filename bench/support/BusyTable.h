/*
 * Builds four kinds of widget on an engine and clock of its own and keeps them moving. The
 * constructor creates them under one root, steps the engine once and starts the rings. From then
 * on the caller alternates keepBusy(), which restarts what has finished, with engine.step(kFrame),
 * which moves it on. The flip callbacks write to flipped through this, so the object has to stay
 * where it was built.
 */
#pragma once

// A busy table for the benchmarks: 5 turn rings running, 2 labels counting, 20 chips flying (four
// flights of five) and 52 cards flipping, kept busy frame after frame.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/widgets/ChipsFlying.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/CardView.h"
#include "table/widgets/TurnTimer.h"

namespace benchsupport {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr double kBudgetSeconds = 0.0167;
inline constexpr int kRings = 5;
inline constexpr int kLabels = 2;
inline constexpr int kFlights = 4;
inline constexpr int kCards = 52;

inline constexpr const char* kCodes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
inline constexpr const char* kSuits[] = {"s", "h", "c", "d"};

struct BusyTable {
    // clock, engine and root are each initialised from the one before, so their order has to stay.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node& root = engine.createRoot("Table");
    std::vector<table::TurnTimer*> rings;
    std::vector<shell::LabelTick*> labels;
    std::vector<shell::ChipsFlying*> flights;
    std::vector<table::CardView*> cards;
    std::vector<char> flipped;  // a card's flip has completed
    engine::Node* from = nullptr;
    engine::Node* to = nullptr;

    BusyTable() {
        for (int i = 0; i < kRings; ++i)
            rings.push_back(&table::TurnTimer::create(root, "Ring" + std::to_string(i)));
        for (int i = 0; i < kLabels; ++i) {
            auto& n = root.addChild("Label" + std::to_string(i));
            auto& label = n.addComponent<shell::LabelTick>();
            label.setText(&n.addComponent<engine::Text>());
            label.setThresholdValue(9999);
            labels.push_back(&label);
        }
        from = &root.addChild("From");
        to = &root.addChild("To");
        to->setLocalPosition({400, 200, 0});
        for (int i = 0; i < kFlights; ++i)
            flights.push_back(&shell::ChipsFlying::create(root, "Flyer" + std::to_string(i)));
        for (int i = 0; i < kCards; ++i) {
            auto& card = table::CardView::create(root, "Card" + std::to_string(i));
            // Card 14 gets code 14 % 13 = 1 and suit 14 / 13 = 1, which makes "2h". The 52 cards
            // are all different; more would run past the end of kSuits.
            card.changeCard(table::CardData(std::string(kCodes[i % 13]) + kSuits[i / 13], false, false),
                            table::CardCategory::HANDCARD, false);
            cards.push_back(&card);
        }
        // Marked as done from the start, so the first keepBusy() flips every card.
        flipped.assign(kCards, 1);
        engine.step(kFrame);
        // keepBusy() leaves the rings alone, so their turn has to outlast the whole run.
        for (auto* ring : rings)
            ring->animateTurn(1e6f, 1e6f, false);
    }

    // Restarts whatever finished, so every widget animates in every measured frame.
    void keepBusy() {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (!labels[i]->ticking())
                labels[i]->setTick(labels[i]->getCurrentChipCount() == 0 ? 250000 : 0, true, false);
        for (auto* flight : flights)
            if (!flight->flying())
                flight->animate(*from, *to, 0.5f);
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (flipped[i]) {
                // Cleared before the call, so a completion reported during flipCard() itself
                // wouldn't be overwritten.
                flipped[i] = 0;
                const bool open = !cards[i]->cardData()->isOpenCard();
                cards[i]->flipCard(
                    open, 0, static_cast<int>(i), false, "", [this, i] { flipped[i] = 1; }, true,
                    table::CardCategory::HANDCARD);
            }
    }
};

}  // namespace benchsupport
