#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace shell {

// The settings popup: sound, vibration (stored and reported; nothing vibrates on the desktop)
// and poker auto-refill switches, social sign-in or logout, the support mail and the about
// popup. Every action is tracked.
class SettingsScript : public BasePopup {
  public:
    static constexpr const char* CLASSNAME = "SettingsScript";
    static constexpr const char* AUTO_REFILL_ON_BTN = "AutoRefillOnButton";
    static constexpr const char* AUTO_REFILL_OFF_BTN = "AutoRefillOffButton";
    static constexpr const char* SOUND_ON_BTN = "SoundOnButton";
    static constexpr const char* SOUND_OFF_BTN = "SoundOffButton";
    static constexpr const char* VIBRATION_ON_BTN = "VibrationOnButton";
    static constexpr const char* VIBRATION_OFF_BTN = "VibrationOffButton";

    // The support addresses of the multi-game and the rummy edition; deployment settings.
    static inline std::string MAILTO_ADRESS = "support@kestova.example";
    static inline std::string QZ_MAILTO_ADRESS = "support@palvane.example";

    struct Parts {
        engine::Ref<engine::Node> autoRefillOnImg, autoRefillOffImg, soundOnImg, soundOffImg, vibrationOnImg,
            vibrationOffImage, autoRefillContainer;
        engine::Ref<engine::Text> fbLoginText;
    };

    explicit SettingsScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void onSoundBtnClick(const std::string& btnName);
    void onVibrationClick(const std::string& btnName);
    void onAutoRefillBtnClick(const std::string& btnName);
    void onFbBtnClick();
    void onSupportBtnClick();
    void onAboutBtnClick();
    void onCloseBtnclick();
    void startPopupOpen() override;

    // The "mailto:" address of the support mail, for the scene the player is on.
    static std::string supportMailUrl(int sceneIndex);

    bool isSoundOn() const { return isSoundOn_; }
    bool isVibrateOn() const { return isVibrateOn_; }
    bool isAutoRefillOn() const { return isAutoRefillOn_; }
    const Parts& parts() const { return parts_; }

  protected:
    void awake() override;
    void onEnable() override;

  private:
    static bool readSwitch(const char* key);
    void showSwitch(const engine::Ref<engine::Node>& onImg, const engine::Ref<engine::Node>& offImg, bool on);
    void toggle(const std::string& btnName, const char* onButton, const char* key, const char* option,
                bool& field, const engine::Ref<engine::Node>& onImg, const engine::Ref<engine::Node>& offImg);

    Parts parts_;
    bool isAutoRefillOn_ = true;
    bool isSoundOn_ = true;
    bool isVibrateOn_ = true;
    std::string gameLocationForSendingMail_;
};

}  // namespace shell
