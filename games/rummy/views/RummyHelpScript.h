#pragma once

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Text;
}

namespace rummy {

// The rummy help popup from the help bundle: its page scrolls to a section (0 the top). The
// page's sections and their column of buttons come with the help views; until then it names the
// section it shows.
class RummyHelpScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "RummyHelpScript";
    static constexpr const char* kTemplatePath = "RummyHelpPopup";
    static constexpr int kSections = 8;

    explicit RummyHelpScript(engine::Ref<engine::Text> section) : section_(section) {}
    static void build(engine::Node& root);

    // Jumps to section i (outside 0 to 7: the top).
    void SmoothTransition(int i);
    int section() const { return shown_; }

  private:
    engine::Ref<engine::Text> section_;
    int shown_ = 0;
};

}  // namespace rummy
