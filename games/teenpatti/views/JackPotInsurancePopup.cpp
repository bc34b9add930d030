/*
 * Builds and runs the popup that tells which losing hand earns a part of the jackpot. build lays
 * out the widgets with a general sentence, and an opening swaps in the line for the table's own
 * hand type when the stored table info yields one.
 */
#include "games/teenpatti/views/JackPotInsurancePopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/model/JackpotTexts.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace teenpatti {

void JackPotInsurancePopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    engine::Text& line3 = WidgetBuilder::text(
        root, "Line3", {0, 25}, {560, 90}, 22,
        "If you lose in Show/Sideshow with a good hand, you win a portion of the Jackpot");
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -90}, {200, 64}, "OK");
    auto& popup = root.addComponent<JackPotInsurancePopup>(&line3);
    popup.setHeaderText("JACKPOT");
    popup.resizePopup(680, 340);
    ok.clicked.connect([&popup] { popup.OkbtnClicked(); });
}

void JackPotInsurancePopup::startPopupOpen() {
    // The text is set before the base class opens the popup, so the line is already right when it
    // appears. With no table info stored, the line stays as it was.
    const auto info = shell::GameData::instance().getSocketMessage<TeenpattiMessage::TableInfo>();
    // An unknown hand type keeps the template's line.
    if (info)
        if (const auto line = JackpotTexts::consolationLine(info->jackpotWinningCardType))
            if (engine::Text* text = line3_.get())
                text->setText(*line);
    BasePopup::startPopupOpen();
}

void JackPotInsurancePopup::OkbtnClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

}  // namespace teenpatti
