/*
 * Searches and edits the hand's groups in place; lookups scan from left to right, so among
 * duplicate codes the first match is the one removed.
 */
#include "table/model/HandGroups.h"

#include <algorithm>

namespace table {

std::size_t HandGroups::cardCount() const {
    std::size_t n = 0;
    for (const Group& g : groups_)
        n += g.size();
    return n;
}

bool HandGroups::contains(std::string_view code) const {
    for (const Group& g : groups_)
        if (std::find(g.begin(), g.end(), code) != g.end())
            return true;
    return false;
}

bool HandGroups::addCard(std::size_t group, std::string code) {
    if (group >= groups_.size())
        return false;
    groups_[group].push_back(std::move(code));
    return true;
}

bool HandGroups::removeCard(std::string_view code) {
    for (Group& g : groups_) {
        const auto it = std::find(g.begin(), g.end(), code);
        if (it != g.end()) {
            g.erase(it);
            return true;
        }
    }
    return false;
}

bool HandGroups::moveCard(std::size_t fromGroup, std::size_t fromIndex, std::size_t toGroup,
                          std::size_t toIndex) {
    // Both groups and the source index are checked before anything changes; toIndex needs no check
    // because it is clamped below.
    if (fromGroup >= groups_.size() || toGroup >= groups_.size() || fromIndex >= groups_[fromGroup].size())
        return false;
    // Taken out before the erase, which destroys that slot and shifts the later cards down.
    std::string code = std::move(groups_[fromGroup][fromIndex]);
    groups_[fromGroup].erase(groups_[fromGroup].begin() + static_cast<std::ptrdiff_t>(fromIndex));
    Group& target = groups_[toGroup];
    // Measured after the erase, so within one group toIndex counts without the moved card: in A B
    // C, moving index 0 to 2 gives B C A, and so does moving it to 3.
    const std::size_t at = std::min(toIndex, target.size());
    target.insert(target.begin() + static_cast<std::ptrdiff_t>(at), std::move(code));
    return true;
}

void HandGroups::dropEmptyGroups() {
    std::erase_if(groups_, [](const Group& g) { return g.empty(); });
}

}  // namespace table
