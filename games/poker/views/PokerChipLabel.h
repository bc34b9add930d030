#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace shell {
class LabelTick;
}

namespace poker {

// A chip with its counting amount to the right, the shape of a pot and of a bet.
struct PokerChipLabel {
    engine::Node* node = nullptr;
    engine::Node* chip = nullptr;
    engine::Node* amount = nullptr;
    shell::LabelTick* label = nullptr;

    // A hidden node under parent with "Chip" and "Amount"; amounts above shortFormAbove show
    // in the short form.
    static PokerChipLabel create(engine::Node& parent, std::string name, engine::Vec2 at, float chipSize,
                                 int fontSize, int64_t shortFormAbove);
    // The poker chip's picture on the image; its plain colour stays while no bundle has it.
    static void showChipArt(engine::Image& chip);
};

}  // namespace poker
