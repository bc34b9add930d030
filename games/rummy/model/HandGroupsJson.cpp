/*
 * Stores a hand's groups as JSON text and reads them back strictly. Groups and cards keep their
 * order in both directions.
 */
#include "games/rummy/model/HandGroupsJson.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace rummy {

std::string HandGroupsJson::write(const CardGroups& groups) {
    boost::json::array out;
    out.reserve(groups.size());
    for (const auto& group : groups) {
        boost::json::array codes;
        codes.reserve(group.size());
        for (const auto& code : group)
            codes.emplace_back(code);
        out.emplace_back(std::move(codes));
    }
    return boost::json::serialize(out);
}

std::optional<CardGroups> HandGroupsJson::read(std::string_view text) {
    boost::json::error_code error;
    const boost::json::value value = boost::json::parse(text, error);
    // Covers text that does not parse as well as valid JSON of another kind. An empty array passes
    // and gives a hand without groups, which differs from none.
    if (error || !value.is_array())
        return std::nullopt;
    CardGroups groups;
    for (const auto& group : value.get_array()) {
        if (!group.is_array())
            return std::nullopt;
        auto& codes = groups.emplace_back();
        for (const auto& code : group.get_array()) {
            // One wrong element rejects the whole text: [["1s",2]] gives none rather than a hand
            // with the one readable card.
            if (!code.is_string())
                return std::nullopt;
            codes.emplace_back(code.get_string());
        }
    }
    return groups;
}

}  // namespace rummy
