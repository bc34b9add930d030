/*
 * Turns amounts into the texts players read, along two paths. Full amounts go through
 * getLocalizedNumber(), which groups the digits the Indian way by recursion, or by thousands with
 * two decimals. Short forms pick a unit by size, divide by it, and let getIndianFormatedNumber()
 * round and cut the quotient before the suffix is added. That limit counts the point as well as
 * the digits, but not the sign or the suffix.
 */
#include "shell/util/ConversionUtility.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

namespace shell {

namespace {

constexpr int64_t kThousand = 1'000;
constexpr int64_t kLakh = 100'000;
constexpr int64_t kCrore = 10'000'000;

std::string joinWithComma(std::span<const std::string> items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        out += items[i];
    }
    return out;
}

// The text to remove must not be empty, because an empty one is found at the same place forever.
void replaceAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// Groups of three from the right: "1234567" -> "1,234,567".
std::string groupByThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The magnitude as a decimal number of 15 significant digits, rounded half away from zero to
// two decimals, as digits without a point: 7654321.891 -> "765432189".
std::string hundredthsOf(double magnitude) {
    char buf[40];
    // One digit before the point and fourteen after it make the 15: 7654321.891 prints as
    // "7.65432189100000e+06". The point is left out below, and the exponent tells where it
    // belongs.
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    const std::string text = buf;
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    // Digits up to the hundredths: the integer digits (exponent + 1) plus two.
    const int keep = exponent + 3;
    if (keep < 0)
        return "0";
    const bool roundUp =
        keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept =
        keep < static_cast<int>(digits.size()) ? digits.substr(0, static_cast<std::size_t>(keep)) : digits;
    while (static_cast<int>(kept.size()) < keep)
        kept += '0';
    // With keep at 0 no digit is kept, yet rounding needs one to raise: 0.005 goes from "0" to
    // "1", one hundredth.
    if (kept.empty())
        kept = "0";
    if (roundUp) {
        // The carry runs left through the nines: 9.995 keeps "999", turns it to "000" and gets a 1
        // in front, which reads 10.00.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    const std::size_t first = kept.find_first_not_of('0');
    return first == std::string::npos ? "0" : kept.substr(first);
}

std::string twoDecimalGrouped(double value) {
    if (!std::isfinite(value))
        value = 0;
    std::string hundredths = hundredthsOf(std::fabs(value));
    while (hundredths.size() < 3)
        hundredths.insert(hundredths.begin(), '0');
    const std::string whole = hundredths.substr(0, hundredths.size() - 2);
    const std::string cents = hundredths.substr(hundredths.size() - 2);
    // The sign depends on the rounded digits, so -0.004 reads "0.00" without a minus.
    const bool negative = value < 0 && hundredths.find_first_not_of('0') != std::string::npos;
    return (negative ? "-" : "") + groupByThousands(whole) + "." + cents;
}

}  // namespace

std::string ConversionUtility::plainForm(double value) {
    char buf[40];
    // The g format drops trailing zeros and a bare point, and changes to exponent form from 1e15
    // up and below 0.0001.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string ConversionUtility::getLocalizedNumber(double value, bool isIndianFormat) {
    if (!isIndianFormat)
        return twoDecimalGrouped(value);
    if (!std::isfinite(value))
        value = 0;
    return (value < 0 ? "-" : "") + recursivelyGetIndianNumber(std::fabs(value), 3);
}

std::string ConversionUtility::recursivelyGetIndianNumber(double value, int32_t digits) {
    if (!std::isfinite(value) || value < 0)
        value = 0;
    // A group never has more digits than ZEROS can fill.
    digits = digits < 1 ? 1 : digits > 10 ? 10 : digits;
    const double p = std::pow(10.0, digits);
    std::string part = std::to_string(static_cast<int64_t>(std::fmod(value, p)));
    if (value / p < 1)
        return part;
    // Inner groups need their leading zeros: 100005 leaves "5" here, which must become "005" for
    // "1,00,005".
    if (part.size() < static_cast<std::size_t>(digits))
        part.insert(0, std::string(ZEROS).substr(0, static_cast<std::size_t>(digits) - part.size()));
    // Above the lowest group the groups have two digits: 1234567 splits off "567", then "34", and
    // ends with "12".
    return recursivelyGetIndianNumber(value / p, 2) + "," + part;
}

std::string ConversionUtility::getNormalizedNumber(int64_t number, int32_t decimalPlaces, int32_t valueLength,
                                                   bool doRounding, bool handleLastZero) {
    // The most negative amount has no positive counterpart; one unit less reads the same.
    const int64_t magnitude = number == std::numeric_limits<int64_t>::min()
                                  ? std::numeric_limits<int64_t>::max()
                                  : std::llabs(number);
    std::string text = getIndianNormalizedNumber(magnitude, decimalPlaces, valueLength, doRounding);
    if (handleLastZero) {
        replaceAll(text, ".00");
        // This step erases a ".0" only where nothing but letters or spaces follow: "1.0L" becomes
        // "1L", while "1.05L" keeps its zero. The space lets "1.0L Cr" match too.
        static const std::regex trailingTenth("^[0-9]*.0[ a-zA-Z]*$", std::regex::icase);
        if (std::regex_match(text, trailingTenth))
            replaceAll(text, ".0");
    }
    return (number < 0 ? "-" : "") + text;
}

std::string ConversionUtility::getIndianNormalizedNumber(int64_t number, int32_t decPlaces,
                                                         int32_t valueLength, bool doRounding) {
    double divisor = kCrore;
    const char* suffix = "Cr";
    if (number < kLakh) {
        divisor = kThousand;
        suffix = "K";
    } else if (number < kCrore) {
        divisor = kLakh;
        suffix = "L";
    } else {
        // One to three crore digits take the common way at the end. Four or five are grouped, with
        // the part below a crore dropped and valueLength unused: 12345 crores read "12,345Cr". Six
        // or more are shortened as a number of their own, so 100000 crores read "1L Cr".
        const int64_t crores = number / kCrore;
        const std::size_t croreDigits = std::to_string(crores).size();
        if (croreDigits > 5)
            return getIndianNormalizedNumber(crores, decPlaces, valueLength, doRounding) + " Cr";
        if (croreDigits >= 4)
            return getLocalizedNumber(static_cast<double>(crores), true) + "Cr";
    }
    // The unit was chosen from the exact amount and stays: 9999900 with a valueLength of 5 rounds
    // from 99.999 to 100 and reads "100L".
    return getIndianFormatedNumber(number, divisor, valueLength, doRounding) + suffix;
}

std::string ConversionUtility::getIndianFormatedNumber(int64_t number, double fracVal, int32_t valueLength,
                                                       bool doRounding) {
    std::string s = plainForm(static_cast<double>(number) / fracVal);
    const std::size_t limit = valueLength > 0 ? static_cast<std::size_t>(valueLength) : 0;
    if (s.size() > limit) {
        if (doRounding)
            s = getRoundedString(s, valueLength);
        // Rounding leaves the text alone when no decimal fits, so it can still be too long:
        // "12.67" with a limit of 3 comes out as "12.6".
        if (s.size() > limit) {
            // A cut that ends on the point keeps one digit after it.
            const bool endsOnPoint = limit > 0 && s[limit - 1] == '.';
            s.resize(endsOnPoint ? limit + 1 : limit);
        }
    }
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string ConversionUtility::getRoundedString(const std::string& formatedString, int32_t valueLength) {
    const std::size_t point = formatedString.find('.');
    if (point == std::string::npos)
        return formatedString;
    const std::size_t fractionLength = formatedString.size() - point - 1;
    const int32_t decimals = getDecimalLength(formatedString, valueLength);
    double scale = 0;
    // Two decimals are the most that rounding keeps, even where more would fit.
    if (decimals >= 2 && fractionLength > 2)
        scale = 100;
    else if (decimals == 1 && fractionLength > 1)
        scale = 10;
    else
        return formatedString;
    // Halves go to the even neighbour (the default rounding mode).
    const double value = std::strtod(formatedString.c_str(), nullptr);
    return plainForm(std::nearbyint(value * scale) / scale);
}

int32_t ConversionUtility::getDecimalLength(std::string_view fString, int32_t valueLength) {
    const std::size_t limit = valueLength > 0 ? static_cast<std::size_t>(valueLength) : 0;
    const std::string_view head = fString.substr(0, limit);
    const std::size_t point = head.find('.');
    if (point == std::string_view::npos)
        return 0;
    return static_cast<int32_t>(head.size() - point - 1);
}

std::string ConversionUtility::getInternationalNormalizedNumber(int64_t number, double /*decPlaces*/,
                                                                int32_t valueLength) {
    struct Unit {
        int64_t size;
        const char* suffix;
    };
    static constexpr Unit units[] = {
        {1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {kThousand, "K"}};
    // The units run from largest to smallest and the first that fits is taken, so 2500000 reads
    // "2.5M".
    for (const Unit& unit : units)
        if (number >= unit.size)
            return getIndianFormatedNumber(number, static_cast<double>(unit.size), valueLength, true) +
                   unit.suffix;
    return "";
}

std::vector<std::string> ConversionUtility::stringListToStringArray(const std::vector<std::string>& list) {
    return list;
}

std::string ConversionUtility::stringListToString(const std::optional<std::vector<std::string>>& list) {
    return list ? joinWithComma(*list) : std::string();
}

std::string ConversionUtility::stringArrayToString(std::span<const std::string> items) {
    return joinWithComma(items);
}

// Euclid's steps: 12 and 18 go to 18 and 12, then 12 and 6, then 6 and 0. A negative input can
// give a negative result: 4 and -6 give -2.
int64_t ConversionUtility::GCD(int64_t a, int64_t b) {
    while (b != 0) {
        // x % -1 is 0, but the most negative value would overflow computing it.
        const int64_t r = b == -1 ? 0 : a % b;
        a = b;
        b = r;
    }
    return a;
}

}  // namespace shell
