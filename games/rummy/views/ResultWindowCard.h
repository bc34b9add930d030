#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rummy {

// One small face-up card in a result row: the number in the suit's colour and the suit's symbol,
// "JOKER" for a printed joker, and the joker mark on the game's wild cards.
class ResultWindowCard : public engine::Component {
  public:
    static constexpr float WIDTH = 60, HEIGHT = 84;

    // The card's node under `parent`: "Value", "Suit", "JokerText" and "JokerCap".
    static ResultWindowCard& create(engine::Node& parent, std::string name);

    // Shows a card code; the mark only when isJokerCapDisplay and the card is wild.
    void init(std::string_view cardValue, std::string_view jokerCard, bool isJokerCapDisplay);

    const std::string& code() const { return code_; }
    // The number part of the wild joker worked out by the last init.
    const std::string& jokerCardStr() const { return jokerCardStr_; }
    // The code a shown card node carries, for the automation hook.
    static std::optional<std::string> codeOn(const engine::Node& node);

  private:
    std::string code_, jokerCardStr_;
    engine::Ref<engine::Text> valueText_, suitText_;
    engine::Ref<engine::Node> jokerText_, jokerCap_;
};

}  // namespace rummy
