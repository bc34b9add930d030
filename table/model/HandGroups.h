#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// A player's hand as ordered groups of card codes: groups left to right, cards left to right in
// each group. Every index comes from a gesture or the server, so each one is checked; a move
// that names a place outside the hand changes nothing.
class HandGroups {
  public:
    using Group = std::vector<std::string>;

    HandGroups() = default;
    explicit HandGroups(std::vector<Group> groups) : groups_(std::move(groups)) {}

    const std::vector<Group>& groups() const { return groups_; }
    std::size_t groupCount() const { return groups_.size(); }
    std::size_t cardCount() const;
    bool contains(std::string_view code) const;

    void addGroup(Group group) { groups_.push_back(std::move(group)); }
    // At the end of the group; false when there is no such group.
    bool addCard(std::size_t group, std::string code);
    // The first card with this code; false when the hand has none.
    bool removeCard(std::string_view code);
    // Moves one card; toIndex past the end of the target group appends. Emptied groups stay
    // until dropEmptyGroups, so the indexes of the others do not shift under a gesture.
    bool moveCard(std::size_t fromGroup, std::size_t fromIndex, std::size_t toGroup, std::size_t toIndex);
    void dropEmptyGroups();
    void clear() { groups_.clear(); }

  private:
    std::vector<Group> groups_;
};

}  // namespace table
