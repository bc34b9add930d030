#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace lobby {

// The lobby's header (top right): settings, information, rate-us, inbox and menu. The
// information button is hidden; the lobby's help and conversion popups open from its place.
class LobbyHeader : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "LobbyHeader";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Lobby/LobbyHeader";
    static constexpr engine::Vec2 kSize{420, 90};

    struct Parts {
        engine::Ref<engine::Button> settingsButton, infoButton, rateUsButton, inboxButton, menuButton;
    };

    explicit LobbyHeader(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    static LobbyHeader* instance() { return instance_.get(); }

    engine::Node* SettingsButton() const;
    engine::Node* InfoButton() const;
    engine::Node* RateUsButton() const;

    void onSettingsBtnClick();
    void onInfoBtnClick();
    void onRateUsBtnClick();
    void onInboxBtnClick();
    void onBackMenuBtnClick();
    void playButtonSound();

  protected:
    void awake() override { instance_ = this; }
    void start() override;
    void onDestroy() override;

  private:
    static inline engine::Ref<LobbyHeader> instance_;
    Parts parts_;
};

}  // namespace lobby
