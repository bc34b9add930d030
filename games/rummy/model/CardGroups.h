#pragma once

#include <string>
#include <vector>

namespace rummy {

// A hand as groups of card codes, groups left to right, cards left to right within a group.
using CardGroups = std::vector<std::vector<std::string>>;

}  // namespace rummy
