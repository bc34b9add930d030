/*
 * Builds the dimmed loading overlay and ties its parts and its close timer to being enabled.
 * Enabling lights the parts and starts the timer, whose end makes the node inactive. Disabling
 * cancels a close still pending.
 */
#include "shell/popups/SwitchGameBg.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"

namespace shell {

namespace {
constexpr const char* kAutoClose = "AutoClose";
}

SwitchGameBg& SwitchGameBg::build(engine::Node& overlay) {
    Parts p;
    // An image already on the overlay is reused and only recoloured.
    p.Bg = overlay.getComponent<engine::Image>();
    if (!p.Bg)
        p.Bg = &overlay.addComponent<engine::Image>();
    p.Bg->setColor({0, 0, 0, 0.6f});
    p.Logo = &WidgetBuilder::image(overlay, "Logo", {0, 90}, {160, 160}, {0.93f, 0.72f, 0.16f, 1});
    engine::Image& loader = WidgetBuilder::image(overlay, "Loader", {0, -40}, {60, 60}, {1, 1, 1, 0.9f});
    p.Loader = &loader.node();
    p.TextLoading = &WidgetBuilder::text(overlay, "TextLoading", {0, -110}, {600, 50}, 32, kLoadingText);
    return overlay.addComponent<SwitchGameBg>(std::move(p));
}

void SwitchGameBg::ShowLoding(bool val) {
    if (engine::Text* text = parts_.TextLoading.get())
        text->setEnabled(val);
    if (engine::Image* bg = parts_.Bg.get())
        bg->setEnabled(val);
    if (engine::Image* logo = parts_.Logo.get())
        logo->setEnabled(val);
    if (engine::Node* loader = parts_.Loader.get())
        loader->setActive(val);
}

void SwitchGameBg::onEnable() {
    ShowLoding(true);
    // The timer is keyed by this component and the name; dropping a pending one first gives each
    // showing its full 7 s.
    engine().scheduler().cancel(*this, kAutoClose);
    engine().scheduler().invoke(*this, kAutoClose, kAutoCloseSeconds, [this] { AutoClose(); });
}

void SwitchGameBg::onDisable() {
    engine().scheduler().cancel(*this, kAutoClose);
}

void SwitchGameBg::AutoClose() {
    node().setActive(false);
}

}  // namespace shell
