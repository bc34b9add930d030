#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "games/rummy/model/CardGroups.h"

namespace rummy {

// The hand's groups as the compact JSON text kept per table: [["1s","2s","3s"],["j","9c"]].
class HandGroupsJson {
  public:
    HandGroupsJson() = delete;

    static std::string write(const CardGroups& groups);
    // None unless the text is an array of arrays of strings.
    static std::optional<CardGroups> read(std::string_view text);
};

}  // namespace rummy
