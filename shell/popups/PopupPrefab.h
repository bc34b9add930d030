#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SequenceHandle.h"
#include "shell/util/CommonData.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace shell {

// The frame every popup's content is wrapped in: the full-screen dimmer, the body with its
// background and tile, the header and the close button, and the open and close animations.
// Its tweens run in their own group, so that a table stopping its own animations never strands a
// popup half open or half closed; an animation stopped from outside jumps to its end.

class PopupPrefab : public engine::Component {
  public:
    enum class CloseButtonPlace : int32_t { LEFT = 0, RIGHT = 1 };
    enum class PopupPlace : int32_t {
        CENTER = 0,
        LEFT = 1,
        RIGHT = 2,
        TOP = 3,
        BOTTOM = 4,
        BOTTOM_LEFT = 5,
        TOP_LEFT = 6,
        TOP_RIGHT = 7,
        BOTTOM_RIGHT = 8,
    };

    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/PopupPrefab";
    static constexpr const char* kTweenGroup = "Popups";
    static constexpr float kGreyAlpha = 0.83f;
    static constexpr float kTileWidth = 241;
    static constexpr float kTileHeight = 246;

    struct Parts {
        engine::Ref<engine::CanvasGroup> fullPopup;
        engine::Ref<engine::Image> popupBG, greyBG, popupHeader, tile;
        engine::Ref<engine::Node> popupView;
        engine::Ref<engine::Text> headerText, headerTextBold;
        engine::Ref<engine::Button> closeButton;
    };

    explicit PopupPrefab(Parts parts) : parts_(std::move(parts)) {}

    // The template's builder: the frame's nodes and this component on the root.
    static void build(engine::Node& root);

    int32_t closeButtonDelta = 26;

    void setCloseListeners(CommonData::GenericCallback outsideClickCallback,
                           CommonData::GenericCallback closeButtonCallback,
                           CommonData::GenericCallback animateOpenCallback,
                           CommonData::GenericCallback animateCloseCallback);
    // Puts a content node into the body, under the header and the close button.
    void setPopupChild(engine::Node& child);
    // Puts a content node into the body over the header and the frame's close button.
    void setPopupChildAboveHeader(engine::Node& child);
    void setPopupFullSize();
    engine::Image* getBG() const { return parts_.popupBG.get(); }
    engine::Node* popupView() const { return parts_.popupView.get(); }
    engine::Node* closeButtonNode() const;
    engine::Node* greyBGNode() const;
    engine::Node* headerNode() const;
    engine::CanvasGroup* fullPopup() const { return parts_.fullPopup.get(); }
    engine::Vec2 basePosition() const { return basePosition_; }
    // The tile's texture rectangle: it repeats every 241 x 246 units.
    engine::Vec2 tileRepeat() const { return tileRepeat_; }

    // --- settings ---
    void showPopupBG(bool on);
    void headerText(const std::string& text);
    void boldHeader(bool on);
    void headerFontSize(int32_t size);
    void showGreyBG(bool on);
    void setGreyBGAlpha(float alpha);
    void greyBGSize(engine::Vec2 size);
    void showHeader(bool on);
    void greyBGClickClose(bool on);
    void closeBtnPlace(CloseButtonPlace place);
    void popupSize(engine::Vec2 size);
    void headerHeight(int32_t height);
    void showCloseButton(bool on);
    void popupPlace(PopupPlace place);
    void paddingLeft(int32_t v) { paddingLeft_ = v; }
    void paddingRight(int32_t v) { paddingRight_ = v; }
    void paddingTop(int32_t v) { paddingTop_ = v; }
    void paddingBottom(int32_t v) { paddingBottom_ = v; }

    // --- animations; each ends with the open or close callback ---
    void bubbleOpen();
    void openFromPoint(float x, float y, float w, float h, float duration);
    void fadeClose();
    void closeToPoint(float x, float y, float w, float h, float duration);
    void hideWithoutAnim();
    // The body at rest: base position, scale 1, alpha 1; a running animation is dropped.
    void showAtRest();
    bool isAnimating() const { return activeAnimation_ != 0; }
    // Drops a running animation without its callback.
    void stopAnimation();

    // --- handlers of the frame's own widgets ---
    void clickedCloseButton();
    void clickedOutside();

  private:
    void placeCloseButton();
    engine::Vec2 bodySize() const;
    // Runs the sequence; its end (or a kill from outside) applies endState and then done.
    void run(engine::SequenceHandle sequence, std::function<void()> endState,
             const CommonData::GenericCallback& done);

    Parts parts_;
    CloseButtonPlace closeBtnPlace_ = CloseButtonPlace::RIGHT;
    PopupPlace popupPlace_ = PopupPlace::CENTER;
    bool greyBGClickClose_ = true;
    bool showGreyBG_ = true;
    int32_t paddingLeft_ = 0, paddingRight_ = 0, paddingTop_ = 0, paddingBottom_ = 0;
    engine::Vec2 basePosition_;
    engine::Vec2 tileRepeat_;
    CommonData::GenericCallback outsideClickCallback_, closeButtonCallback_, animateOpenCallback_,
        animateCloseCallback_;
    engine::SequenceHandle animation_;
    uint64_t activeAnimation_ = 0;
    uint64_t lastAnimation_ = 0;
};

}  // namespace shell
