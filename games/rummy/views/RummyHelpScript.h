#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Result.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rummy {

// The rummy help popup from the help bundle: a column of section buttons beside the section the
// page shows (0 the top; 6 bet rummy, 7 deals rummy). The sections' labels and texts come from
// the bundle's "rummyhelp" text.
class RummyHelpScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "RummyHelpScript";
    static constexpr const char* kTemplatePath = "RummyHelpPopup";
    static constexpr const char* kSectionsData = "rummyhelp";
    static constexpr int kSections = 8;

    struct Section {
        std::string label, text;
    };
    // The bundle's sections, one a line ("label|text", '#' lines skipped); always kSections of
    // them, the missing ones named by their number.
    static std::vector<Section> parseSections(std::string_view data);

    RummyHelpScript(std::vector<Section> sections, engine::Ref<engine::Text> heading,
                    engine::Ref<engine::Text> body, std::array<engine::Ref<engine::Image>, kSections> marks);
    static void build(engine::Node& root);

    // Loads the help bundle (downloaded the first time) and runs `loaded` once it is in; a failed
    // load runs nothing.
    static engine::Result<void> load(std::function<void()> loaded);
    // Shows the help on popup layer 1, in front of that layer's other popups, at the section,
    // growing out of `from` when given.
    static RummyHelpScript* open(float autoCloseInSeconds, int section, const engine::Node* from);

    // Jumps to section i (outside 0 to 7: the top).
    void SmoothTransition(int i);
    int section() const { return shown_; }

  private:
    std::vector<Section> sections_;
    engine::Ref<engine::Text> heading_, body_;
    std::array<engine::Ref<engine::Image>, kSections> marks_;
    int shown_ = 0;
};

}  // namespace rummy
