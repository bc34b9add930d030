#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class TimeTicker;
}

namespace store {

class ContextualDealScript;

// The contextual deal's popup: two downloaded artworks, the chips, the price and the badge. An
// opening or closing interrupted by a pause is finished on return.
class ContextualDealPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ContextualDealPopup";

    struct Parts {
        engine::Ref<engine::Image> chip, buyChip, header, topline;
        engine::Ref<engine::Text> percenttext, totalchipstext, amounttext;
        engine::Ref<engine::Node> tag;
        engine::Ref<shell::TimeTicker> popuptime;
        engine::Ref<engine::Button> buyButton;
    };

    explicit ContextualDealPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    // The parts a template builds; the rummy lobby's popup adds its component to the same.
    static Parts buildParts(engine::Node& root);

    void buybtnClicked();
    // The close code tracking carries: 1 close button, 2 outside, 3 back key, 0 any other.
    static std::string closeCode(CloseType closeType);

    // --- the popup's steps ---
    void setPopupView() override;
    void onAppResume() override;
    void startPopupOpen() override;
    void onOpenComplete() override;
    void onCloseComplete() override;
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }
    bool isOpening() const { return isOpening_; }
    bool isClosingNow() const { return isClosing_; }
    engine::Ref<ContextualDealScript> contextualDealScript;

  protected:
    // Wires the buy button of a built popup to it.
    static void wire(ContextualDealPopup& popup);

  private:
    Parts parts_;
    bool isOpening_ = false;
    bool isClosing_ = false;
};

}  // namespace store
