#pragma once

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// Which losing hands win a portion of the jackpot at this table.
class JackPotInsurancePopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "JackPotInsurancePopup";
    static constexpr const char* kTemplatePath = "Prefabs/TeenPatti/JP_InsurancePopup";

    explicit JackPotInsurancePopup(engine::Ref<engine::Text> line3) : line3_(std::move(line3)) {}
    static void build(engine::Node& root);

    // The qualifying hand of the table's jackpot, read as the popup opens.
    void startPopupOpen() override;
    void OkbtnClicked();

  private:
    engine::Ref<engine::Text> line3_;
};

}  // namespace teenpatti
