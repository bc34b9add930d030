/*
 * Picks the tints of a button and its caption from four looks, by the enabled state and the stored
 * feature switches. The mode is read anew at each SetEnabled(), so a change of mode shows only at
 * the next call.
 */
#include "table/widgets/SwitchTableText.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace table {

namespace {
// With the switches stored: whether the switch-game feature is on; none without them.
std::optional<bool> switchMode() {
    const auto features = shell::GameData::instance().getSocketMessage<CommonMessage::ABFeatures>();
    if (!features)
        return std::nullopt;
    return features->switchGameEnabled;
}
}  // namespace

int SwitchTableText::spriteIndex(bool enabled) {
    const auto mode = switchMode();
    // Missing switches count as normal mode, and only the enabled case logs it.
    if (!mode) {
        if (enabled)
            shell::CommonUtility::setErrorLog("GetSprite abfeatures null");
        return enabled ? 0 : 1;
    }
    if (*mode)
        return enabled ? 2 : 3;
    return enabled ? 0 : 1;
}

int SwitchTableText::colourIndex(bool enabled) {
    // Falls back to normal mode silently, so one SetEnabled() logs at most once.
    if (switchMode().value_or(false))
        return enabled ? 2 : 3;
    return enabled ? 0 : 1;
}

void SwitchTableText::SetEnabled(bool val) {
    if (engine::Image* image = image_.get())
        image->setColor(buttonColours_[static_cast<std::size_t>(spriteIndex(val))]);
    if (engine::Text* text = text_.get())
        text->setColor(captionColours_[static_cast<std::size_t>(colourIndex(val))]);
}

}  // namespace table
