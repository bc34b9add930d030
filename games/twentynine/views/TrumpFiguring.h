#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace twentynine {

// The symbols a seat cycles through while its player chooses the trump (or, as a question mark,
// while the player bids). Each time it shows it starts from the first symbol and steps one
// symbol per delay; at step 3 it ends: a question mark hides itself, the trump animation shows
// its last two symbols. A row with fewer symbols than a step names shows nothing for that step.
class TrumpFiguring : public engine::Component {
  public:
    static constexpr int kEndStep = 3;
    static constexpr const char* kStartTrigger = "Start";

    // The symbol nodes, each with an animator; not owned.
    void setSymbols(std::vector<engine::Node*> symbols) { symbols_ = std::move(symbols); }
    void setQuestionMark(bool on) { isQuestAnim_ = on; }
    void setDelay(float seconds) { delay_ = seconds; }

    // Runs from the current step, as each showing does.
    void InitFiguringAnim();
    void DisableFiguringAnim();

    bool running() const { return startAnim_; }
    int counter() const { return counter_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

  private:
    void showSymbol(int index);

    std::vector<engine::Node*> symbols_;
    bool startAnim_ = false;
    bool isQuestAnim_ = false;
    float delay_ = 0.3f;
    float timer_ = 0;
    int counter_ = 0;
};

}  // namespace twentynine
