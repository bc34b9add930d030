#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace teenpatti {

// What the jackpot views write, apart from their drawing: the banner's name, amount and
// picture address from a broadcast's parameters (each entry read only when it is there), the
// share and consolation amounts, and the explanation of the qualifying hand.
class JackpotTexts {
  public:
    // The hint is shown until it was closed this often; the tick stores one more.
    static constexpr int32_t kCountAllowed = 3;
    static constexpr const char* kHintKey = "jackpothintpref3";

    struct Banner {
        std::string name;
        std::string amount;
    };
    // None without a name and a decimal amount in the parameters.
    static std::optional<Banner> banner(const std::vector<std::string>& params);
    // The winner's picture: the avatar named in the parameters, the social picture, the bot
    // picture, or none. Every name from the server is escaped into the address.
    static std::string pictureUrl(const std::vector<std::string>& params, int64_t fbUid,
                                  const std::string& botImage);
    // The share that rises from the pot, and the broadcast amount: short above 4 digits,
    // grouped at 4, plain below.
    static std::string shareText(int64_t value);
    // The consolation popup: short above 8 digits, grouped below.
    static std::string consolationText(int64_t value);
    // The qualifying hand's line, none for a type without one.
    static std::optional<std::string> consolationLine(int32_t winningCardType);
};

}  // namespace teenpatti
