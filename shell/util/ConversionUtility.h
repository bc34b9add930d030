#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Amounts as players read them: Indian digit grouping (12,34,567) and the short forms with
// K (thousands), L (lakhs) and Cr (crores). Each caller picks its own threshold between the two.
class ConversionUtility {
  public:
    static constexpr const char* ZEROS = "0000000000";

    // Indian grouping with the fraction dropped; with isIndianFormat false, "#,##0.00".
    static std::string getLocalizedNumber(double value, bool isIndianFormat = true);

    // Short form, signed. decimalPlaces plays no part; valueLength caps the digits shown.
    static std::string getNormalizedNumber(int64_t number, int32_t decimalPlaces, int32_t valueLength,
                                           bool doRounding = true, bool handleLastZero = false);
    // Short form of a non-negative number.
    static std::string getIndianNormalizedNumber(int64_t number, int32_t decPlaces, int32_t valueLength,
                                                 bool doRounding);
    // number / fracVal in plain form, rounded and cut to valueLength characters.
    static std::string getIndianFormatedNumber(int64_t number, double fracVal, int32_t valueLength,
                                               bool doRounding);
    // Rounds the text to the decimals that fit in valueLength characters.
    static std::string getRoundedString(const std::string& formatedString, int32_t valueLength);
    // Decimals within the first valueLength characters.
    static int32_t getDecimalLength(std::string_view fString, int32_t valueLength);
    // Indian grouping of a non-negative value; the lowest group has `digits` digits.
    static std::string recursivelyGetIndianNumber(double value, int32_t digits);
    // Short form with K, M, B and T; empty below 1,000.
    static std::string getInternationalNormalizedNumber(int64_t number, double decPlaces,
                                                        int32_t valueLength);

    static std::vector<std::string> stringListToStringArray(const std::vector<std::string>& list);
    // Items joined with ", "; empty for a missing list.
    static std::string stringListToString(const std::optional<std::vector<std::string>>& list);
    static std::string stringArrayToString(std::span<const std::string> items);

    static int64_t GCD(int64_t a, int64_t b);

    // Shortest decimal text with at most 15 significant digits: 1.5 -> "1.5", 15.0 -> "15".
    static std::string plainForm(double value);
};

}  // namespace shell
