#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace table {

// The five-chair tables (teen patti, poker): the server's seat list turned so that the player
// sits in the middle chair, whatever index the server gave the seat. A list without the player
// turns as if the player held the first seat. A list longer than the chairs is cut to the
// chairs around the player, so every seat shown has a chair and the player keeps theirs.
struct ChairRotation {
    static constexpr std::size_t kChairs = 5;
    static constexpr std::size_t kMyChair = 2;

    template <class Seat>
    static std::vector<Seat> rotate(const std::vector<Seat>& seats, std::optional<std::size_t> mine) {
        const std::size_t count = seats.size();
        if (count == 0)
            return {};
        const std::size_t i = mine && *mine < count ? *mine : 0;
        const std::size_t shown = count < kChairs ? count : kChairs;
        // Seat j moves to (j + shown / 2 - i) modulo the count; the first `shown` places are kept.
        const std::size_t shift = (shown / 2 + count - i % count) % count;
        std::vector<Seat> rotated;
        rotated.reserve(shown);
        for (std::size_t p = 0; p < shown; ++p)
            rotated.push_back(seats[(p + count - shift) % count]);
        return rotated;
    }
};

}  // namespace table
