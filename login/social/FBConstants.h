/*
 * Holds the string keys and request path that the social login code shares, so that writers and
 * readers of the profile dictionary agree on the spelling.
 */
#pragma once

namespace login {

// The social profile's keys and the graph paths.
class FBConstants {
  public:
    static constexpr const char* ID = "id";
    static constexpr const char* EMAIL = "email";
    static constexpr const char* NAME = "name";
    static constexpr const char* FIRST_NAME = "first_name";
    static constexpr const char* LAST_NAME = "last_name";
    static constexpr const char* GENDER = "gender";
    static constexpr const char* LINK = "link";
    static constexpr const char* TIMEZONE = "timezone";
    static constexpr const char* BUSINESS_TOKEN = "token_for_business";
    // Repeats the nine keys above by hand; a new profile key must be added here too, or it is not
    // requested.
    static constexpr const char* FB_ME_REQUEST =
        "/me?fields=id,email,name,first_name,last_name,gender,link,timezone,token_for_business";
    static constexpr const char* APP_REQUESTS = "apprequests";
    static constexpr const char* ERROR = "error";
};

}  // namespace login
