#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

// The deals table's leave guard while a tournament runs: yes leaves (for the lobby or for another
// table, as the alert type says), no stays.
class DealsRummyExitAlertPopup : public shell::BasePopup {
  public:
    static constexpr const char* kNodeName = "DealsRummyExitAlertPopup";

    explicit DealsRummyExitAlertPopup(engine::Ref<engine::Text> message) : message_(message) {}
    static DealsRummyExitAlertPopup& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static DealsRummyExitAlertPopup& on(engine::Node& popupLayer);

    // The question for the alert type: 2 leaves for the lobby, any other for a new table.
    static std::string message(int alertType);
    void setAlertType(int alertType);
    int alertType() const { return alertType_; }

    // The yes, with the alert type.
    std::function<void(int)> onYes;
    void onYesClick();
    void onNoClick();

  private:
    engine::Ref<engine::Text> message_;
    int alertType_ = 0;
};

}  // namespace rummy
