/*
 * Declares a popup that gets its widgets once, through the constructor, and its figures as an
 * account response through setData; callers can read the widgets back through parts() but cannot
 * replace them.
 */
#pragma once

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
// A declaration is enough here, because setData takes the response by reference; code that reads
// its fields needs the full class.
class CommonAccountUxResponse;
}
namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lobby {

// The coin-to-chip ratio of each game: teen patti, rummy and poker, one line each.
class ConversionInfoPopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ConversionInfoPopupScript";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/ConversionInfoPopup";

    struct Parts {
        engine::Ref<engine::Text> qxtChip, qzChip, wqChip;
        engine::Ref<engine::Image> goldChipImg1, goldChipImg2, goldChipImg3;
        engine::Ref<engine::Text> qxtChipText, qzChipText, wqChipText;
    };

    explicit ConversionInfoPopupScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::CommonAccountUxResponse& response);
    void onOpenComplete() override;
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
};

}  // namespace lobby
