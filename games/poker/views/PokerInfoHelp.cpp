/*
 * A help popup with fixed rules and four live table figures. build() creates the nodes, collects
 * them in Parts and hands those to the component; opening then fills the figures from the stored
 * TableInfo. isAnimating_ is true from the start of opening or closing until the matching
 * completion, and onAppResume() uses it to decide whether to hide the popup. Opening and closing
 * each send a tracking event.
 */
#include "games/poker/views/PokerInfoHelp.h"

#include <string>

#include "engine/AmountMath.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/views/PokerChipLabel.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "table/flow/GameParentController.h"

namespace poker {

namespace {

constexpr const char* kRules[] = {
    "Each player gets two hole cards; five community cards are dealt in the middle.",
    "Blinds start the betting; then check, call, bet, raise or fold in turn.",
    "The flop shows three cards, the turn a fourth and the river a fifth.",
    "The best five-card hand from your two cards and the board wins the pot.",
    "A player all in can win only the pot they paid into; the rest forms side pots.",
};
// The order is shared by index with kFigureLabels and with the values in startPopupOpen(), so a
// change to one needs the same change in the others.
constexpr const char* kFigureNames[] = {"MaxBuyIn", "MinBuyIn", "SmallBlind", "BigBlind"};
constexpr const char* kFigureLabels[] = {"Maximum buy-in", "Minimum buy-in", "Small blind", "Big blind"};
constexpr engine::Color kPage{0.07f, 0.30f, 0.20f, 1};
constexpr engine::Color kChip{0.93f, 0.75f, 0.20f, 1};

// The hand tag the help's events carry: only while a table's information is stored.
std::string handTag() {
    if (!shell::GameData::instance().getSocketMessage<PokerMessage::TableInfo>())
        return "";
    const table::GameParentController* table = table::GameParentController::Instance();
    return table ? table->tableGameNumberTag() : "";
}

void track(const std::string& st3, const std::string& name) {
    shell::ControllerServices::instance().track(
        {handTag(), "", st3, name, table::GameParentController::chipsText()});
}

}  // namespace

// Parts must be complete before addComponent(), which passes it to the popup. The Value texts are
// created without a caption and get one when the popup opens.
void PokerInfoHelp::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts p;
    engine::Node& view = root.addChild("ScrollRect");
    view.setSize({940, 440});
    p.scrollRect = &view.addComponent<engine::ScrollList>();
    engine::Node& page = view.addChild("Content");
    page.setSize({940, 440});
    p.scrollRect->setContent(&page);
    p.scrollRect->setDirections(false, true);
    p.displayImg = &WidgetBuilder::image(page, "DisplayImg", {0, 70}, {900, 220}, kPage);
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        // Rows go down by 40 from y = 80, so the five rules end at -80 inside the 220-high panel.
        // A sixth at -120 would fall outside it.
        engine::Text& rule =
            WidgetBuilder::text(p.displayImg->node(), "Rule" + std::to_string(i),
                                {0, 80 - 40.0f * static_cast<float>(i)}, {860, 36}, 20, kRules[i]);
        rule.setAlignment(engine::Text::Align::MiddleLeft);
    }
    engine::Node& figures = page.addChild("TableFigures");
    figures.setLocalPosition({0, -140, 0});
    p.chipImg = &WidgetBuilder::image(figures, "ChipImg", {-380, 0}, {60, 60}, kChip);
    PokerChipLabel::showChipArt(*p.chipImg);
    for (int i = 0; i < kFigures; ++i) {
        engine::Node& row = figures.addChild(kFigureNames[i]);
        // The four rows sit at y = 60, 20, -20 and -60.
        row.setLocalPosition({40, 60 - 40.0f * static_cast<float>(i), 0});
        WidgetBuilder::text(row, "Label", {-150, 0}, {300, 36}, 22, kFigureLabels[i])
            .setAlignment(engine::Text::Align::MiddleLeft);
        p.displayText[static_cast<std::size_t>(i)] =
            &WidgetBuilder::text(row, "Value", {150, 0}, {260, 36}, 22);
    }
    auto& popup = root.addComponent<PokerInfoHelp>(p);
    popup.setHeaderText("How to play Poker");
    popup.resizePopup(1000, 560);
}

void PokerInfoHelp::startPopupOpen() {
    // Set before the base call, so that if the base completes the opening at once,
    // onOpenComplete() has the last word and the flag does not stay true.
    isAnimating_ = true;
    BasePopup::startPopupOpen();
    if (engine::Image* img = parts_.displayImg.get())
        img->node().setActive(true);
    // Read again at each opening, so the figures follow the table currently stored. Without a
    // TableInfo the texts keep what they had.
    if (const auto info = shell::GameData::instance().getSocketMessage<PokerMessage::TableInfo>()) {
        if (engine::ScrollList* scroll = parts_.scrollRect.get())
            scroll->jumpToTop();
        const int64_t limit = PokerGameData::kTableAmountLimit;
        // jackpotValue supplies the small blind and its double the big blind: 50 gives 50 and 100.
        const std::array<int64_t, kFigures> values{info->maxBuyin, info->minBuyin, info->jackpotValue,
                                                   engine::AmountMath::mul(info->jackpotValue, 2)};
        // A text that no longer exists is skipped and the other figures are still written.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (engine::Text* t = parts_.displayText[i].get())
                t->setText(PokerGameData::getFormattedAmountString(values[i], limit));
    }
    track("", "PokerInfoShown");
}

void PokerInfoHelp::onOpenComplete() {
    isAnimating_ = false;
}

void PokerInfoHelp::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // From here until onCloseComplete() the popup counts as animating again.
    isAnimating_ = true;
}

void PokerInfoHelp::onCloseComplete() {
    isAnimating_ = false;
    BasePopup::onCloseComplete();
    track("Manual", "PokerInfoClosed");
}

// A popup caught halfway through opening or closing is hidden outright, while one that is fully
// open stays as it is.
void PokerInfoHelp::onAppResume() {
    if (isAnimating_)
        HidePopupWithoutAnim();
}

}  // namespace poker
