#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class LimitFBDetails;
}
namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace login {

// The social-login-limit notice: the server's texts, the player's name and social picture.
class NfbloginScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "NfbloginScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/nfbloginpopup";
    // Setting: the social network's graph host, with its scheme.
    static inline std::string GRAPH_HOST = "https://graph.social.example";

    struct Parts {
        engine::Ref<engine::Text> text1, text2, name;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Button> okButton;
    };

    explicit NfbloginScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::LimitFBDetails& details, int64_t fbid, const std::string& fbname);
    void startPopupOpen() override;
    void okbuttonclicked();

    // The picture's address; with a session it carries the access token, so it is never logged.
    std::string pictureUrl() const;
    int64_t fbid() const { return fbid_; }
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    int64_t fbid_ = 0;
    // The picture asked for last: an earlier one arriving late is dropped.
    std::string pictureURL_;
};

}  // namespace login
