/*
 * Makes a copy of a picture address for log lines in which the value of each access_token= is
 * replaced by ***.
 */
#include "table/players/PlayerImageDataSmall.h"

namespace table {

std::string PlayerImageDataSmall::loggableURL() const {
    static constexpr std::string_view kToken = "access_token=";
    std::string out = downloadURL_;
    std::size_t at = 0;
    while ((at = out.find(kToken, at)) != std::string::npos) {
        const std::size_t start = at + kToken.size();
        // A value ends at the next & or at the end of the text: "access_token=ab&w=1" becomes
        // "access_token=***&w=1".
        const std::size_t end = out.find('&', start);
        out.replace(start, (end == std::string::npos ? out.size() : end) - start, "***");
        at = start;
    }
    return out;
}

}  // namespace table
