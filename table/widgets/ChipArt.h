#pragma once

namespace engine {
class Image;
}  // namespace engine

namespace table {

// The tables' chip pictures in the common bundle: a short stack for a bet, or for a pot beside its
// amount, and the pile of the pot in the middle of the table.
class ChipArt {
  public:
    static constexpr const char* kStack = "ChipStack";
    static constexpr const char* kPile = "ChipPile";

    // Shows the picture untinted and in its own shape on the image; false, and the image
    // unchanged, before the bundle that holds it is loaded.
    static bool show(engine::Image& image, const char* name);
};

}  // namespace table
