#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// How many games are left before the next no-limit bonus.
class NolimitCountPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "NolimitCountPopup";
    static constexpr const char* kTemplatePath = "Prefabs/TeenPatti/NolimitbonusCountpopup";

    explicit NolimitCountPopup(engine::Ref<engine::Text> text) : text_(std::move(text)) {}
    static void build(engine::Node& root);

    void setCount(int32_t count);
    void onOKClick();
    engine::Text* text() const { return text_.get(); }

  private:
    engine::Ref<engine::Text> text_;
};

}  // namespace teenpatti
