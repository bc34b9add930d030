#pragma once

#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// Asks before hammers are spent on a forced side show, with the price in hammers.
class ForceCardUseConfirmPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ForceCardUseConfirmPopup";
    static constexpr const char* kTemplatePath = "Prefabs/TeenPatti/forceCardUseConfirmPopup";

    explicit ForceCardUseConfirmPopup(engine::Ref<engine::Text> count) : count_(std::move(count)) {}
    static void build(engine::Node& root);

    void setData(int64_t requiredForceTokens, int64_t availableForceTokens);
    void yesClicked();
    void noCLicked();

    // What a yes does: the forced side show is sent.
    std::function<void()> onYes;

  private:
    engine::Ref<engine::Text> count_;
};

}  // namespace teenpatti
