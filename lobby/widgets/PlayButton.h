#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "lobby/model/StakeArrows.h"
#include "lobby/widgets/PlayButtonData.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace lobby {

class MegaBonusTag;
class PlayButtonBottomTag;

// One large button of the play strip: its sprite and label, its tags, the download marker of a
// game's assets and, for lobbies with several stakes, the stake bar whose arrows walk through
// the stakes of the chosen table size. The stake last chosen is kept per button name.
class PlayButton : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "PlayButton";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Lobby/PlayButton";
    static constexpr const char* kLastPlayedAnte = "lastPlayedAnte";
    static constexpr const char* kNumberOfPlayers = "numberOfPlayers";
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 380;
    static constexpr float kShineWidth = 90;
    static constexpr float kGlowSeconds = 0.5f;
    static constexpr float kNameDelay = 0.5f;

    struct Parts {
        engine::Ref<engine::Image> buttonBG, newTag, superBonusTag, stakeChipIcon, leftArrowGlow,
            rightArrowGlow, raiseArrow, downloadImg;
        engine::Ref<engine::Text> playNowText, bonusText, stakeValue, gamesText;
        engine::Ref<engine::Node> stakeBar, stakeBarBtns, jackpotAnim, bottomTag, megaBonusTag, shine,
            playXGames, guaranteedBonus;
        engine::Ref<engine::Button> button, leftArrow, rightArrow;
        engine::Ref<PlayButtonBottomTag> bottomTagScript;
        engine::Ref<MegaBonusTag> megaBonusTagScript;
    };

    explicit PlayButton(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setButton(const PlayButtonData& data);
    void setStakesList(std::vector<StakeTemplate> stakes, int32_t defaultStake);
    void updateMinBuyIn(int32_t chipStack);
    void checkArrows();
    bool canPlayNextStakeTable() const;
    // Whether the glow started (it does only while the arrow leads to an affordable stake).
    bool startGlow(bool isRightGlow);
    void killGlow(bool isRightGlow);
    void setDownloadStatus(int category);
    void ShowMegaBonusTag(bool show);

    void onButtonClick();
    void leftArrowClicked();
    void rightArrowClicked();

    const PlayButtonData& getButtonData() const { return buttonData_; }
    const std::string& buttonName() const { return buttonData_.buttonName; }
    float width() const;
    const Parts& parts() const { return parts_; }
    bool glowing(bool isRightGlow) const { return (isRightGlow ? rightGlow_ : leftGlow_).isActive(); }
    // The ante last chosen on this button (0 when none).
    int32_t lastAnte() const;

    // The label shown for a button name: the part after a colon, nothing on the lobby scenes.
    static std::string labelFor(const std::string& buttonName, int sceneIndex);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void arrowStep(bool up);
    static int64_t chips();
    std::string anteKey() const { return buttonData_.buttonName + kLastPlayedAnte; }
    void applyNoLimitLook();

    Parts parts_;
    PlayButtonData buttonData_;
    StakeArrows arrows_;
    engine::TweenHandle leftGlow_, rightGlow_;
    uint64_t nameCall_ = 0;
};

}  // namespace lobby
