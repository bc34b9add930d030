#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

class TeenpattiHammer;

// The side show on the table: five frames fly from the asker's seat to the opponent's while the
// seats flash and a caption follows; the opponent gets a popup to accept or refuse with a time
// bar, the asker a waiting bar; the answer leaves a stamp beside the opponent's seat. The server
// decides the outcome and closes the popup; this only draws what it says.
class SideShowScript : public engine::Component {
  public:
    static constexpr const char* kName = "SideShow";
    static constexpr int kFrames = 5;
    static constexpr engine::Vec2 kFrameSize{117.6f, 146.85f};

    // Builds the side show on the layer; the returned object is what the table controller drives.
    static std::unique_ptr<SideShowView> create(engine::Node& layer);

    void requestAnimation(PlayerView* from, PlayerView* to, bool isForce);
    void showWaitingBar();
    void showRequestPopup(const std::string& askerName, int64_t receivedTimeDiffMs);
    void answer(bool accepted);
    void killAnimation();
    void showStamp(bool accepted, PlayerView* opponent);
    void hideStamps();
    void resume(int64_t pauseMs);
    TeenpattiHammer* hammer() const { return hammer_.get(); }

    // Whole seconds to answer; 10 until the server says.
    int32_t answerSeconds = 10;
    std::function<void(bool)> onAnswer;

  private:
    void build();
    void flash(bool asker);
    void captionAnimation(bool isForce);
    void fillBar(engine::Node& line, engine::TweenHandle& tween, float from, float seconds);

    std::array<engine::Ref<engine::Node>, kFrames> frames_;
    engine::Ref<engine::Node> highlight_;
    engine::Ref<engine::Node> caption_;
    engine::Ref<engine::Node> forceCaption_;
    engine::Ref<engine::Node> accepted_;
    engine::Ref<engine::Node> rejected_;
    engine::Ref<engine::Node> popup_;
    engine::Ref<engine::Text> question_;
    engine::Ref<engine::Node> popupLine_;
    engine::Ref<engine::Node> display_;
    engine::Ref<TeenpattiHammer> hammer_;
    engine::Ref<engine::Node> displayLine_;

    engine::SequenceHandle moves_;
    engine::SequenceHandle scales_;
    engine::TweenHandle popupTimer_;
    engine::TweenHandle displayTimer_;
    // Seconds of the answer time already gone when each bar's tween started.
    float popupStart_ = 0;
    float displayStart_ = 0;
    engine::Vec3 askerAt_{};
    engine::Vec3 opponentAt_{};
    int32_t askerChair_ = 0;
    int32_t opponentChair_ = 0;
    float flight_ = 0;
};

}  // namespace teenpatti
