#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace poker {

// The auto-refill switch of the table header's introduction: a check mark that shows the stored
// setting and a tooltip that explains it. Once the introduction ends the switch slides out to
// the right and stays hidden; the setting lives on in the settings popup.
class AutoRefillButton : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "AutoRefillButton";
    static constexpr const char* kNodeName = "AutoRefillButton";
    static constexpr const char* kToolTipName = "AutoRefillToolTip";
    static constexpr float kSlideDistance = 650;
    static constexpr float kSlideSeconds = 1.25f;

    // What a press asks of the table.
    struct Ports {
        std::function<void()> checkBoxClicked, closeClicked;
    };
    struct Parts {
        engine::Ref<engine::Node> autoRefillCheck, autoRefillToolTip;
        engine::Ref<engine::Button> button;
    };
    AutoRefillButton(Parts parts, Ports ports) : parts_(std::move(parts)), ports_(std::move(ports)) {}
    // The template under parent: the switch with its check mark, and its tooltip as a child
    // until the table moves it to a layer of its own.
    static AutoRefillButton& create(engine::Node& parent, Ports ports);
    // The last switch that was enabled.
    static AutoRefillButton* instance() { return instance_.get(); }

    void setButtonState();
    void checkBoxClick();
    void closeClick();
    // Flips the check mark; true when it now shows.
    bool toggle();
    void setChecked(bool on);
    bool isAutoRefillOn() const { return isAutoRefillOn_; }
    // The slide out of the header: no more presses, the tooltip goes at the start and the switch
    // at the end.
    void hideAutoRefillAnim();
    // Back from the background: shown exactly while the introduction is due.
    void OnAppResume();

    engine::Node* toolTip() const { return parts_.autoRefillToolTip.get(); }
    const Parts& parts() const { return parts_; }

  protected:
    void onEnable() override;

  private:
    Parts parts_;
    Ports ports_;
    bool isAutoRefillOn_ = true;
    static inline engine::Ref<AutoRefillButton> instance_;
};

}  // namespace poker
