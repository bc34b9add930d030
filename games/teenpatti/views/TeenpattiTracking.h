#pragma once

#include <string>

namespace teenpatti {

// The tracking records the table's own views send: the first field names the table and game,
// empty while no table record is stored.
class TeenpattiTracking {
  public:
    static std::string tableTag();
    static void send(const std::string& name, const std::string& st2, const std::string& st3,
                     const std::string& value);
    // The user's chips, the value several records carry; "0" before the account is known.
    static std::string userChips();
};

}  // namespace teenpatti
