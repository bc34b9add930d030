#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/rummy/model/CardGroups.h"

namespace RummyMessage {
class PlayerScore;
}  // namespace RummyMessage
namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class LabelTick;
}  // namespace shell

namespace rummy {

class ResultWindowCard;

// One player's row of the result window: picture, name, result word, points, chips (and on a
// deals table the chip total), and the final hand laid out group by group. The winner's row is
// written in gold.
class ResultWindowRow : public engine::Component {
  public:
    static constexpr float WIDTH = 1160, HEIGHT = 100;
    static constexpr float CARDS_WIDTH = 600;
    static constexpr engine::Color GOLD{1, 0.92156863f, 0.015686275f, 1};

    // A row's node under `parent`: "ProfilePic", "PlayerName", "ResultType", "Score", "Amount",
    // on a deals row "TotalAmount", and "CardsHolder" with its cards "Card0" to "Card13".
    static ResultWindowRow& create(engine::Node& parent, std::string name, bool dealsRow);

    // Fills the row from a player's score. The picture: the player's own for the user, the social
    // one above an id of 1000, else the avatar the record names.
    void init(const RummyMessage::PlayerScore& playerScore, const std::string& jokerCard,
              bool isJokerCardDisplay);
    void addCards(const CardGroups& playerCards, const std::string& jokerCard, bool isJokerCardDisplay);
    void clearCards();

    bool isChangeColor() const { return isChangeColor_; }
    bool isDealsRow() const { return dealsRow_; }
    // The cards shown, in order.
    std::vector<const ResultWindowCard*> shownCards() const;
    // The address of the picture asked for; "" when the placeholder stays.
    const std::string& pictureURL() const { return pictureURL_; }

  private:
    void makeCardPool();
    void loadPicture(const RummyMessage::PlayerScore& playerScore);
    void colourTexts(engine::Color colour);

    bool dealsRow_ = false;
    bool isChangeColor_ = false;
    std::string pictureURL_;
    engine::Ref<engine::Image> profilePic_;
    engine::Ref<engine::Text> playerName_, resultType_, score_, amountText_, totalText_;
    engine::Ref<shell::LabelTick> amount_, totalAmount_;
    engine::Ref<engine::Node> cardsHolder_;
    std::vector<engine::Ref<ResultWindowCard>> cardsList_;
};

}  // namespace rummy
