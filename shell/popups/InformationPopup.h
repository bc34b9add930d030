#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/popups/BasePopup.h"
#include "shell/util/CommonData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace shell {

// The generic one-button notice. Every use comes back at its own size and button place,
// whatever a previous caller changed.
class InformationPopup : public BasePopup {
  public:
    static constexpr const char* CLASSNAME = "InformationPopup";
    static constexpr engine::Vec2 basepos{900, 500};
    static constexpr engine::Vec2 btnOkay_basepos{0, -190};

    struct Parts {
        engine::Ref<engine::Text> txtInfo, okayButtonText;
        engine::Ref<engine::Button> btnOkay;
    };

    explicit InformationPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void initNormalPopup(const std::string& informationText, CommonData::GenericCallback okayClickCallback,
                         const std::string& okayBtnText);
    void onOkayButtonClick();

    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    CommonData::GenericCallback okayCallback_;
};

}  // namespace shell
