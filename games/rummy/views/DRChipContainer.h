#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace rummy {

// The deals table's account chips, shown in the table header with a button that opens the chip
// store.
class DRChipContainer : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "DRChipContainer";
    static constexpr const char* kNodeName = "DRChipContainer";

    // Under parent, hidden; the table moves it into the header. `store` runs on the button.
    static DRChipContainer& create(engine::Node& parent, std::function<void()> store);

    // Shows the box; with a text the count reads it.
    void show(const std::optional<std::string>& text);
    void onButtonClick();

  private:
    engine::Ref<engine::Text> mainChipCount_;
    std::function<void()> store_;
};

}  // namespace rummy
