#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "shell/controller/ParentController.h"

namespace engine {
class Button;
class Engine;
class Node;
class Text;
}  // namespace engine

namespace login {

// The sign-in scene's controller: the player who is not recognised picks the social or the guest
// sign-in; a logout reason in the scene data shows its notice. The scene works without a socket.
class SigninController : public shell::ParentController {
  public:
    static constexpr const char* BUT_TYPE_FB = "butTypeFb";
    static constexpr const char* BUT_TYPE_GUEST = "butTypeGuest";
    static constexpr const char* READ_PHONE_STATE_NEVER_ASK = "READ_PHONE_STATE_NEVER_ASK";
    static constexpr const char* kRummyEditionReward = "1,50,000 reward";

    struct Parts {
        engine::Ref<engine::Node> multiplelogin;
        engine::Ref<engine::Button> guestLoginBtn, facebookLoginBtn;
        engine::Ref<engine::Text> rewardFb;
    };

    explicit SigninController(Parts parts) : ParentController("SigninController"), parts_(std::move(parts)) {}

    // The scene: its root "SigninScene" with the two buttons and the notice under "UI".
    static void build(engine::Engine& engine);
    // The current scene controller when it is this one.
    static SigninController* Instance();

    void onSceneLoad(const Dictionary& loadData) override;
    // The long-absence rule does not apply here.
    void relaunchApp(int64_t /*pauseTime*/) override {}

    void clickOnFaceBookButton();
    void clickOnGuestButton();
    void enableButton(const std::string& butId, bool isEnabled);
    void fbLogin();

    // The reward text for the social sign-in's bonus: none keeps the template's text.
    static std::optional<std::string> rewardText(int32_t bonus, const std::string& packageIdentifier);

    const Parts& parts() const { return parts_; }

  protected:
    void start() override;

  private:
    void showDeviceIdPermissionExplainer();
    void showInformation(const std::string& header, const std::string& text,
                         shell::CommonData::GenericCallback onClose);

    Parts parts_;
};

}  // namespace login
