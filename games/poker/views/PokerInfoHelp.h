#pragma once

#include <array>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Node;
class ScrollList;
class Text;
}  // namespace engine

namespace poker {

// The poker help from the help bundle: a scrolling page of the rules with the current table's
// buy-in range and blinds.
class PokerInfoHelp : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "PokerInfoHelp";
    static constexpr const char* kTemplatePath = "PokerInfoPopup";
    // The rows of the table's figures, in the order the texts are filled.
    enum Figure { kMaxBuyIn, kMinBuyIn, kSmallBlind, kBigBlind, kFigures };

    struct Parts {
        engine::Ref<engine::ScrollList> scrollRect;
        engine::Ref<engine::Image> displayImg, chipImg;
        std::array<engine::Ref<engine::Text>, kFigures> displayText;
    };
    explicit PokerInfoHelp(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // Opening or closing, so a pause in between hides the popup at once.
    bool isAnimating() const { return isAnimating_; }
    const Parts& parts() const { return parts_; }

    void startPopupOpen() override;
    void onOpenComplete() override;
    void onCloseComplete() override;
    void popupClosed(CloseType closeType) override;
    void onAppResume() override;

  private:
    Parts parts_;
    bool isAnimating_ = false;
};

}  // namespace poker
