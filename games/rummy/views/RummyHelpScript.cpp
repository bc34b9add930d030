#include "games/rummy/views/RummyHelpScript.h"

#include <utility>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
constexpr engine::Color kSelected{0.95f, 0.72f, 0.15f, 1};
constexpr engine::Color kNormal{0.22f, 0.25f, 0.32f, 1};
}  // namespace

std::vector<RummyHelpScript::Section> RummyHelpScript::parseSections(std::string_view data) {
    std::vector<Section> out;
    while (!data.empty() && static_cast<int>(out.size()) < kSections) {
        const auto nl = data.find('\n');
        std::string_view line = data.substr(0, nl);
        data = nl == std::string_view::npos ? std::string_view() : data.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const auto bar = line.find('|');
        out.push_back({std::string(line.substr(0, bar)),
                       bar == std::string_view::npos ? std::string() : std::string(line.substr(bar + 1))});
    }
    while (static_cast<int>(out.size()) < kSections)
        out.push_back({"Section " + std::to_string(out.size()), {}});
    return out;
}

RummyHelpScript::RummyHelpScript(std::vector<Section> sections, engine::Ref<engine::Text> heading,
                                 engine::Ref<engine::Text> body,
                                 std::array<engine::Ref<engine::Image>, kSections> marks)
    : sections_(std::move(sections)), heading_(heading), body_(body), marks_(marks) {}

void RummyHelpScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    const std::string* data = nullptr;
    if (shell::GameLoader* loader = shell::GameLoader::Instance())
        data = loader->assets().data(kSectionsData);
    auto sections = parseSections(data ? std::string_view(*data) : std::string_view());

    WidgetBuilder::text(root, "Title", {0, 230}, {900, 50}, 36, "How to play Rummy");
    engine::Node& column = root.addChild("Sections");
    column.setLocalPosition({-330, 0, 0});
    std::array<engine::Ref<engine::Image>, kSections> marks;
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < kSections; ++i) {
        engine::Button& b = WidgetBuilder::button(column, "Section" + std::to_string(i),
                                                  {0, 175.0f - 50.0f * static_cast<float>(i)}, {260, 44},
                                                  sections[static_cast<std::size_t>(i)].label, kNormal);
        marks[static_cast<std::size_t>(i)] = b.node().getComponent<engine::Image>();
        buttons.push_back(&b);
    }
    engine::Text& heading = WidgetBuilder::text(root, "Section", {150, 150}, {620, 50}, 32);
    engine::Text& body = WidgetBuilder::text(root, "Body", {150, 0}, {620, 240}, 24);
    auto& popup = root.addComponent<RummyHelpScript>(std::move(sections), engine::Ref<engine::Text>(&heading),
                                                     engine::Ref<engine::Text>(&body), marks);
    engine::Ref<RummyHelpScript> self(&popup);
    for (int i = 0; i < kSections; ++i)
        buttons[static_cast<std::size_t>(i)]->clicked.connect([self, i] {
            if (RummyHelpScript* help = self.get())
                help->SmoothTransition(i);
        });
    popup.resizePopup(1000, 560);
    popup.SmoothTransition(0);
}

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

RummyHelpScript* RummyHelpScript::open(float autoCloseInSeconds, int section, const engine::Node* from) {
    RummyHelpScript* help = shell::PrefabInstantiator::Instance().getLoadedPopup<RummyHelpScript>(1, false);
    if (!help)
        return nullptr;
    if (from)
        help->setOpenClosePoint(from);
    help->showPopup(autoCloseInSeconds);
    help->node().setAsLastSibling();
    if (section > 0)
        help->SmoothTransition(section);
    return help;
}

void RummyHelpScript::SmoothTransition(int i) {
    shown_ = i >= 0 && i < kSections ? i : 0;
    const Section& s = sections_[static_cast<std::size_t>(shown_)];
    if (engine::Text* t = heading_.get())
        t->setText(s.label);
    if (engine::Text* t = body_.get())
        t->setText(s.text);
    for (int k = 0; k < kSections; ++k)
        if (engine::Image* mark = marks_[static_cast<std::size_t>(k)].get())
            mark->setColor(k == shown_ ? kSelected : kNormal);
}

}  // namespace rummy
