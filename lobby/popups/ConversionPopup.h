#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class CommonAccountUxResponse;
}
namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace lobby {

// The server's account of converted chips: one or two rows of chips x multiplier = result.
class ConversionPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ConversionPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/ConversionPopup";
    static constexpr float kAutoClose = 15;

    struct Parts {
        engine::Ref<engine::Node> singleView, multipleView;
        engine::Ref<engine::Text> schipAmnt, sTotalChips;
        engine::Ref<engine::Text> mchipAmnt1, mchipAmnt2, mchipAmntTotal1, mchipAmntTotal2, mJVTotalChips;
        engine::Ref<engine::Node> bullet2, singleRowBullet;
        engine::Ref<engine::Text> singleRowsecondBulletText;
        engine::Ref<engine::Node> qxtIcon, qzIcon;
    };

    explicit ConversionPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // Grouped digits up to the limit, the short form above it.
    static std::string groupedUpTo(int64_t value, int64_t limit);

    // False when the answer has no row to show (the popup then stays closed).
    bool setData(const CommonMessage::CommonAccountUxResponse& response);
    void showPopup(float autoCloseInSeconds = 0) override;
    void onCloseComplete() override;
    int32_t rowShown() const { return rowShown_; }
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    int32_t rowShown_ = 0;
    int64_t startTime_ = 0;
};

}  // namespace lobby
