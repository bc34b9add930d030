#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// What a forced side show is, opened from the token badge and the resting hammer; the same
// popup tells a player who is out of hammers.
class ForceShowPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ForceShowPopup";
    static constexpr const char* kTemplatePath = "Prefabs/TeenPatti/forceShowPopup";
    static constexpr const char* kAboutText =
        "Use hammers to force a side show: the player you challenge cannot refuse.";
    static constexpr const char* kOutOfTokensText = "You have no hammers left for a forced side show.";

    explicit ForceShowPopup(engine::Ref<engine::Text> text) : text_(std::move(text)) {}
    static void build(engine::Node& root);

    void setMessage(const std::string& text);
    void onOkClicked();

  private:
    engine::Ref<engine::Text> text_;
};

}  // namespace teenpatti
