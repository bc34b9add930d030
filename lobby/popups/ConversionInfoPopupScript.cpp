/*
 * Lists the exchange rate of three games, one row each. build lays out the rows with their names
 * and empty figures, and setData later fills in coins and chips from the server's reply, matching
 * rows by game id. Opening the popup sends a tracking event.
 */
#include "lobby/popups/ConversionInfoPopupScript.h"

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lobby/model/ConversionMath.h"
#include "messages/common/CommonMessage/CommonAccountUxResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"

namespace lobby {

namespace CM = CommonMessage;

void ConversionInfoPopupScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts p;
    const char* games[] = {"TeenPatti", "Rummy", "Poker"};
    // These tables run parallel to the names above: index 0 is the first game's coin text, chip
    // text and gold image. Reordering one without the others would put a rate beside the wrong
    // game.
    engine::Ref<engine::Text>* coins[] = {&p.qxtChip, &p.qzChip, &p.wqChip};
    engine::Ref<engine::Text>* chips[] = {&p.qxtChipText, &p.qzChipText, &p.wqChipText};
    engine::Ref<engine::Image>* gold[] = {&p.goldChipImg1, &p.goldChipImg2, &p.goldChipImg3};
    for (int i = 0; i < 3; ++i) {
        // The rows stand at 90, 0 and -90, from top to bottom.
        const float y = 90.0f - 90.0f * static_cast<float>(i);
        engine::Node& row = root.addChild(std::string(games[i]) + "Row");
        row.setLocalPosition({0, y, 0});
        row.setSize({760, 70});
        WidgetBuilder::text(row, "Game", {-260, 0}, {220, 50}, 30, games[i]);
        *gold[i] = &WidgetBuilder::image(row, "GoldChipImg", {-100, 0}, {44, 44}, {0.95f, 0.75f, 0.20f, 1});
        *coins[i] = &WidgetBuilder::text(row, "Coins", {-10, 0}, {120, 50}, 32);
        WidgetBuilder::text(row, "Sign", {70, 0}, {40, 50}, 32, ":");
        *chips[i] = &WidgetBuilder::text(row, "Chips", {180, 0}, {180, 50}, 32);
    }
    // The parts are handed over only after the loop has filled them.
    auto& popup = root.addComponent<ConversionInfoPopupScript>(p);
    popup.resizePopup(900, 460);
    popup.setHeaderText("Coin to Chip Exchange Rate");
}

// Rows may come in any order. A game the reply leaves out keeps its earlier text, as do all three
// when the list is missing; if an id comes twice, the later row wins.
void ConversionInfoPopupScript::setData(const CM::CommonAccountUxResponse& response) {
    if (!response.chipsConversionList)
        return;
    for (const auto& row : *response.chipsConversionList) {
        if (!row)
            continue;
        engine::Text* coins = nullptr;
        engine::Text* chips = nullptr;
        if (row->gid == 1) {
            coins = parts_.qxtChip.get();
            chips = parts_.qxtChipText.get();
        } else if (row->gid == 2) {
            coins = parts_.qzChip.get();
            chips = parts_.qzChipText.get();
        } else if (row->gid == 3) {
            coins = parts_.wqChip.get();
            chips = parts_.wqChipText.get();
        } else {
            // An id without a row on this popup is skipped, and the loop goes on to the next
            // entry.
            continue;
        }
        const ConversionMath::Ratio r = ConversionMath::ratio(row->exchangeRate);
        if (coins)
            coins->setText(std::to_string(r.coins));
        if (chips)
            chips->setText(std::to_string(r.chips));
    }
}

void ConversionInfoPopupScript::onOpenComplete() {
    shell::ControllerServices::instance().track(
        {"", "", shell::GamePlayUtils::instance().getTrackGameID(), "ConversionShown", ""});
}

}  // namespace lobby
