#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/game/MegaBonusModel.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace lobby {

// The mega-bonus tag on a lobby's play button: the games still to play and the time left, in
// the warning look once the alert time is reached and in the complete look once all are played.
// A tap opens the challenge's information popup, or claims the bonus when it is complete.
class MegaBonusTag : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "MegaBonusTag";
    enum class Look { Normal = 0, Warning = 1, Complete = 2 };

    struct Parts {
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Text> txtGameLeftNum, txtGames, txtTimeLeft;
        engine::Ref<engine::Animator> controller;
        engine::Ref<engine::Button> bottomTagBtn;
    };

    explicit MegaBonusTag(Parts parts) : parts_(std::move(parts)) {}
    // Builds the tag's pieces under root (the button's tag node).
    static MegaBonusTag& build(engine::Node& root, engine::Vec2 size);

    // Fills the tag from the stored challenge and shows it, or hides it when the challenge ran
    // out with games left.
    void setMegaBonusData();
    void onMegaBonusClick();

    Look look() const { return look_; }
    const Parts& parts() const { return parts_; }

  protected:
    void update(float dt) override;

  private:
    void setLook(Look look);
    void track(const std::string& name, const std::string& st3) const;

    Parts parts_;
    std::optional<shell::MegaBonusChallenge> challenge_;
    Look look_ = Look::Normal;
    bool counting_ = false;
    // The countdown started with time left, so its end hides the tag.
    bool countdownRuns_ = false;
};

}  // namespace lobby
