#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace twentynine {

// Shows the two teams of the table in turn: the two seats of a team swell and settle, then the
// names of its players do the same. Chairs 0 and 2 are team A, chairs 1 and 3 team B. The step
// counter only grows, so once team A has been shown every later run shows team B only. Only a
// developer key starts it.
class TeamHighlight : public engine::Component {
  public:
    static constexpr float kScale = 2;
    static constexpr float kSeatSeconds = 0.8f;
    static constexpr float kTextSeconds = 1.2f;

    // The four seats in chair order and the name texts of each team; not owned.
    void setSeats(std::array<engine::Node*, 4> seats) { seats_ = seats; }
    void setTeamTexts(std::array<engine::Node*, 2> teamA, std::array<engine::Node*, 2> teamB) {
        teamA_ = teamA;
        teamB_ = teamB;
    }
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    void HighlightTeams();

    int counter() const { return highLightCounter_; }

  private:
    void highlightTexts();
    void swell(engine::Node& node, float seconds, std::function<void()> done);

    std::array<engine::Node*, 4> seats_{};
    std::array<engine::Node*, 2> teamA_{};
    std::array<engine::Node*, 2> teamB_{};
    std::function<void(const std::string&)> log_;
    int highLightCounter_ = 0;
};

}  // namespace twentynine
