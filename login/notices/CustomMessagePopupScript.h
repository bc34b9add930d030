/*
 * Declares the message popup together with the listener its owner implements to learn of button
 * clicks. The popup is created through build and must be given its content by setData, which can
 * be called again to reuse it for the other type.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace login {

// The popup of the custom message before login, and of the login failure: an image from the
// configuration and one button, chosen by the configuration's action. Only OK closes it.
class CustomMessagePopupScript : public shell::BasePopup {
  public:
    // Each method is called before the popup's own action for that button, so a listener cannot
    // rely on the popup being hidden or the link being open yet.
    class CustomMsgPopupCallBackInterface {
      public:
        virtual ~CustomMsgPopupCallBackInterface() = default;
        virtual void onOkButClick() = 0;
        virtual void onSupportButClick() = 0;
        virtual void onPlaystoreButClick() = 0;
        virtual void onLinkButClick() = 0;
    };

    static constexpr const char* CLASSNAME = "CustomMessagePopupScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/CustomMessagePopup";
    static constexpr const char* TYPE_CUSTOM_MESSAGE = "CustomMessagePopup";
    static constexpr const char* TYPE_LOGIN_FAILURE = "LoginFailurePopup";
    // No branch compares against this value; it reaches the OK button as any unrecognised action
    // does.
    static constexpr const char* BUT_TYPE_NA = "NA";
    static constexpr const char* BUT_TYPE_SUPPORT = "SUPPORT";
    static constexpr const char* BUT_TYPE_PLAYSTORE = "PLAYSTORE";
    static constexpr const char* BUT_TYPE_GENERICLINK = "GENERICLINK";
    static constexpr float MY_WIDTH = 724;
    static constexpr float MY_HEIGHT = 413;
    static constexpr float kDefaultTextDelay = 2;

    // References to the widgets made by build. Their targets are tested on each use, because the
    // engine owns the nodes and this struct does not.
    struct Parts {
        engine::Ref<engine::Button> okBtn, supprtBtn, playstoreBtn, continueBtn;
        engine::Ref<engine::Image> downloadImg;
        engine::Ref<engine::Text> txtDefault;
    };

    explicit CustomMessagePopupScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // The popup shares ownership of the callback until the next setData or its own end. This fills
    // the content but does not call showPopup.
    void setData(std::shared_ptr<CustomMsgPopupCallBackInterface> callback, const std::string& popupType);

    void onOkBtnClick();
    void onSupportBtnClick();
    void onPlaystoreBtnClick();
    void onContinueBtnClick();

    const std::string& popupType() const { return popupType_; }
    const std::string& linkUrl() const { return linkUrl_; }
    const Parts& parts() const { return parts_; }

  private:
    // The path is relative to the configured image base; none, empty or "na" skips the download.
    void loadImage(const std::optional<std::string>& path);
    void attachButton(const std::optional<std::string>& action);

    Parts parts_;
    // Starts as the custom message, so popupType() has a valid answer even before setData.
    std::string popupType_ = TYPE_CUSTOM_MESSAGE;
    std::shared_ptr<CustomMsgPopupCallBackInterface> callback_;
    // Stays empty when the configuration names no redirect, and Continue then opens nothing.
    std::string linkUrl_;
    // The image asked for last: an earlier one arriving late is dropped.
    std::string imageURL_;
};

}  // namespace login
