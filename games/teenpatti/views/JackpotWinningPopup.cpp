/*
 * Shows the consolation amount and offers two ways out: back to the table, or on to the
 * explanation of the qualifying hands. JackpotScript sets jackpotScript and the amount before it
 * shows the popup, and Know more goes back through that reference to open the next popup.
 */
#include "games/teenpatti/views/JackpotWinningPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/model/JackpotTexts.h"
#include "games/teenpatti/views/JackpotScript.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"

namespace teenpatti {

namespace {

constexpr engine::Color kGold{1.0f, 0.82f, 0.20f, 1};

}  // namespace

void JackpotWinningPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    WidgetBuilder::text(root, "Text", {0, 45}, {520, 30}, 22, "You won a portion of the Jackpot");
    // Created without text; setAmount fills it, so that call has to come before the popup is
    // shown.
    engine::Text& value = WidgetBuilder::text(root, "Value", {0, -5}, {520, 44}, 34);
    value.setColor(kGold);
    engine::Button& more = WidgetBuilder::button(root, "KnowMoreButton", {-120, -90}, {200, 64}, "Know more");
    engine::Button& cancel = WidgetBuilder::button(root, "CancelButton", {120, -90}, {200, 64}, "Close",
                                                   WidgetBuilder::kSecondaryButtonColor);
    // Captions with room inside their buttons.
    for (engine::Button* b : {&more, &cancel})
        if (engine::Text* caption = WidgetBuilder::buttonLabel(*b))
            caption->setFontSize(28);
    auto& popup = root.addComponent<JackpotWinningPopup>(&value);
    popup.setHeaderText("JACKPOT");
    popup.resizePopup(640, 340);
    more.clicked.connect([&popup] { popup.knowmoreClicked(); });
    cancel.clicked.connect([&popup] { popup.cancelClicked(); });
}

void JackpotWinningPopup::setAmount(int64_t amount) {
    if (engine::Text* t = valueText_.get())
        t->setText(JackpotTexts::consolationText(amount));
}

void JackpotWinningPopup::knowmoreClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
    // This popup has already been told to hide when the explanation is asked for. With an empty
    // reference the button only closes the popup.
    if (JackpotScript* jackpot = jackpotScript.get())
        jackpot->openInsurance();
}

void JackpotWinningPopup::cancelClicked() {
    // Unlike Know more, this closes without the animation, and the chip sound takes the place of
    // the button click.
    HidePopupWithoutAnim();
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(shell::AudioPlayer::CHIPS_COLLECTION, 0);
}

}  // namespace teenpatti
