/*
 * Computes the frames of a seat's spin from one chair to another: speeding up, running at full
 * speed, then slowing down. Both ends use the same growing steps, and the middle is fitted to join
 * them.
 */
#include "games/rummy/model/SeatShuffleFrames.h"

#include <cmath>

namespace rummy {

template <class Real>
std::vector<int32_t> SeatShuffleFrames::build(int initialChair, int finalChair) {
    const auto chairs = static_cast<int>(PLAYER_POSITION_VALUES.size());
    if (initialChair < 0 || initialChair >= chairs || finalChair < 0 || finalChair >= chairs)
        return {};
    const Real turn = FRAMES_PER_TURN;
    auto wrap = [turn](Real v) { return std::trunc(std::fmod(v, turn)); };
    Real a = PLAYER_POSITION_VALUES[static_cast<std::size_t>(initialChair)];
    Real b = PLAYER_POSITION_VALUES[static_cast<std::size_t>(finalChair)];
    Real c = 1;
    std::array<Real, STEPS> up{}, down{};
    for (int i = 0; i < STEPS; ++i) {
        up[static_cast<std::size_t>(i)] = a;
        // The slowing run is filled from its end, stepping back from the final chair, so it
        // mirrors the start.
        down[static_cast<std::size_t>(STEPS - 1 - i)] = b;
        a = wrap(a + c);
        // Adding a turn keeps the value from going negative, which fmod would preserve.
        b = wrap(b + turn - c);
        c = c * static_cast<Real>(1.25);
    }
    Real e = a;
    std::vector<Real> middle;
    for (int i = 0; i < 5; ++i) {
        middle.push_back(e);
        e = wrap(e + c);
    }
    // The slowing run starts below the last full-speed frame: first run on past frame 94.
    if (down[0] < middle[4]) {
        // Not wrapped here, so that e can reach the end of the turn and stop the loop.
        while (e < turn) {
            middle.push_back(e);
            e = std::trunc(e + c);
        }
        e = std::fmod(e, turn);
    }
    while (e + c < down[0]) {
        middle.push_back(e);
        e = wrap(e + c);
    }
    const Real g = std::trunc(e - c);
    // Halfway between the frame one step back and the slowing run. Just after a wrap g may be
    // negative: -6 and 2 give -2, which becomes turn - 2.
    const Real join = std::trunc((down[0] - g) * static_cast<Real>(0.5) + g);
    middle.push_back(join < 0 ? join + turn : join);

    std::vector<int32_t> frames;
    frames.reserve(up.size() + middle.size() + down.size());
    for (Real f : up)
        frames.push_back(static_cast<int32_t>(f));
    for (Real f : middle)
        frames.push_back(static_cast<int32_t>(f));
    for (Real f : down)
        frames.push_back(static_cast<int32_t>(f));
    return frames;
}

template std::vector<int32_t> SeatShuffleFrames::build<float>(int, int);
template std::vector<int32_t> SeatShuffleFrames::build<double>(int, int);

// Frame 25 is 270 degrees and later frames turn the angle down; the added 720 keeps fmod's result
// from going negative.
float SeatShuffleFrames::angleOf(int32_t frame) {
    const float degrees = 270.0f - static_cast<float>(frame - 25) * 360.0f / FRAMES_PER_TURN;
    return std::fmod(degrees + 720.0f, 360.0f);
}

}  // namespace rummy
