#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace shell {
class LabelTick;
}  // namespace shell

namespace table {

using shell::LabelTick;
class TurnTimer;

// One chair at the table as every game shows it: the player's picture, name and balance, the
// turn ring and the chat bubble. Games derive their seat views from it and add their own marks.
class SeatView : public engine::Component {
  public:
    static constexpr float kChatSeconds = 3;
    // How long a chat bubble stays; a game may keep it longer.
    float chatSeconds = kChatSeconds;

    // The seat's node under parent with "Picture", "Name", "Balance", "TurnTimer" and "ChatBubble".
    template <class View = SeatView>
    static View& create(engine::Node& parent, std::string name, int32_t chair) {
        engine::Node& n = parent.addChild(std::move(name));
        View& view = n.addComponent<View>();
        view.build(chair);
        return view;
    }

    int32_t chair() const { return chair_; }
    int32_t seatId() const { return seatId_; }
    int64_t playerId() const { return playerId_; }
    bool occupied() const { return playerId_ != 0; }

    virtual void setPlayer(int32_t seatId, int64_t playerId, const std::string& name, int64_t balance);
    virtual void clearSeat();
    void setPicture(const engine::Sprite& picture);
    // The common bundle's default player picture; a plain neutral square while it is missing.
    void showDefaultPicture();
    static constexpr const char* kDefaultPicture = "DefaultPlayerPic";
    // Shows the bubble for a few seconds; a newer line replaces it.
    virtual void showChatText(const std::string& text);
    void startTurn(float timeLeft, float totalTime, bool isMainPlayer);
    void stopTurn();

    TurnTimer* turnTimer() const { return ring_; }
    LabelTick* balance() const { return balance_; }
    engine::Text* nameText() const { return name_; }
    engine::Text* chatText() const { return chat_; }
    engine::Image* picture() const { return picture_; }

  protected:
    void build(int32_t chair);

  private:
    int32_t chair_ = 0;
    int32_t seatId_ = -1;
    int64_t playerId_ = 0;
    engine::Image* picture_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Text* chat_ = nullptr;
    LabelTick* balance_ = nullptr;
    TurnTimer* ring_ = nullptr;
};

}  // namespace table
