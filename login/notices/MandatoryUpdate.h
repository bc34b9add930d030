#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class VersionUpdateResponse;
}
namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace login {

// The update notice: the server's texts, a button that opens the update link, and a close button
// only when the server allows closing.
class MandatoryUpdate : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "MandatoryUpdate";
    static constexpr const char* kTemplatePath = "Prefabs/Common/MandatoryupdatePopup";

    struct Parts {
        engine::Ref<engine::Text> content1, content2, btnText;
        engine::Ref<engine::Button> updateBtn, closeBtn;
    };

    explicit MandatoryUpdate(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setMandatoryData(const CommonMessage::VersionUpdateResponse* response);
    void OnUpdate();
    void OnClose();

    const std::string& url() const { return url_; }
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    std::string url_;
};

}  // namespace login
