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
class Node;
class ScrollList;
class Text;
}  // namespace engine

namespace rummy {

// The rummy help popup from the help bundle: one scrolling page of eight sections (0 the top;
// 6 bet rummy, 7 deals rummy) beside a column of section buttons that follows the scrolling. The
// sections' labels and texts come from the bundle's "rummyhelp" text.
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
    // Where each section starts on the page, as its vertical position (1 the top).
    static constexpr std::array<float, kSections> kDragPos{1.0f,   0.771f, 0.629f,  0.488f,
                                                           0.348f, 0.195f, 0.0525f, 0.0f};
    static constexpr float kDragDelta = -0.05f;
    // The section the page shows at a vertical position: the last one whose start, less the
    // delta, lies above the position.
    static int sectionAt(float position);

    RummyHelpScript(std::vector<Section> sections, engine::Ref<engine::Text> heading,
                    engine::Ref<engine::ScrollList> page,
                    std::array<engine::Ref<engine::Image>, kSections> marks,
                    std::array<engine::Ref<engine::Node>, kSections> pageHeadings);
    static void build(engine::Node& root);

    // Loads the help bundle (downloaded the first time) and runs `loaded` once it is in; a failed
    // load runs nothing.
    static engine::Result<void> load(std::function<void()> loaded);
    // Shows the help on popup layer 1, in front of that layer's other popups, at the section,
    // growing out of `from` when given.
    static RummyHelpScript* open(float autoCloseInSeconds, int section, const engine::Node* from);

    void showPopup(float autoCloseInSeconds = 0) override;
    void hidePopup() override;
    // Tracked with the way it was closed.
    void popupClosed(CloseType closeType) override;
    // Runs as the help closes; whoever opened it sets it after `open`.
    std::function<void()> onHide;
    // Scrolls the page to section i (outside 0 to 7: the top) in 0.5 s; its button lights at
    // once and the column follows the page again once the page is there.
    void SmoothTransition(int i);
    // Lights the button of the section at that page position.
    void ChangeButtonColor(float position);
    int section() const { return shown_; }
    float pagePosition() const;

  private:
    std::vector<Section> sections_;
    void select(int section);

    engine::Ref<engine::Text> heading_;
    engine::Ref<engine::ScrollList> page_;
    bool isUpdate_ = true;
    std::array<engine::Ref<engine::Image>, kSections> marks_;
    // Each section's heading on the page (none for the first); the shown one's is hidden.
    std::array<engine::Ref<engine::Node>, kSections> pageHeadings_;
    int shown_ = 0;
};

}  // namespace rummy
