#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace shell {
class LabelTick;
}  // namespace shell

namespace table {

using shell::LabelTick;

// The pot in the middle of a teen patti or twenty-nine table: its counting label and its chip
// pile. The amount the game keeps (setPotAmount) is apart from what the label shows.
class TablePot : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "tablepotscript";
    // Amounts above this show in the short form.
    static constexpr int64_t kShortFormAbove = 9999;

    // The pot's node under parent, hidden, with "PotChips" (the pile) and "PotText" (the label).
    static TablePot& create(engine::Node& parent, std::string name);

    // 0 does nothing; otherwise the pot shows and its label counts (or jumps) to the amount.
    void addBetToPot(int64_t amount, bool animate);
    void showPot(bool visible);
    void setPotAmount(int64_t amount) { newValue_ = amount; }
    int64_t getPotAmount() const { return newValue_; }

    LabelTick* label() const { return tablepottext_; }
    engine::Animator* potChips() const { return potChips_; }

  protected:
    // The pile's picture, over the plain colour a game gives it for scenes without the bundle.
    void start() override;

  private:
    engine::Animator* potChips_ = nullptr;
    LabelTick* tablepottext_ = nullptr;
    int64_t newValue_ = 0;
};

}  // namespace table
