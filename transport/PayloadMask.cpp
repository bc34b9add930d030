#include "transport/PayloadMask.h"

#include <array>
#include <cctype>

namespace CommonLibrary {

namespace {

// Compared without regard to case.
constexpr std::array<std::string_view, 18> kSecretKeys = {
    "accessToken",   "access_token", "fbBusinessToken", "token_for_business",
    "businessToken", "pushToken",    "regKey",          "oneTimePassword",
    "otp",           "phoneNumber",  "mobileNumber",    "payload",
    "signature",     "SRsignature",  "SRsignData",      "signedWall",
    "purchaseToken", "receipt",
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Index just past the string literal that starts at `at` (a quote), or npos when it never ends.
std::size_t endOfString(std::string_view s, std::size_t at) {
    for (std::size_t i = at + 1; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Index just past the JSON value that starts at `at`.
std::size_t endOfValue(std::string_view s, std::size_t at) {
    if (s[at] == '"')
        return endOfString(s, at);
    if (s[at] == '{' || s[at] == '[') {
        int depth = 0;
        for (std::size_t i = at; i < s.size(); ++i) {
            if (s[i] == '"') {
                i = endOfString(s, i);
                if (i == std::string_view::npos)
                    return i;
                --i;
            } else if (s[i] == '{' || s[i] == '[') {
                ++depth;
            } else if ((s[i] == '}' || s[i] == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return std::string_view::npos;
    }
    std::size_t i = at;
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' &&
           !std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

std::size_t skipSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

}  // namespace

bool PayloadMask::isSecretKey(std::string_view key) {
    for (std::string_view k : kSecretKeys)
        if (equalsNoCase(k, key))
            return true;
    return false;
}

std::string PayloadMask::mask(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    std::size_t i = 0;
    while (i < json.size()) {
        if (json[i] != '"') {
            out += json[i++];
            continue;
        }
        const std::size_t end = endOfString(json, i);
        if (end == std::string_view::npos) {
            out.append(json.substr(i));
            break;
        }
        out.append(json.substr(i, end - i));
        const std::string_view key = json.substr(i + 1, end - i - 2);
        i = end;
        const std::size_t colon = skipSpace(json, i);
        if (colon >= json.size() || json[colon] != ':' || !isSecretKey(key))
            continue;
        const std::size_t valueAt = skipSpace(json, colon + 1);
        if (valueAt >= json.size())
            continue;
        const std::size_t valueEnd = endOfValue(json, valueAt);
        out.append(json.substr(i, valueAt - i));
        out += "\"***\"";
        if (valueEnd == std::string_view::npos)
            break;
        i = valueEnd;
    }
    return out;
}

}  // namespace CommonLibrary
