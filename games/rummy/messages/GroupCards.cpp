/*
 * Translates a hand's groups to and from a message field in which each level is optional. Writing
 * fills each level, so an empty hand goes out as a present, empty list; reading strips the
 * optional layers again.
 */
#include "games/rummy/messages/GroupCards.h"

namespace rummy {

GroupCards::Wire GroupCards::toWire(const CardGroups& groups) {
    Wire wire;
    auto& out = wire.emplace();
    out.reserve(groups.size());
    for (const auto& group : groups) {
        auto& codes = out.emplace_back().emplace();
        codes.reserve(group.size());
        for (const auto& code : group)
            codes.emplace_back(code);
    }
    return wire;
}

CardGroups GroupCards::fromWire(const Wire& wire) {
    CardGroups groups;
    if (!wire)
        return groups;
    for (const auto& group : *wire) {
        if (!group)
            continue;
        // A present group with only absent codes still becomes an empty group.
        auto& codes = groups.emplace_back();
        for (const auto& code : *group)
            if (code)
                codes.push_back(*code);
    }
    return groups;
}

}  // namespace rummy
