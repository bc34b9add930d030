/*
 * Turns broadcast parameters and amounts into the strings and picture addresses the jackpot views
 * show. The parameters are read by position: 0 is the name, 1 the amount and 2 the avatar. Nothing
 * is stored between calls, and input that yields no banner, picture or hand line gives nullopt or
 * an empty string.
 */
#include "games/teenpatti/model/JackpotTexts.h"

#include <array>
#include <cctype>
#include <charconv>

#include "games/teenpatti/model/TeenpattiSeatLook.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/util/ConversionUtility.h"
#include "table/model/NameText.h"

namespace teenpatti {

namespace {

using shell::ConversionUtility;

bool isNa(const std::string& text, bool ignoreCase) {
    if (text.size() != 2)
        return false;
    if (!ignoreCase)
        return text == "na";
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    return std::tolower(static_cast<unsigned char>(text[0])) == 'n' &&
           std::tolower(static_cast<unsigned char>(text[1])) == 'a';
}

std::optional<int64_t> decimal(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops before the end, and a value too large for 64
    // bits sets the error. A leading plus or space is refused too, a minus is accepted.
    if (error != std::errc() || at != end || text.empty())
        return std::nullopt;
    return value;
}

std::string grouped(int64_t value) {
    return ConversionUtility::getLocalizedNumber(static_cast<double>(value));
}

}  // namespace

std::optional<JackpotTexts::Banner> JackpotTexts::banner(const std::vector<std::string>& params) {
    if (params.size() < 2)
        return std::nullopt;
    const std::optional<int64_t> amount = decimal(params[1]);
    if (!amount)
        return std::nullopt;
    Banner b;
    // Six characters of a longer name.
    b.name = table::NameText::characters(params[0]) > 6
                 ? table::NameText::firstCharacters(params[0], 6) + ".."
                 : params[0];
    const std::size_t digits = params[1].size();
    b.amount = digits > 4    ? ConversionUtility::getNormalizedNumber(*amount, 2, 4)
               : digits == 4 ? grouped(*amount)
                             : std::to_string(*amount);
    return b;
}

std::string JackpotTexts::pictureUrl(const std::vector<std::string>& params, int64_t fbUid,
                                     const std::string& botImage) {
    // The first usable source wins. An avatar of "na" in any letter case counts as absent, while
    // the bot image below is skipped only for lowercase "na".
    if (params.size() > 2 && !params[2].empty() && !isNa(params[2], true))
        return shell::ImageURLGenerator::getAvatarURL(params[2]);
    if (fbUid > 0)
        return shell::ImageURLGenerator::getFbProfilePicUrl(fbUid, "", 70);
    if (!botImage.empty() && !isNa(botImage, false))
        return shell::ImageURLGenerator::getBotURL(botImage);
    return "";
}

std::string JackpotTexts::shareText(int64_t value) {
    const std::size_t digits = std::to_string(value).size();
    if (digits > 4)
        return ConversionUtility::getNormalizedNumber(value, 2, 4);
    if (digits == 4)
        return grouped(value);
    return std::to_string(value);
}

std::string JackpotTexts::consolationText(int64_t value) {
    // Exactly eight digits still count as short enough: 12345678 is grouped, 123456789 is
    // abbreviated.
    if (std::to_string(value).size() > 8)
        return ConversionUtility::getNormalizedNumber(value, 2, 4);
    return grouped(value);
}

std::optional<std::string> JackpotTexts::consolationLine(int32_t winningCardType) {
    // The seat's names for the hands.
    const std::string hand = TeenpattiSeatLook::handName(winningCardType);
    // Both tests are needed for the sentence to make sense: a type below 1 is refused whatever
    // name the seat gives it, and an empty name would leave a gap in the text.
    if (winningCardType < 1 || hand.empty())
        return std::nullopt;
    return "If you lose in Show/Sideshow with a " + hand +
           " or better hand, you win a portion of the Jackpot";
}

}  // namespace teenpatti
