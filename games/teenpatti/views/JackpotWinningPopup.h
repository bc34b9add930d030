#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

class JackpotScript;

// The consolation share of the jackpot, for a show or side show lost with a hand good enough
// for it; Know more leads to the explanation of which hands qualify.
class JackpotWinningPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "JackpotWinningPopup";
    static constexpr const char* kTemplatePath = "Prefabs/TeenPatti/JP_Winnerpopup";

    explicit JackpotWinningPopup(engine::Ref<engine::Text> valueText) : valueText_(std::move(valueText)) {}
    static void build(engine::Node& root);

    void setAmount(int64_t amount);
    void knowmoreClicked();
    void cancelClicked();

    // The table's jackpot view, which opens the explanation.
    engine::Ref<JackpotScript> jackpotScript;

  private:
    engine::Ref<engine::Text> valueText_;
};

}  // namespace teenpatti
