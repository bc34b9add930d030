/*
 * Finds or makes the popup node under a layer, then fills it for one finished tournament. on()
 * returns the popup already there or builds a hidden one, and setData() writes the place into the
 * info text and lets the base class pick the buttons for the scene. One popup is reused, so
 * setData() has to run before each showing.
 */
#include "games/rummy/views/DealsRummyTournamentLostPopup.h"

#include <array>

#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

DealsRummyTournamentLostPopup& DealsRummyTournamentLostPopup::build(engine::Node& root) {
    engine::Text& info = shell::WidgetBuilder::text(root, "InfoText", {0, 20}, {700, 120}, 30);
    DealsRummyTournamentLostPopup& popup =
        root.addComponent<DealsRummyTournamentLostPopup>(addButtons(root), engine::Ref<engine::Text>(&info));
    popup.resizePopup(800, 460);
    popup.setHeaderText("Tournament Over");
    popup.connectButtons();
    return popup;
}

DealsRummyTournamentLostPopup& DealsRummyTournamentLostPopup::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* popup = existing->getComponent<DealsRummyTournamentLostPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

std::string DealsRummyTournamentLostPopup::ordinal(int32_t rank) {
    static constexpr std::array<const char*, 5> kPlaces{"1st", "2nd", "3rd", "4th", "5th"};
    // The range test comes before the index, so rank - 1 stays within 0 to 4: rank 5 reads entry
    // 4, "5th".
    return rank >= 1 && rank <= 5 ? kPlaces[static_cast<std::size_t>(rank - 1)] : "";
}

void DealsRummyTournamentLostPopup::setData(int32_t rank, int32_t scene) {
    rank_ = rank;
    if (engine::Text* t = infoText_.get())
        t->setText("You've finished in " + ordinal(rank) + " place.");
    showButtonsFor(scene);
}

}  // namespace rummy
