/*
 * Turns a switch offer's raw numbers into what the popups use: an amount's text and an option's
 * zero-based game index.
 */
#include "shell/game/SwitchPopUpResponseCommon.h"

#include "shell/util/ConversionUtility.h"

namespace shell {

std::string SwitchPopUpResponseCommon::amountText(int64_t amount) {
    if (amount < 100000)
        return ConversionUtility::getLocalizedNumber(static_cast<double>(amount));
    return ConversionUtility::getNormalizedNumber(amount, 2, 4);
}

std::optional<std::size_t> SwitchPopUpResponseCommon::gameIndex(const SwitchTableDetailCommon& option) {
    // Game id 3 gives index 2; ids 0 and 4 give none.
    if (option.targetGid < 1 || option.targetGid > 3)
        return std::nullopt;
    return static_cast<std::size_t>(option.targetGid - 1);
}

}  // namespace shell
