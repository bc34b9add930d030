#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace table {
class CardView;
}

namespace poker {

// A developer's row of five board cards, thrown from one point to their places by keys: A
// throws the list, B adds "13s" and throws, C adds "12h" and throws, D raises every card to
// full size above its place. Only the developer scene has it.
class TableCardsThrow : public engine::Component {
  public:
    static constexpr std::size_t kCards = 5;
    static constexpr float kCardScale = 0.705f;
    static constexpr float kThrowSeconds = 0.5f;
    static constexpr float kRaiseSeconds = 0.5f;
    static constexpr float kRaise = 40;
    static constexpr engine::Vec2 kOrigin{454, -200};

    // "TableCardsThrow" under parent with "Card0" to "Card4", all hidden.
    static TableCardsThrow& create(engine::Node& parent);
    static engine::Vec2 targetPos(std::size_t index);

    // The cards of the list not thrown yet go to their places, flying and turning over, or
    // lying open at once.
    void throwCards(bool animate);
    void addAndThrow(const std::string& code);
    void raiseAll();
    void reset();

    std::size_t thrownCount() const { return currcount_; }
    table::CardView* card(std::size_t index) const;
    std::vector<std::string> Dummylist;

  protected:
    void update(float dt) override;

  private:
    std::array<table::CardView*, kCards> cards_{};
    std::size_t currcount_ = 0;
};

}  // namespace poker
