#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace teenpatti {

// The seven variations a dealer may choose on a variation table, and whether they are on for
// this player and table. The server runs their rules; the client only names them.
class TeenpattiVariations {
  public:
    // The lobby item that switches variations on.
    static constexpr int32_t kVariationsItem = 9;
    // A dealer is offered at most this many variations.
    static constexpr std::size_t kMaxButtons = 6;

    // "" for a type the client does not know.
    static std::string name(int32_t variationType);
    // On when the lobby lists the variations item, except at a private table while the table
    // scene is shown.
    static bool enabled(const std::optional<std::vector<int32_t>>& lobbyItems, bool atTableScene,
                        std::optional<int64_t> privateTableCode);
};

}  // namespace teenpatti
