#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace table {

// Maps the server's seat ids onto the screen's chairs so that the player always sits in the same
// chair, whatever the number of seats. The seats are listed in the server's circular order;
// chairs follow that order from the player's chair. A player without a seat (watching, or not
// seated yet) leaves the seats in their own order, seat list index = chair.
class SeatMap {
  public:
    SeatMap() = default;
    // A player's chair outside the table (myChair >= the number of seats) counts as chair 0.
    SeatMap(std::vector<int32_t> seatIds, std::optional<int32_t> mySeatId, int32_t myChair);

    std::size_t chairCount() const { return chairs_.size(); }
    // Server seat ids by chair.
    const std::vector<int32_t>& chairs() const { return chairs_; }
    std::optional<int32_t> chairOf(int32_t seatId) const;
    std::optional<int32_t> seatAt(int32_t chair) const;

  private:
    std::vector<int32_t> chairs_;
};

}  // namespace table
