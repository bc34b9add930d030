/*
 * Declares the tile component, which draws a single day and leaves the choice of day to its
 * caller. The widgets arrive ready made through Parts, and setData fills the private state that
 * the animation calls and the bonus getters use afterwards.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "messages/common/CommonMessage/ReturningBonusInfo.h"

namespace engine {
class Animator;
class Image;
class Node;
class Text;
}  // namespace engine

namespace store {

// One day of the returning-bonus calendar: collected (overlay, tick), today (glowing, "Today"),
// tomorrow ("Tomorrow", dimmed tag) or coming; the last day is a gift box.
class ReturningBonusDayItem : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "ReturningBonusDayItem";
    // One stack for each day number from 1 to 7; setData picks the stack by dayCounter.
    static constexpr std::size_t kChipStacks = 7;

    // References to the child widgets. The code tests each for null before use, so a piece may be
    // absent.
    struct Parts {
        std::vector<engine::Ref<engine::Node>> chipStacks;
        engine::Ref<engine::Node> backGround, bgWithOutChipBg, pastOverlay, futureOverlay, dayTypeDullBg,
            collectedTickMark, dayTypeBg;
        engine::Ref<engine::Text> pastDayCount, futureDayCount, pastChipsAmt, futureChipAmt, dayTypeText,
            giftChips;
        engine::Ref<engine::Node> dancingBoxGroup, breakBoxGroup, giftAmtGroup;
        engine::Ref<engine::Image> dancingBox, breakingBoxTopPart, breakingBoxBottomPart, dayItemGlowImg,
            rayeffect;
        engine::Ref<engine::Animator> starAnimation;
    };

    explicit ReturningBonusDayItem(Parts parts) : parts_(std::move(parts)) {}
    // Builds a tile under the parent.
    static ReturningBonusDayItem& build(engine::Node& parent, const std::string& name, engine::Vec2 at);

    // isLastDay: the day is the calendar's last (the gift box).
    void setData(bool isFinished, bool isToday, bool isTomorrow, const CommonMessage::ReturningBonusInfo& rbi,
                 bool isLastDay);
    void playBoxDanceAnim();
    void stopBoxDanceAnim();
    void playParticleAnim();
    void playBoxBreakAnim();
    void playDayGlowAnim(bool isPlay);
    void addFinishedState(bool isFinished);
    void setDayTagHilight(bool isHilight);
    void removeFutureState();
    // Gives 0 until setData has stored a bonus, as does the hammer getter.
    int64_t getBonusChips() const { return info_ ? info_->bonusChips : 0; }
    int32_t getBonusHammers() const { return info_ ? info_->bonusHammers : 0; }

    const Parts& parts() const { return parts_; }
    bool glowing() const { return glowing_; }
    bool dancing() const { return dancing_; }

  private:
    void killTweens();

    Parts parts_;
    std::optional<CommonMessage::ReturningBonusInfo> info_;
    bool isLastDay_ = false;
    // Records what playDayGlowAnim was last asked for; setData clears it before deciding anew.
    bool glowing_ = false;
    // Stays true until stopBoxDanceAnim or setData clears it, whatever the wiggle itself is doing.
    bool dancing_ = false;
    // Resting height of the box, valid once playBoxDanceAnim has saved it.
    float dancingBoxYPos_ = 0;
};

}  // namespace store
