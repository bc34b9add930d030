/*
 * Builds one-line texts of the player and device records by joining label and value pairs inside
 * braces. Both builders pass their sensitive fields through mask before adding them, so a new
 * secret field needs the same step. Values are not escaped, which makes the result text for
 * reading and not for parsing.
 */
#include "login/flow/RecordText.h"

#include <cstdio>

#include "shell/state/DeviceData.h"
#include "shell/state/UserData.h"

namespace login {

namespace {
// %g keeps six significant digits and drops trailing zeros: 5.5 gives "5.5" and 5.0 gives "5". Its
// longest output fits well within the 32 characters.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

// The fixed replacement hides the length of the secret as well. The match on "na" is exact, so
// "NA" is masked.
std::string RecordText::mask(std::string_view secret) {
    if (secret.empty() || secret == "na")
        return std::string(secret);
    return "***";
}

std::string RecordText::toString(const shell::UserData& user) {
    std::string requests = "[";
    // The comma goes before each element but the first: 7 and 9 give "[7,9]", and no requests give
    // "[]".
    for (std::size_t i = 0; i < user.requestedUsers.size(); ++i)
        requests += (i ? "," : "") + std::to_string(user.requestedUsers[i]);
    requests += "]";
    std::string text = "{";
    text += "playerID:" + std::to_string(user.playerID) + ",";
    text += "appScopedFbUserID:" + std::to_string(user.appScopedFbUserID) + ",";
    text += "fbBusinessToken:" + mask(user.fbBusinessToken) + ",";
    text += "firstName:" + user.firstName + ",";
    text += "lastName:" + user.lastName + ",";
    text += "email:" + mask(user.email) + ",";
    text += "timezone:" + number(user.timezone) + ",";
    text += "gender:" + user.gender + ",";
    text += "link:" + user.link + ",";
    text += "locale:" + user.locale + ",";
    text += "loginChannel:" + std::to_string(user.loginChannel) + ",";
    text += "apprequests:" + requests;
    text += "logincong:" + std::to_string(user.loginCount) + ",";
    return text + "}";
}

std::string RecordText::ToString(const shell::DeviceData& device) {
    // Kept in a named local because the table below stores a pointer to it, which must stay valid
    // until the loop has read it.
    const std::string pushToken = mask(device.pushToken);
    // The order of this table is the order of the output, and the labels carry their own colon.
    // The table points at the strings, so none of them is copied.
    const std::pair<const char*, const std::string*> entries[] = {
        {"model:", &device.model},
        {"osVersion:", &device.osVersion},
        {"manufacturer:", &device.manufacturer},
        {"androidID:", &device.androidID},
        {"deviceID:", &device.deviceID},
        {"deviceIDType:", &device.deviceIDType},
        {"deviceID1:", &device.deviceID1},
        {"deviceIDType1:", &device.deviceIDType1},
        {"networkOperator:", &device.networkOperator},
        {"platform:", &device.platform},
        {"pushToken:", &pushToken},
        {"connectionType:", &device.connectionType},
        {"longitude:", &device.longitude},
        {"latitude:", &device.latitude},
        {"cityName:", &device.cityName},
        {"adID:", &device.adID},
    };
    std::string text = "{";
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        text += entries[i].first + *entries[i].second;
        // The last entry gets no comma before the closing brace.
        if (i + 1 < std::size(entries))
            text += ",";
    }
    return text + "}";
}

}  // namespace login
