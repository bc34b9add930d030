#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace rummy {

class QZtoXJNuj;

// The more-games hint's message, grown out of its home button; it closes by itself after 10 s.
// Every way of closing is tracked with how long it was up; when it has closed the hint goes too.
class QZtoXJNujPopup : public shell::BasePopup {
  public:
    static constexpr const char* kNodeName = "QZtoXJNujPopup";
    static constexpr float kAutoClose = 10;

    // Builds the message and its buttons under root.
    static QZtoXJNujPopup& build(engine::Node& root, QZtoXJNuj& hint);

    void onOkClicked();
    void onCancelClicked();
    void popupClosed(CloseType closeType) override;
    void onCloseComplete() override;

  protected:
    void onEnable() override;

  private:
    void trackClosed(const char* how);

    engine::Ref<QZtoXJNuj> qZtoXJNuj_;
    int64_t secondsofdisplay_ = 0;
};

}  // namespace rummy
