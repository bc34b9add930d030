#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// The no-limit bonus at a table without a chaal or pot limit: a button with the games still to
// play and, while a bonus is ready, a glow that pulses without end. Its pulse belongs to the
// button, not to the round, so the end of a round leaves it running.
class NoLimitBonusBtn : public engine::Component {
  public:
    static constexpr const char* kName = "NoLimitBonus";
    static constexpr float kPulseSeconds = 0.5f;

    static std::unique_ptr<NoLimitBonusView> create(engine::Node& layer);
    // A table without a chaal limit or without a pot limit.
    static bool noLimitTable();

    void onMessage(CommonMessage::ClaimNoLimitBonusResponse& response);
    void update(int32_t count, bool bonusReady);
    void press();

    std::function<void()> onClaim;
    std::function<void(int32_t)> showCountLeft;
    std::function<void(const std::string&, int64_t)> showBonus;

  private:
    void build();

    engine::Ref<engine::Node> button_;
    engine::Ref<engine::Image> glow_;
    engine::Ref<engine::Text> text_;
    engine::TweenHandle pulse_;
    int32_t countVal_ = 0;
};

}  // namespace teenpatti
