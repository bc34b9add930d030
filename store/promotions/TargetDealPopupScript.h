#pragma once

#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class TimeTicker;
}

namespace store {

class TargetDealScript;

// The target deal's popup: downloaded header, top line and extra picture, the chips, the price,
// the badge and the time left; its buy button orders the deal's pack.
class TargetDealPopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "TargetDealPopupScript";

    enum class Artwork { Header, TopLine, Special };

    struct Parts {
        engine::Ref<engine::Image> chiponBuy, chip, header, specialImg, topline;
        engine::Ref<engine::Text> percenttext, totalchipstext, amounttext;
        engine::Ref<engine::Node> tag_;
        engine::Ref<shell::TimeTicker> popuptime;
        engine::Ref<engine::Button> buyButton;
    };

    explicit TargetDealPopupScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setPopupView() override;
    void buybtnClick();
    // Shows the kept picture when the name is the one last downloaded, else downloads it.
    void showArtwork(Artwork which, const std::string& name);

    const Parts& parts() const { return parts_; }
    engine::Ref<TargetDealScript> targetDealScript;

  private:
    struct Slot {
        std::string requested;
        std::optional<engine::Sprite> kept;
    };
    Slot& slot(Artwork which);
    engine::Image* image(Artwork which) const;

    Parts parts_;
    Slot headerSlot_, toplineSlot_, specialSlot_;
};

}  // namespace store
