#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace store {

// The lobbies' buy button at the bottom edge: "Buy Chips" (or "Buy Coins" on the main lobby)
// with the current game's chip, and a sale mark when the server runs a sale; a tap opens the
// store.
class BuyNowChipsScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "BuyNowChipsScript";
    // The sale mark waits this long after the button first shows.
    static constexpr float kSaleDelaySeconds = 1.0f;

    struct Parts {
        engine::Ref<engine::Image> chips;
        engine::Ref<engine::Image> gameChipImg;
        engine::Ref<engine::Text> buyBtnText;
        engine::Ref<engine::Node> saleAnimObj;
    };

    static void build(engine::Node& root);
    explicit BuyNowChipsScript(Parts parts) : parts_(std::move(parts)) {}

    void start() override;
    void onButtonClick();
    void setGameChipImg();
    bool saleShown() const;

  private:
    void showSale();

    Parts parts_;
};

}  // namespace store
