/*
 * Turns the optional server list into plain vectors: present() drops the gaps, and the list form
 * of from() converts what remains one by one.
 */
#include "lobby/widgets/TemplateStakes.h"

namespace lobby {

StakeTemplate TemplateStakes::from(const CommonMessage::TemplateDetailResponse& t) {
    StakeTemplate s;
    s.templateID = t.templateID;
    s.ante = t.ante;
    s.minBuyin = t.minBuyin;
    s.maxBuyin = t.maxBuyin;
    s.maxPlayer = t.maxPlayer;
    s.fixedLimit = t.fixedLimit;
    return s;
}

std::vector<StakeTemplate> TemplateStakes::from(const List& list) {
    std::vector<StakeTemplate> stakes;
    for (const auto& t : present(list))
        stakes.push_back(from(t));
    return stakes;
}

// Gaps close up, so positions may shift: {A, none, B} gives {A, B}. A missing list gives an empty
// vector.
std::vector<CommonMessage::TemplateDetailResponse> TemplateStakes::present(const List& list) {
    std::vector<CommonMessage::TemplateDetailResponse> out;
    if (list)
        for (const auto& t : *list)
            if (t)
                out.push_back(*t);
    return out;
}

}  // namespace lobby
