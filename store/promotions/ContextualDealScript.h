#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "messages/common/CommonMessage/DealContextConfig.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace store {

class ContextualDealPopup;

// The contextual deal's button at a table or in the rummy lobby: it fills the deal's popup,
// opens it when a deal arrives (unless told not to) and from the button, and orders the pack.
class ContextualDealScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "ContextualDealScript";

    struct Parts {
        engine::Ref<engine::Node> dealBtn;
        engine::Ref<engine::Image> chipImage;
    };

    explicit ContextualDealScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::DealContextConfig& dealContextmsg);
    void setHidePopup(bool isHide) { isHidePopup_ = isHide; }
    void dealButtonClick();
    void buyButtonClick();
    void openTracking(bool isBtnClick);
    void closeTracking(const std::string& closeType);
    void showDealButton(bool shown);

    // The artwork prefix of the scene: "L_" in the rummy lobby, "GT_" at the rummy table.
    static std::string scenePrefix(int sceneIndex);

    const Parts& parts() const { return parts_; }
    const std::optional<CommonMessage::DealContextConfig>& deal() const { return dealContextmsg_; }
    engine::Ref<ContextualDealPopup> popup;

  protected:
    void onEnable() override;

  private:
    // st1 and st2 of the deal's tracking, by the selected game.
    std::pair<std::string, std::string> sharedFields() const;

    Parts parts_;
    bool isHidePopup_ = false;
    std::optional<CommonMessage::DealContextConfig> dealContextmsg_;
};

}  // namespace store
