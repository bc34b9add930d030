#pragma once

#include <string>

#include "engine/Object.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace store {

// The server's news item: one cached picture and up to two buttons whose actions the server
// names. The lobby opens it once a run; afterwards only its icon does.
class AdhocBasePopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "AdhocBasePopup";
    static constexpr const char* kCacheFolder = "Adhoc";

    struct Parts {
        engine::Ref<engine::Image> adHocImage;
        engine::Ref<engine::Button> btn1, btn2;
    };

    explicit AdhocBasePopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // A server label is a prefix, "_" and the caption: the caption with its first letter in
    // upper case; "na" is no caption.
    static std::string caption(const std::string& label);

    void setAdhocData(const CommonMessage::AdhocMessageResponse& message);
    void ButtonClicked(const std::string& actionName);

    void startPopupOpen() override;
    void popupClosed(CloseType closeType) override;

  private:
    Parts parts_;
    CommonMessage::AdhocMessageResponse adhocResponce_;
};

}  // namespace store
