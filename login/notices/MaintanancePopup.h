/*
 * Declares the maintenance popup, which is also the listener of its own countdown. Since the
 * ticker is given a plain pointer to it, the two are built on the same node tree.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Object.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class DownTimePage;
}
namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace login {

// The maintenance notice: how long the service stays down, counting down. Its button quits.
class MaintanancePopup : public shell::BasePopup, public shell::TimeTicker::MyTimerCallback {
  public:
    static constexpr const char* CLASSNAME = "MaintanancePopup";
    static constexpr const char* kTemplatePath = "Prefabs/Common/MaintenancePopup";

    // build fills these in declaration order through an aggregate, so reordering the fields means
    // changing that call too.
    struct Parts {
        engine::Ref<shell::TimeTicker> duration;
        engine::Ref<engine::Button> okayBtn;
    };

    explicit MaintanancePopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setMaintananceData(const CommonMessage::DownTimePage* page);
    void OkayBtnClicked();
    // The countdown reaching its end changes nothing: the notice stays up, and the player still
    // leaves through the button.
    void timerEnded() override {}

    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    int64_t startTime_ = 0;
};

}  // namespace login
