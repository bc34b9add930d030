#pragma once

#include <cstdint>
#include <vector>

namespace lobby {

// A daily claim's chips arrive as 64 bits, but the pending-bonus record keeps them in 32. The
// record holds the amount clamped into its range; a claim beyond that range is remembered here
// at full width, so the window that shows the record shows what was really granted.
class ClaimAmounts {
  public:
    // A claim of nothing opens no window (it asks for the rate-us popup instead).
    static bool opensWindow(int64_t chipsStck) { return chipsStck > 0; }
    // Clamped, never wrapped: a wrapped amount could read as a negative grant.
    static int32_t narrow(int64_t amount);

    // Called for every queued claim; only amounts the record cannot hold are kept.
    void carry(int64_t fullAmount);
    // What the window shows for a daily record holding `recordAmount`: the full amount of the
    // earliest carried claim that narrows to it (which is then used up), else the record's own.
    int64_t shownChips(int32_t recordAmount);
    void clear() { carried_.clear(); }
    std::size_t carried() const { return carried_.size(); }

  private:
    std::vector<int64_t> carried_;
};

}  // namespace lobby
