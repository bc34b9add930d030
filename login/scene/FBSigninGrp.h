#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace CommonMessage {
class ABFeatures;
}

namespace login {

// The lobby widget that offers a guest the social sign-in with its chip bonus. It hides itself
// for a social player.
class FBSigninGrp : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "FBSigninGrp";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Lobby/fSignGrp";

    struct Parts {
        engine::Ref<engine::Text> tokenText;
        engine::Ref<engine::Image> chipImage;
        engine::Ref<engine::Button> button;
    };

    // The bonus is refreshed once per run for each game family, at the widget's first start there.
    static inline bool rummyFbGrpChipUpdated = false;
    static inline bool pokerFbGrpChipUpdated = false;

    explicit FBSigninGrp(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void fbLoginClick();
    // Refreshes the bonus; the features are not read (the stored ones are).
    void setTokenData(const CommonMessage::ABFeatures* features);
    void fbLogin();
    void showLog(const std::string& text) const;

    // The bonus shown: the stored sign-in bonus, scaled by the stored exchange rate inside a game.
    static int64_t bonus();

    const Parts& parts() const { return parts_; }

  protected:
    void onEnable() override;
    void start() override;

  private:
    void trackSwitch(const std::string& value) const;

    Parts parts_;
};

}  // namespace login
