#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace lobby {

// The teen patti variations picker: one button per variation template, "Fixed" or "No Limit",
// locked when the server does not list it, marked for the mega bonus.
class Variation_bootSel : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "Variation_bootSel";
    static constexpr const char* kTemplatePath = "Prefabs/TeenPatti/VariationBootGroup";
    static constexpr int kButtons = 6;
    static constexpr int32_t kPlainDigitsUpTo = 9999;
    // Table indexes of the teen patti table.
    static constexpr int32_t NO_LIMIT_TABLE = 0;
    static constexpr int32_t NORMAL_GAME = 1;

    struct Parts {
        std::vector<engine::Ref<engine::Button>> noLimitBtn;
        std::vector<engine::Ref<engine::Image>> lockImg;
        std::vector<engine::Ref<engine::Node>> megaBonusStakeAnim;
        // Element 0 for an eligible template, 1 for an ineligible one.
        engine::Color buttonImage[2] = {{0.13f, 0.5f, 0.3f, 1}, {0.35f, 0.35f, 0.38f, 1}};
    };

    explicit Variation_bootSel(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void NLResponce(const CommonMessage::NLBootResponse& nlBootResponce,
                    const std::optional<CommonMessage::AccountDetailResponse>& accDetResponse);
    void noLimitBtnClick(std::size_t templateIndex, bool isEligible);
    bool isEligible(int32_t templateId) const;
    void hidePopup() override;
    void onCloseComplete() override;

    // The teen patti lobby opens the table: (table index, template).
    std::function<void(int32_t tableIndex, const CommonMessage::TemplateDetailResponse&)> onVariationChosen;

    const std::string& variationTemplateValStr() const { return trackingText_; }
    // The maximum buy-in of the last ineligible template tapped (for the not-enough-chips popup).
    int32_t lastIneligibleMaxBuyIn() const { return lastIneligibleMaxBuyIn_; }
    const Parts& parts() const { return parts_; }
    static std::string anteText(int32_t ante);

  private:
    std::string chipsText() const;

    Parts parts_;
    std::vector<int32_t> eligibleTemplateId_;
    std::vector<CommonMessage::TemplateDetailResponse> getAllTemplate_;
    std::optional<CommonMessage::AccountDetailResponse> accDetailResponce_;
    std::string trackingText_;
    int32_t lastIneligibleMaxBuyIn_ = 0;
};

}  // namespace lobby
