#pragma once

#include <cstdint>
#include <string>

namespace shell {

// The teen patti table set-up that the lobbies, poker and twenty-nine read as well as teen
// patti: whether it is a variation and its limits.
struct TeenPattiTable {
    bool isVariant = false;
    int64_t chaalLimit = 0;
    int64_t potLimit = 0;

    // A table without a positive chaal and pot limit plays without a limit.
    bool isNoLimit() const { return chaalLimit <= 0 || potLimit <= 0; }
    // The place code of tracking events on such a table.
    std::string placeCode() const {
        if (isVariant)
            return "TP_Var";
        return isNoLimit() ? "TP_NL" : "TP_FL";
    }
};

}  // namespace shell
