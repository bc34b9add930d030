#pragma once

#include <array>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Node;
class ScrollList;
class Text;
}  // namespace engine

namespace teenpatti {

// The teen patti table help from the help bundle: the hand ranking (or, at a variation table,
// how variations work) and the table's limits.
class InfoHelp : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "InfoHelp";
    static constexpr const char* kTemplatePath = "InfoPopup";
    static constexpr const char* kMaxBlinds = "4";
    // The rows of the table's figures, in the order the texts are filled.
    enum Figure { kChaalLimit, kPotLimit, kMaxBlindsRow, kBoot, kFigures };

    struct Parts {
        engine::Ref<engine::ScrollList> scrollRect;
        // [0] an ordinary table's picture, [1] a variation table's.
        std::array<engine::Ref<engine::Node>, 2> helpImg;
        std::array<engine::Ref<engine::Text>, kFigures> displayText;
        std::array<engine::Ref<engine::Image>, 2> chipImg;
    };
    explicit InfoHelp(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    const Parts& parts() const { return parts_; }

    void startPopupOpen() override;
    void onCloseComplete() override;

  private:
    Parts parts_;
};

}  // namespace teenpatti
