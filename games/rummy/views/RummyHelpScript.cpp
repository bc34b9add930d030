/*
 * Builds the help popup and keeps three things in step: the page's scroll position, the lit
 * section button and the heading over the page. A drag reaches `select` through the page's
 * scrolled signal, `ChangeButtonColor` and `sectionAt`; a button press goes through
 * `SmoothTransition`, which selects first and scrolls afterwards. While `isUpdate_` is false,
 * scroll signals leave the selection alone. `kDragPos` serves both the layout in `build` and the
 * scrolling, so a changed position moves the section and its scroll target together.
 */
#include "games/rummy/views/RummyHelpScript.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"

namespace rummy {

namespace {
constexpr engine::Color kSelected{0.95f, 0.72f, 0.15f, 1};
constexpr engine::Color kNormal{0.22f, 0.25f, 0.32f, 1};
constexpr engine::Vec2 kPageSize{620, 360};
// How far the page scrolls; each section starts where its position puts it. Far enough that, at
// rest on a section, the next one's heading lies below the page's foot (the last two both fit
// whole, the last under its heading).
constexpr float kPageRange = 3000;
constexpr float kBodyInset = 10;
// A section's heading on the page, just above the section's start: out of view when the page rests
// on the section (the heading over the page names it), over its text when the section shows
// further down.
constexpr float kHeadingHeight = 40;
constexpr int kHeadingFont = 28;
constexpr float kJumpSeconds = 0.5f;
}  // namespace

// Tries the sections from the last one back, so the first match is the one furthest down. The
// delta is negative, so subtracting it puts each border 0.05 above the section's start: position
// 0.39 gives section 4 (0.348 + 0.05 = 0.398), while 0.4 still gives section 3. Section 6 rests at
// 0.0525, just over section 7's border of 0.05, so it must not move lower than that.
int RummyHelpScript::sectionAt(float position) {
    for (int k = kSections - 1; k > 0; --k)
        if (position < kDragPos[static_cast<std::size_t>(k)] - kDragDelta)
            return k;
    return 0;
}

// Lines after the eighth section are ignored. Empty `data` skips the loop and gives eight numbered
// sections, so `build` can go on without the bundle's text.
std::vector<RummyHelpScript::Section> RummyHelpScript::parseSections(std::string_view data) {
    std::vector<Section> out;
    while (!data.empty() && static_cast<int>(out.size()) < kSections) {
        const auto nl = data.find('\n');
        std::string_view line = data.substr(0, nl);
        data = nl == std::string_view::npos ? std::string_view() : data.substr(nl + 1);
        // A Windows line end leaves a '\r' here. It is cut before the empty test, or a blank line
        // would count as a section.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first bar splits, so "Sets|3|4 cards" gives the label "Sets" and the text "3|4
        // cards". A line without a bar is all label.
        const auto bar = line.find('|');
        out.push_back({std::string(line.substr(0, bar)),
                       bar == std::string_view::npos ? std::string() : std::string(line.substr(bar + 1))});
    }
    // The padding matters because `build` and `select` index all the sections without a check.
    // Numbers count from 0: after six lines come "Section 6" and "Section 7".
    while (static_cast<int>(out.size()) < kSections)
        out.push_back({"Section " + std::to_string(out.size()), {}});
    return out;
}

RummyHelpScript::RummyHelpScript(std::vector<Section> sections, engine::Ref<engine::Text> heading,
                                 engine::Ref<engine::ScrollList> page,
                                 std::array<engine::Ref<engine::Image>, kSections> marks,
                                 std::array<engine::Ref<engine::Node>, kSections> pageHeadings)
    : sections_(std::move(sections)),
      heading_(heading),
      page_(page),
      marks_(marks),
      pageHeadings_(pageHeadings) {}

// The nodes come first, then the component that refers to them, then the signals, whose handlers
// need a reference to the popup. `sections` is moved into the popup only after the buttons and
// texts have read it.
void RummyHelpScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    const std::string* data = nullptr;
    if (shell::GameLoader* loader = shell::GameLoader::Instance())
        data = loader->assets().data(kSectionsData);
    auto sections = parseSections(data ? std::string_view(*data) : std::string_view());

    // Below the frame's header.
    engine::Node& column = root.addChild("Sections");
    column.setLocalPosition({-330, 0, 0});
    std::array<engine::Ref<engine::Image>, kSections> marks;
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < kSections; ++i) {
        engine::Button& b = WidgetBuilder::button(column, "Section" + std::to_string(i),
                                                  {0, 150.0f - 50.0f * static_cast<float>(i)}, {260, 44},
                                                  sections[static_cast<std::size_t>(i)].label, kNormal);
        marks[static_cast<std::size_t>(i)] = b.node().getComponent<engine::Image>();
        buttons.push_back(&b);
    }
    engine::Text& heading =
        WidgetBuilder::text(root, "Section", {150, 150}, {620, kHeadingHeight}, kHeadingFont);
    // The page: every section in order, each starting where its scroll position puts it.
    engine::Node& pageNode = root.addChild("Page");
    pageNode.setLocalPosition({150, -60, 0});
    pageNode.setSize(kPageSize);
    // A faint backing, so that a drag anywhere on the page reaches it.
    pageNode.addComponent<engine::Image>().setColor({1, 1, 1, 0.04f});
    auto& page = pageNode.addComponent<engine::ScrollList>();
    engine::Node& content = pageNode.addChild("Content");
    const float height = kPageSize.y + kPageRange;
    content.setSize({kPageSize.x, height});
    // Its top at the page's top.
    content.setLocalPosition({0, -(height - kPageSize.y) / 2, 0});
    std::array<engine::Ref<engine::Node>, kSections> pageHeadings;
    for (int k = 0; k < kSections; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Measured from the middle of the content, which is 3360 high: section 0 starts at 1680,
        // section 1 at 1680 - 0.229 * 3000 = 993. Scrolling to the same `kDragPos` value brings
        // that point to the page's top edge.
        const float top = height / 2 - (1 - kDragPos[i]) * kPageRange;
        // The text ends above the next section's heading.
        const float next = k + 1 < kSections
                               ? height / 2 - (1 - kDragPos[i + 1]) * kPageRange + kHeadingHeight
                               : -height / 2;
        // The room down to the next heading, less an inset at both ends: for section 1, 993 - 607
        // - 20 = 366. The floor of 60 keeps the height positive if two positions are set close
        // together; section 6 is the tightest, with 97.5.
        const float bodyHeight = std::max(top - next - 2 * kBodyInset, 60.0f);
        engine::Node& part = content.addChild("Section" + std::to_string(k));
        // The first section's heading would lie above the page's top: only the one over the page.
        if (k > 0)
            pageHeadings[i] = &WidgetBuilder::text(part, "Heading", {0, top + kHeadingHeight / 2},
                                                   {600, kHeadingHeight}, kHeadingFont, sections[i].label)
                                   .node();
        WidgetBuilder::text(part, "Body", {0, top - kBodyInset - bodyHeight / 2}, {600, bodyHeight}, 22,
                            sections[i].text)
            .setAlignment(engine::Text::Align::UpperCenter);
    }
    page.setContent(&content);
    auto& popup =
        root.addComponent<RummyHelpScript>(std::move(sections), engine::Ref<engine::Text>(&heading),
                                           engine::Ref<engine::ScrollList>(&page), marks, pageHeadings);
    engine::Ref<RummyHelpScript> self(&popup);
    // Ignored while a transition runs, or the sections passed on the way would light their buttons
    // in turn.
    page.scrolled.connect([self](engine::Vec2 position) {
        if (RummyHelpScript* help = self.get(); help && help->isUpdate_)
            help->ChangeButtonColor(position.y);
    });
    for (int i = 0; i < kSections; ++i)
        buttons[static_cast<std::size_t>(i)]->clicked.connect([self, i] {
            if (RummyHelpScript* help = self.get())
                help->SmoothTransition(i);
        });
    popup.setHeaderText("How to play Rummy");
    popup.resizePopup(1000, 560);
    popup.select(0);
}

// Without a loader this fails at once and `loaded` does not run. An empty `loaded` is allowed.
engine::Result<void> RummyHelpScript::load(std::function<void()> loaded) {
    shell::GameLoader* loader = shell::GameLoader::Instance();
    if (!loader)
        return engine::fail("no asset loader");
    using Loader = shell::GameLoader;
    return loader->loadAssetsAsync(Loader::Cat::k_eRummyHelpAssets, nullptr,
                                   [loaded = std::move(loaded)](Loader::Cat, Loader::LoadStatus status) {
                                       if (status == Loader::LoadStatus::k_eLoaded && loaded)
                                           loaded();
                                   });
}

// Can return null, so a caller has to test the result before setting `onHide`. The hook is cleared
// here so that one left by an earlier opener does not run when this showing ends.
RummyHelpScript* RummyHelpScript::open(float autoCloseInSeconds, int section, const engine::Node* from) {
    RummyHelpScript* help = shell::PrefabInstantiator::Instance().getLoadedPopup<RummyHelpScript>(1, false);
    if (!help)
        return nullptr;
    help->onHide = nullptr;
    if (from)
        help->setOpenClosePoint(from);
    help->showPopup(autoCloseInSeconds);
    help->node().setAsLastSibling();
    // Has to follow `showPopup`, which stops transitions and jumps to the top.
    if (section > 0)
        help->SmoothTransition(section);
    return help;
}

// A transition still under way is stopped first, or it would go on moving the page after the jump.
// The flag is off during the jump so that a scroll signal from it selects nothing, and is set
// again by hand since the stopped transition may not do it.
void RummyHelpScript::showPopup(float autoCloseInSeconds) {
    shell::BasePopup::showPopup(autoCloseInSeconds);
    engine().tweens().killTarget(this);
    isUpdate_ = false;
    if (engine::ScrollList* page = page_.get())
        page->jumpToTop();
    isUpdate_ = true;
    select(0);
}

// The hook is taken out of `onHide` before it is called, so it runs once even if it calls
// `hidePopup` itself.
void RummyHelpScript::hidePopup() {
    if (auto hook = std::exchange(onHide, nullptr))
        hook();
    shell::BasePopup::hidePopup();
}

// `kNames` is indexed by the value of `closeType`, so its order must follow that enum; a value
// past the end is tracked as an empty name. Without account details the chips are sent as "0".
void RummyHelpScript::popupClosed(CloseType closeType) {
    static constexpr const char* kNames[] = {"CloseButton", "OutsidePress", "BackKey", "Timeout", "External"};
    const auto type = static_cast<std::size_t>(closeType);
    const shell::GameData& data = shell::GameData::instance();
    const auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>();
    shell::ControllerServices::instance().track(
        {std::to_string(data.currTableID()) + "_" + std::to_string(data.gameId), "",
         type < std::size(kNames) ? kNames[type] : "", shell::NameConstants::RUMMY_INFO_CLOSE,
         account ? std::to_string(account->chipsStck) : "0"});
}

float RummyHelpScript::pagePosition() const {
    const engine::ScrollList* page = page_.get();
    return page ? page->verticalPosition() : 1;
}

// Both ways of changing section end here, which keeps heading, buttons and page in agreement.
// `section` must be 0 to 7, as it is used as an index unchecked; `sectionAt` and
// `SmoothTransition` see to that.
void RummyHelpScript::select(int section) {
    shown_ = section;
    if (engine::Text* t = heading_.get())
        t->setText(sections_[static_cast<std::size_t>(shown_)].label);
    for (int k = 0; k < kSections; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (engine::Image* mark = marks_[i].get())
            mark->setColor(k == shown_ ? kSelected : kNormal);
        // The heading over the page names the shown section; on the page it would name it twice.
        if (engine::Node* onPage = pageHeadings_[i].get())
            onPage->setActive(k != shown_);
    }
}

void RummyHelpScript::ChangeButtonColor(float position) {
    select(sectionAt(position));
}

void RummyHelpScript::SmoothTransition(int i) {
    const int section = i >= 0 && i < kSections ? i : 0;
    isUpdate_ = false;
    select(section);
    engine::ScrollList* page = page_.get();
    if (!page)
        return;
    engine::Ref<engine::ScrollList> ref(page);
    engine::Ref<RummyHelpScript> self(this);
    // A second press during a scroll replaces the first tween, so the two do not pull the page
    // different ways.
    engine().tweens().killTarget(this);
    engine()
        .tweens()
        .value([ref] { return ref.get() ? ref->verticalPosition() : 1.0f; },
               [ref](float y) {
                   if (engine::ScrollList* p = ref.get())
                       p->setVerticalPosition(y);
               },
               kDragPos[static_cast<std::size_t>(section)], kJumpSeconds)
        .setTarget(this)
        .onComplete([self] {
            // The section is worked out again from where the page really is. At 0.771 that gives
            // section 1: below its border of 0.821, but not below section 2's 0.679.
            if (RummyHelpScript* help = self.get()) {
                help->isUpdate_ = true;
                help->ChangeButtonColor(help->pagePosition());
            }
        });
}

}  // namespace rummy
