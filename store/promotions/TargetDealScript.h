#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "shell/media/TimeTicker.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace store {

class TargetDealPopupScript;

// The lobby's target-deal button with its countdown; it fills and opens the deal's popup and
// hides itself when the deal ends.
class TargetDealScript : public engine::Component, public shell::TimeTicker::MyTimerCallback {
  public:
    static constexpr const char* CLASSNAME = "TargetDealScript";

    struct Parts {
        engine::Ref<shell::TimeTicker> buttontime;
        engine::Ref<engine::Node> dealBtn;
        engine::Ref<engine::Image> chip;  // the button's mark of the deal's chips
    };

    explicit TargetDealScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::TargetDealConfigResponse& dealContextmsg);
    void openAnimation();
    void dealButtonClick();
    void buyButtonClick();
    void onAppResume(int64_t pauseTime);
    void onDealEnded();
    void timerEnded() override { onDealEnded(); }

    bool popupOpen() const;
    const Parts& parts() const { return parts_; }
    engine::Ref<TargetDealPopupScript> popupScript;

  protected:
    void awake() override { onDealEnded(); }

  private:
    void track(const std::string& name) const;

    Parts parts_;
    std::optional<CommonMessage::TargetDealConfigResponse> dealContextmsg_;
};

}  // namespace store
