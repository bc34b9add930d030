#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SequenceHandle.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class LabelTick;
}

namespace lobby {

// The profile bar of every lobby (top left): the player's name and picture, the balance, the way
// back to the main lobby and the buy button. The main lobby shows the account's coins; a game
// lobby its chips (and the teen patti lobby the hammers), or the coins until that lobby's
// conversion notice has turned them into chips.
class LobbyPlayerProfile : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "LobbyPlayerProfile";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Lobby/LobbyPlayerProfile";
    static constexpr const char* kTag = "LobbyPlayerProfile";
    static constexpr engine::Vec2 kSize{560, 110};
    // Where the coin group flies to on popup layer 2 during the conversion notice.
    static constexpr engine::Vec2 kTokenTarget{-250, -80};

    struct Parts {
        engine::Ref<engine::Text> playerName;
        engine::Ref<engine::Image> playerImage;
        engine::Ref<engine::Node> tokens;
        engine::Ref<shell::LabelTick> tokenCount;
        engine::Ref<engine::Node> hammers;
        engine::Ref<shell::LabelTick> hammerCount;
        engine::Ref<engine::Node> chips;
        engine::Ref<engine::Image> chipImage;
        engine::Ref<shell::LabelTick> chipCount;
        engine::Ref<engine::Button> backToLobby;
        engine::Ref<engine::Node> backToLobbyTooltip;
        engine::Ref<engine::Button> buyButton;
    };

    explicit LobbyPlayerProfile(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    static LobbyPlayerProfile* instance() { return instance_.get(); }

    // Lays the bar out for this scene and sets the figures at once.
    void updateChips(bool onPurchase);
    // Counts the figures up to the new balance.
    void updateChipsBonus();
    void QZtoXJupgrade();
    void showBackToLobbyTooltip();
    void setAvatar(const std::string& avatarImg, const std::string& avatarName);
    void backToLobbyClicked();
    // The buy button: the store, opened through the scene controller's store path.
    void buyChipsClicked();

    // --- the conversion notice's pieces ---
    void animateToken();
    void animateChip();
    void resetChipsPosition(bool showTooltip);
    engine::Node* getChipIcon() const;
    void killConversionAnimation();
    engine::Vec2 getChipPosition() const;
    engine::Node* getToken() const;
    void enableTokensView();
    // Puts the bar back on the layer of its own lobby once the notice no longer lifts it.
    void returnToOwnLayer();

    const Parts& parts() const { return parts_; }

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    static int scene();
    void moveToPopupLayer2();
    // Where the chip group stands in this scene's bar.
    engine::Vec3 chipRow(int scene) const;

    static inline engine::Ref<LobbyPlayerProfile> instance_;
    Parts parts_;
    int64_t oldChipsAmt_ = 0;
    int64_t oldHammerCount_ = 0;
    engine::Vec3 chipPosition_{};
    engine::Vec3 tokenPosition_{};
    // The lobby layer the bar came from while it stands on the popup canvas: that canvas outlives
    // the lobby, so the bar has to be brought back to leave with its scene.
    engine::Ref<engine::Node> ownLayer_;
    engine::SequenceHandle tokenAnimSequence_;
    engine::TweenHandle tokenJumpTween_;
    engine::TweenHandle chipJumpTween_;
};

}  // namespace lobby
