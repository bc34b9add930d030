/*
 * Builds the masked copy of a message for a log line in one forward scan, without building a JSON
 * tree. The scan copies text until it meets a string literal, and a literal followed by a colon is
 * taken as a key, decoded and tested; a secret one has its whole value skipped and replaced.
 * Because only secret values are skipped, objects under ordinary keys are scanned in the same way.
 * The session id is replaced afterwards over the whole result, and shortening comes last. The id
 * is the only shared state and sits behind its own mutex.
 */
#include "transport/PayloadMask.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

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

// A key that contains any of these, without regard to case, is secret.
constexpr std::array<std::string_view, 9> kSecretWords = {
    "token", "password", "secret", "session", "signature", "otp", "phone", "mobile", "msisdn",
};

// Shorter ids would mask ordinary numbers and words.
constexpr std::size_t kMinSessionIdLength = 8;

std::mutex sessionMutex;
std::string sessionId;

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// of UTF-8 text can be.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Writes one code point as one to four bytes, with the lead byte first and six bits in each byte
// after it. For example, 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Four hex digits at `at`, or none.
std::optional<uint32_t> hex4(std::string_view s, std::size_t at) {
    if (at + 4 > s.size())
        return std::nullopt;
    uint32_t v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= uint32_t(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

// The text of a JSON string's inside, escapes decoded; a broken escape is kept as written.
std::string decoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that is the last character has nothing to escape, so it is kept like
        // ordinary text.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        switch (e) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                auto cp = hex4(s, i + 1);
                // Only the two characters read so far are written; what follows them is copied by
                // the next turns of the loop.
                if (!cp) {
                    out += "\\u";
                    break;
                }
                // Leaves i on the last hex digit, since the loop's own ++i steps past it.
                i += 4;
                if (*cp >= 0xD800 && *cp < 0xDC00 && i + 2 < s.size() && s[i + 1] == '\\' &&
                    s[i + 2] == 'u') {
                    if (auto low = hex4(s, i + 3); low && *low >= 0xDC00 && *low < 0xE000) {
                        cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    }
                }
                appendUtf8(out, *cp);
                break;
            }
            default:
                out += e;  // \" \\ \/ and anything else stand for themselves
        }
    }
    return out;
}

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
        // Skips the escaped character, so \" does not end the literal, while in \\" the
        // backslashes pair up and the quote does.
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
    // The caller must pass an index inside the text, as s[at] is read unchecked.
    if (s[at] == '"')
        return endOfString(s, at);
    if (s[at] == '{' || s[at] == '[') {
        // Braces and brackets share one counter, and strings are jumped over so that a bracket
        // inside one does not count. In [{"a":"]"},2] the depth goes 1, 2, 1, 0 and the value ends
        // at the last bracket.
        int depth = 0;
        for (std::size_t i = at; i < s.size(); ++i) {
            if (s[i] == '"') {
                i = endOfString(s, i);
                if (i == std::string_view::npos)
                    return i;
                // endOfString returns the index past the quote; stepping back lets the loop's ++i
                // land there without missing a character.
                --i;
            } else if (s[i] == '{' || s[i] == '[') {
                ++depth;
            } else if ((s[i] == '}' || s[i] == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return std::string_view::npos;
    }
    // A number, true, false or null runs up to a comma, a closing bracket or white space, which
    // stays in the text.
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
    // Only the key is lowered here, so entries in kSecretWords must be lower case to match. A name
    // such as "userSessionKey" is caught by "session", whereas "payload" and "receipt" are secret
    // only as whole names.
    const std::string lower = lowered(key);
    for (std::string_view word : kSecretWords)
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

void PayloadMask::setSessionId(std::string id) {
    std::lock_guard lock(sessionMutex);
    sessionId = std::move(id);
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
        // The literal without its two quotes, hence end - i - 2.
        const std::string_view key = json.substr(i + 1, end - i - 2);
        i = end;
        const std::size_t colon = skipSpace(json, i);
        // A string value is followed by a comma or a bracket rather than a colon, so it ends here,
        // already copied.
        if (colon >= json.size() || json[colon] != ':' || !isSecretKey(decoded(key)))
            continue;
        const std::size_t valueAt = skipSpace(json, colon + 1);
        if (valueAt >= json.size())
            continue;
        const std::size_t valueEnd = endOfValue(json, valueAt);
        // Keeps the colon and spacing as written. The replacement is a quoted string whatever the
        // value's type, so {"otp": 12, "a": 1} becomes {"otp": "***", "a": 1}.
        out.append(json.substr(i, valueAt - i));
        out += "\"***\"";
        // A secret value that never ends takes the rest of the text with it, so none of it is
        // copied.
        if (valueEnd == std::string_view::npos)
            break;
        i = valueEnd;
    }
    // Copied under the lock so that the search and replacement below run without holding it.
    std::string id;
    {
        std::lock_guard lock(sessionMutex);
        id = sessionId;
    }
    if (id.size() >= kMinSessionIdLength)
        for (std::size_t at = out.find(id); at != std::string::npos; at = out.find(id, at + 3))
            out.replace(at, id.size(), "***");
    // Cut only once everything is masked, so no secret is left in half.
    if (out.size() > PayloadMask::LOG_BYTES) {
        std::size_t cut = PayloadMask::LOG_BYTES;
        // Steps back while the first byte to be dropped is a continuation byte (10xxxxxx). With a
        // three-byte character at 4095 to 4097, cut moves from 4096 to 4095 and the character goes
        // as a whole.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        // Taken before the resize, so the length reported is that of the full masked text.
        const std::size_t whole = out.size();
        out.resize(cut);
        out += "... (" + std::to_string(whole) + " bytes)";
    }
    return out;
}

}  // namespace CommonLibrary
