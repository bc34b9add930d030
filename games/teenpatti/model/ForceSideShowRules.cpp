/*
 * Judges a force side-show press by tokens, then the daily limit, then confirmations, and the
 * first test that applies settles the outcome. A yes goes through confirmYes, which repeats only
 * the limit test.
 */
#include "games/teenpatti/model/ForceSideShowRules.h"

#include "shell/util/ConversionUtility.h"

namespace teenpatti {

ForceSideShowRules::Outcome ForceSideShowRules::press(const Figures& figures, int32_t confirmationsShown,
                                                      bool tokenSale) {
    // Figures still at their defaults get past this test, as -1 is not below -1, and stop at the
    // limit (0 >= 0), so they never lead to Send.
    if (figures.available < figures.required)
        return tokenSale ? Outcome::MissingRecorded : Outcome::OutOfTokens;
    // The limit is known before asking: a confirmation that can only end in a refusal is not shown.
    if (figures.usedToday >= figures.maxADay)
        return Outcome::DailyLimit;
    // With confirmations at 2, stored counts of 0 and 1 ask first and a count of 2 sends at once.
    return confirmationsShown < figures.confirmations ? Outcome::Confirm : Outcome::Send;
}

ForceSideShowRules::Outcome ForceSideShowRules::confirmYes(const Figures& figures) {
    return figures.usedToday >= figures.maxADay ? Outcome::DailyLimit : Outcome::Send;
}

std::string ForceSideShowRules::dailyLimitText(int32_t maxADay) {
    return "Cannot use more than " + std::to_string(maxADay) + " times today.";
}

std::string ForceSideShowRules::countLabel(int64_t count) {
    if (count < 1000)
        return std::to_string(count);
    return shell::ConversionUtility::getNormalizedNumber(count, 1, 3, false);
}

std::string ForceSideShowRules::priceLabel(int64_t price) {
    if (price < 10000)
        return std::to_string(price);
    return shell::ConversionUtility::getNormalizedNumber(price, 1, 3, true);
}

}  // namespace teenpatti
