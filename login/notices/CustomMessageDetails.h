#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace login {

// The custom-message configuration document: every value a string; a missing key keeps its
// default, a JSON null reads as none.
struct CustomMessageDetails {
    using Text = std::optional<std::string>;

    Text show_custom_msg = "false";
    Text app_id = "QZ";
    Text app_version_min = "0";
    Text app_version_max = "0";
    Text message_str;
    Text is_img_msg;
    Text msg_img_url;
    Text button_label;
    Text button_action;
    Text redirect_url;
    Text lf_msg_img_url;
    Text lf_button_label;
    Text lf_button_action;
    Text lf_redirect_url;

    // None when the text is not one JSON object whose members of these names are strings or null.
    static std::optional<CustomMessageDetails> parse(std::string_view json);

    // Whether the message is due for the app's version code; none when a bound the rule reads is
    // not a decimal number.
    std::optional<bool> isDue(int32_t versionCode) const;

    // "true" in any letter case.
    static bool isTrue(const Text& text);

    bool operator==(const CustomMessageDetails&) const = default;
};

}  // namespace login
