/*
 * Reads the custom-message document into optional strings and decides whether its message applies
 * to an app version. Parsing checks only the JSON types; the numeric bounds stay text until isDue
 * reads them. A bad bound therefore shows up as an empty result there, not as a failed parse.
 */
#include "login/notices/CustomMessageDetails.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <cstdint>
#include <utility>

namespace login {

namespace {
// Only the text is lowered, so expected must be given in lower case. "TRUE" matches "true"; a
// trailing space fails on length, and so does a missing text.
bool equalsIgnoreCase(const std::optional<std::string>& text, std::string_view expected) {
    if (!text || text->size() != expected.size())
        return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char a = (*text)[i] >= 'A' && (*text)[i] <= 'Z' ? char((*text)[i] - 'A' + 'a') : (*text)[i];
        if (a != expected[i])
            return false;
    }
    return true;
}

// The whole text must be one number within 32 bits: "42" gives 42, while "42a", "+42", " 42" and
// "1.5" give none.
std::optional<int32_t> parseInt32(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}
}  // namespace

std::optional<CustomMessageDetails> CustomMessageDetails::parse(std::string_view json) {
    boost::system::error_code ec;
    const boost::json::value doc = boost::json::parse(json, ec);
    if (ec || !doc.is_object())
        return std::nullopt;
    CustomMessageDetails details;
    const std::pair<const char*, Text*> fields[] = {
        {"show_custom_msg", &details.show_custom_msg},   {"app_id", &details.app_id},
        {"app_version_min", &details.app_version_min},   {"app_version_max", &details.app_version_max},
        {"message_str", &details.message_str},           {"is_img_msg", &details.is_img_msg},
        {"msg_img_url", &details.msg_img_url},           {"button_label", &details.button_label},
        {"button_action", &details.button_action},       {"redirect_url", &details.redirect_url},
        {"lf_msg_img_url", &details.lf_msg_img_url},     {"lf_button_label", &details.lf_button_label},
        {"lf_button_action", &details.lf_button_action}, {"lf_redirect_url", &details.lf_redirect_url},
    };
    const boost::json::object& object = doc.get_object();
    // Keys outside the table are ignored. One value of a wrong type, such as the number 5 where
    // "5" is expected, rejects the whole document, and the fields filled so far are dropped with
    // the local object.
    for (const auto& [key, field] : fields) {
        const auto* value = object.if_contains(key);
        if (!value)
            continue;
        if (value->is_null())
            field->reset();
        else if (value->is_string())
            *field = std::string(value->get_string());
        else
            return std::nullopt;
    }
    return details;
}

bool CustomMessageDetails::isTrue(const Text& text) {
    return equalsIgnoreCase(text, "true");
}

std::optional<bool> CustomMessageDetails::isDue(int32_t versionCode) const {
    if (!isTrue(show_custom_msg))
        return false;
    // A bound of "0" switches the message off before any parsing, so minimum "0" with an
    // unreadable maximum gives false, not none.
    if (app_version_min == "0" || app_version_max == "0")
        return false;
    const auto minimum = parseInt32(app_version_min);
    const auto maximum = parseInt32(app_version_max);
    if (!minimum || !maximum)
        return std::nullopt;
    // Both bounds are inclusive: with "10" and "20", versions 10 and 20 are due and 21 is not. A
    // version code of 0 is never due.
    return *minimum >= 1 && versionCode != 0 && *minimum <= versionCode && versionCode <= *maximum;
}

}  // namespace login
