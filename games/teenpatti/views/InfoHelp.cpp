/*
 * Builds the table help popup in code and refreshes it at each opening from the last stored
 * TableInfo message. build() lays out two help pictures in the same place and four figure rows
 * below them, then hands references to these parts to the component. startPopupOpen() shows one of
 * the pictures and fills the rows, checking each reference first because its object may be gone.
 * Opening and closing each send a tracking event with the user's chips.
 */
#include "games/teenpatti/views/InfoHelp.h"

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/model/TeenpattiSeatLook.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "table/widgets/ChipArt.h"

namespace teenpatti {

namespace {

using shell::WidgetBuilder;

constexpr engine::Color kOrdinaryHelp{0.12f, 0.35f, 0.22f, 1};
constexpr engine::Color kVariationHelp{0.32f, 0.16f, 0.45f, 1};
constexpr engine::Color kChip{0.85f, 0.65f, 0.15f, 1};
// Indexed by Figure, like the labels below and the texts in startPopupOpen(); a change of order
// has to be made in all of them. The names also become the node names, with "Label" or "Chip"
// added for a row's other parts.
constexpr const char* kFigureNames[] = {"ChaalLimit", "PotLimit", "MaxBlinds", "Boot"};
constexpr const char* kFigureLabels[] = {"Chaal limit", "Pot limit", "Max blinds", "Boot"};
// The hands, best first, by the seat's own names for them.
constexpr int32_t kBestHand = 1, kWorstHand = 6;
constexpr const char* kVariationLines[] = {
    "The dealer picks a variation for each game;",
    "its name shows at the top of the table.",
    "Tap the name to read this help again.",
};

std::string grouped(int64_t value) {
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value));
}

// Both pictures get the same position and size, so one covers the other unless startPopupOpen()
// switches one off.
engine::Node& picture(engine::Node& page, const char* name, engine::Color colour) {
    return WidgetBuilder::image(page, name, {0, 55}, {700, 250}, colour).node();
}

// Row 0 sits at y = 95 and each further row 38 lower, so row 5 is at -95 and six rows fill the 250
// high picture evenly.
void line(engine::Node& picture, int row, const std::string& text) {
    WidgetBuilder::text(picture, "Line" + std::to_string(row), {0, 95 - 38.0f * static_cast<float>(row)},
                        {660, 34}, 22, text);
}

}  // namespace

void InfoHelp::build(engine::Node& root) {
    Parts p;
    engine::Node& view = root.addChild("ScrollRect");
    view.setSize({760, 440});
    p.scrollRect = &view.addComponent<engine::ScrollList>();
    engine::Node& page = view.addChild("Content");
    page.setSize({760, 440});
    p.scrollRect->setContent(&page);
    p.scrollRect->setDirections(false, true);

    engine::Node& ordinary = picture(page, "HelpPicture", kOrdinaryHelp);
    // The hand's number serves as its printed rank and, less one, as its row: hand 1 goes to row 0
    // and hand 6 to row 5.
    for (int32_t hand = kBestHand; hand <= kWorstHand; ++hand)
        line(ordinary, hand - kBestHand, std::to_string(hand) + ". " + TeenpattiSeatLook::handName(hand));
    engine::Node& variation = picture(page, "VariationHelpPicture", kVariationHelp);
    for (std::size_t i = 0; i < std::size(kVariationLines); ++i)
        line(variation, static_cast<int>(i) + 1, kVariationLines[i]);
    p.helpImg = {&ordinary, &variation};

    // The rows run from y = -95 down to -203 in steps of 36, between the picture's lower edge at
    // -70 and the page's at -220. A fifth row would not fit without a taller page.
    for (int i = 0; i < kFigures; ++i) {
        const auto row = static_cast<std::size_t>(i);
        const float y = -95 - 36.0f * static_cast<float>(i);
        WidgetBuilder::text(page, std::string(kFigureNames[row]) + "Label", {-150, y}, {260, 30}, 20,
                            kFigureLabels[row]);
        p.displayText[row] = &WidgetBuilder::text(page, kFigureNames[row], {150, y}, {260, 30}, 20);
        // chipImg has two entries, so only the chaal and pot limits get a chip; the test also
        // keeps the later rows from indexing past its end.
        if (row < p.chipImg.size()) {
            engine::Image& chip =
                WidgetBuilder::image(page, std::string(kFigureNames[row]) + "Chip", {20, y}, {24, 24}, kChip);
            chip.setRaycastTarget(false);
            // The bet's chips; the plain colour stays only while the common pictures are away.
            table::ChipArt::show(chip, table::ChipArt::kStack);
            p.chipImg[row] = &chip;
        }
    }
    // Added last because the constructor takes the finished parts.
    auto& popup = root.addComponent<InfoHelp>(p);
    popup.setHeaderText("TABLE INFO");
    popup.resizePopup(800, 560);
}

void InfoHelp::startPopupOpen() {
    BasePopup::startPopupOpen();
    // Without a stored message the popup still opens and is tracked, with its pictures and texts
    // left as they were.
    if (const auto info = shell::GameData::instance().getSocketMessage<TeenpattiMessage::TableInfo>()) {
        // Entry 1 is shown when isVariant is true and entry 0 when it is false, so exactly one
        // picture is on.
        for (std::size_t i = 0; i < parts_.helpImg.size(); ++i)
            if (engine::Node* picture = parts_.helpImg[i].get())
                picture->setActive((i == 1) == info->isVariant);
        if (engine::ScrollList* scroll = parts_.scrollRect.get())
            scroll->jumpToTop();
        // The limits count only as a pair: a chaal limit of 1,280 with a pot limit of 0 shows "No
        // Limit" in both rows and hides both chips.
        const bool limits = info->chaalLimit > 0 && info->potLimit > 0;
        for (const auto& chip : parts_.chipImg)
            if (engine::Image* c = chip.get())
                c->node().setActive(limits);
        // In Figure order. The blinds row is a constant of the class, while the boot comes from
        // the message's ante.
        const std::array<std::string, kFigures> texts{limits ? grouped(info->chaalLimit) : "No Limit",
                                                      limits ? grouped(info->potLimit) : "No Limit",
                                                      kMaxBlinds, grouped(info->ante)};
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (engine::Text* t = parts_.displayText[i].get())
                t->setText(texts[i]);
    }
    TeenpattiTracking::send("TeenPattiInfoShown", "", "", TeenpattiTracking::userChips());
}

void InfoHelp::onCloseComplete() {
    BasePopup::onCloseComplete();
    // "Manual" however it closed.
    TeenpattiTracking::send("TeenPattiInfoClosed", "", "Manual", TeenpattiTracking::userChips());
}

}  // namespace teenpatti
