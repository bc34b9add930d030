/*
 * Declares a dialog that the static build() assembles on a node and initNormalPopup() fills for
 * each question. Parts carries the widgets from build() into the component, which later changes
 * their texts through it.
 */
#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"
#include "shell/util/CommonData.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace shell {

// The generic yes/no question. The close callback runs only for a close by the close button.
class ConfirmationPopup : public BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ConfirmationPopup";

    // The references are tested before use, so a missing label or group is skipped.
    struct Parts {
        engine::Ref<engine::Node> forceShowGrp;
        engine::Ref<engine::Text> txtInfo, txtHammerCount, yesbuttonText, noButtonText;
        engine::Ref<engine::Button> btnNo, btnYes;
    };

    explicit ConfirmationPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // Replaces all three callbacks at once; pass an empty one where no reaction is wanted.
    void initNormalPopup(const std::string& informationText, CommonData::GenericCallback yesClickCallback,
                         CommonData::GenericCallback noClickCallback,
                         CommonData::GenericCallback closeClickCallback, const std::string& yesBtnText,
                         const std::string& noBtnText);
    void onYesButtonClick();
    void onNoButtonClick();
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    // Kept after a close, until the next initNormalPopup() overwrites them.
    CommonData::GenericCallback yesCallback_, noCallback_, closeCallback_;
};

}  // namespace shell
