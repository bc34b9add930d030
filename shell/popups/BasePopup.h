#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "shell/popups/PopupPrefab.h"
#include "shell/util/CommonData.h"
#include "shell/util/StackedPopup.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace shell {

// Base of every dialog. The content a template builds under the popup is wrapped at its first
// activation in the shared frame; each popup type has one instance, moved between hidden
// (inactive) and shown. A shown popup the back key may close sits in the open-popup stack until
// its close animation ends.
class BasePopup : public StackedPopup {
  public:
    enum class CloseType : int32_t {
        CloseButton = 0,
        OutsidePress = 1,
        BackKey = 2,
        Timeout = 3,
        External = 4
    };

    // At or below this an auto-close time means none.
    static constexpr float kNoAutoClose = 0.1f;

    // --- the virtual steps ---
    void newPopupAdded(StackedPopup& /*popup*/) override {}
    // Builds the frame once.
    virtual void setPopupView();
    // Shows a hidden popup, closing itself after autoCloseInSeconds (0: never).
    virtual void showPopup(float autoCloseInSeconds = 0);
    // The same on a popup that may be shown already: then only the auto-close time changes.
    virtual void forceShowPopup(float autoCloseInSeconds = 0);
    void onAppResume() override {}
    virtual void HidePopupWithoutAnim();
    virtual void hidePopup();
    virtual void startPopupOpen();
    virtual void onOpenComplete() {}
    virtual void onCloseComplete() { removePopup(); }
    virtual void popupClosed(CloseType /*closeType*/) {}

    // --- close entry points ---
    void removingFromGreyBgClick();
    void removingFromCloseButton();
    void removingFromBackKey() override;
    void removeFromOutside() override;
    // Unregisters and, when still shown, deactivates and then calls the close callback.
    void removePopup();

    // True: showPopup(0); false: hidePopup().
    void SetActive(bool active);

    // --- settings: stored, and applied at once when the frame exists ---
    void isShowGreyBG(bool on);
    void setGreyBGAlpha(float alpha);
    void isShowPopupBG(bool on);
    void isShowClose(bool on);
    void isShowHeader(bool on);
    void setHeaderText(std::string text);
    void setHeaderHeight(int32_t height);
    void setHeaderFontSize(int32_t size);
    void setBoldHeader(bool on);
    void setCloseBtnPlace(PopupPrefab::CloseButtonPlace place);
    void setPopupPlace(PopupPrefab::PopupPlace place);
    void resizePopup(float width, float height);
    void setPadding(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void setGreyBGClickClose(bool on);
    void setBackKeyClose(bool on) { backKeyClose_ = on; }
    void setOpenFromPointDuration(float seconds) { openFromPointDuration_ = seconds; }
    void setCloseToPointDuration(float seconds) { closeToPointDuration_ = seconds; }
    void setPopupCloseCallback(CommonData::GenericCallback callback) {
        popupCloseCallback_ = std::move(callback);
    }
    // A content object drawn over the frame's header: a popup's own close button, which the
    // header would otherwise cover. The rest of the content lies under the header.
    void keepAboveHeader(engine::Node& object);
    // The object the popup opens from and closes into; a missing object keeps the previous point.
    void setOpenClosePoint(const engine::Node* object);

    bool backKeyClose() const override { return backKeyClose_; }
    bool canCloseWithBackButton() const { return backKeyClose_; }
    engine::Image* getPopupBG() const;
    PopupPrefab* popupPrefab() const { return popupPrefab_.get(); }
    const std::string& headerText() const { return headerText_; }
    engine::Vec2 popupSize() const { return popupSize_; }
    float autoCloseInSeconds() const { return autoCloseInSeconds_; }
    bool isShown() const;
    // Shown and its close animation under way.
    bool isClosing() const { return closing_; }

  protected:
    void awake() override { setPopupView(); }
    void onEnable() override;
    void onDisable() override { removePopup(); }
    void onDestroy() override;
    void update(float dt) override;

  private:
    bool hasOpenClosePoint() const;

    engine::Ref<PopupPrefab> popupPrefab_;
    std::vector<engine::Ref<engine::Node>> aboveHeader_;
    CommonData::GenericCallback popupCloseCallback_;
    PopupPrefab::CloseButtonPlace closeBtnPlace_ = PopupPrefab::CloseButtonPlace::RIGHT;
    PopupPrefab::PopupPlace popupPlace_ = PopupPrefab::PopupPlace::CENTER;
    int32_t headerHeight_ = 100;
    engine::Vec2 popupSize_{800, 400};
    std::string headerText_ = "Header Text";
    bool showHeader_ = true;
    bool showPopupBG_ = true;
    bool backKeyClose_ = true;
    bool showCloseButton_ = true;
    bool showGreyBG_ = true;
    bool greyBGClickClose_ = true;
    bool boldHeader_ = false;
    int32_t headerFontSize_ = 50;
    int32_t paddingLeft_ = 0, paddingRight_ = 0, paddingTop_ = 0, paddingBottom_ = 0;
    // x, y: where the point lies in the popup; z, w: its size. All zero: no point.
    float openClosePoint_[4] = {0, 0, 0, 0};
    float openFromPointDuration_ = 0.3f;
    float closeToPointDuration_ = 0.3f;
    float autoCloseInSeconds_ = 0;
    float autoCloseTimeElapsed_ = 0;
    bool animatePopupOpen_ = false;
    bool closing_ = false;
    bool removing_ = false;
};

}  // namespace shell
