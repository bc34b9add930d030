#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/rummy/model/CardGroups.h"

namespace rummy {

// The hand's groups between their plain form and the form the messages carry, where every list
// and every code may be absent.
class GroupCards {
  public:
    using Wire = std::optional<std::vector<std::optional<std::vector<std::optional<std::string>>>>>;

    GroupCards() = delete;

    static Wire toWire(const CardGroups& groups);
    // Absent groups and absent codes are left out; an absent list reads as no groups.
    static CardGroups fromWire(const Wire& wire);
};

}  // namespace rummy
