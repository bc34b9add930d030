#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rummy {

// The frames of the seat-shuffle needle's spin from one chair to another: it speeds up from the
// first chair, runs at full speed, and slows down onto the last chair's frame. A full turn has
// 95 frames; rising frame numbers turn the needle clockwise.
class SeatShuffleFrames {
  public:
    static constexpr int FRAMES_PER_TURN = 95;
    static constexpr int STEPS = 13;
    // The frame pointing at each chair; key 5 has no chair on the rummy table.
    static constexpr std::array<int32_t, 6> PLAYER_POSITION_VALUES{25, 10, 87, 62, 40, 71};

    // The spin's frames, in the given arithmetic (float in the client). Empty for a chair
    // outside 0 to 5.
    template <class Real>
    static std::vector<int32_t> build(int initialChair, int finalChair);

    // The needle's direction for a frame, in degrees anticlockwise from the right: frame 25 points
    // straight down at chair 0.
    static float angleOf(int32_t frame);
};

extern template std::vector<int32_t> SeatShuffleFrames::build<float>(int, int);
extern template std::vector<int32_t> SeatShuffleFrames::build<double>(int, int);

}  // namespace rummy
