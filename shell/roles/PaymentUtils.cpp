/*
 * Forms per-player keys: "orderID" with player 42 gives "orderID42".
 */
#include "shell/roles/PaymentUtils.h"

namespace shell {

std::string PaymentUtils::playerKey(const char* name, int64_t playerID) {
    return name + std::to_string(playerID);
}

}  // namespace shell
