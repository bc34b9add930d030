/*
 * Tells the player how chips were converted, in a single-row or a two-row view. setData picks the
 * view from the server's reply, fills it in and notes the row count in rowShown_. Showing and
 * closing then send that count to tracking, so setData has to come before showPopup. The close
 * event also carries how long the popup was open.
 */
#include "lobby/popups/ConversionPopup.h"

#include <vector>

#include "engine/AmountMath.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lobby/model/ConversionMath.h"
#include "messages/common/CommonMessage/CommonAccountUxResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/ConversionUtility.h"

namespace lobby {

namespace {
namespace CM = CommonMessage;
using shell::WidgetBuilder;

// Amounts of up to eight digits are written in full; 100000000 is the first to take the shorter
// form.
std::string f8(int64_t v) {
    return ConversionPopup::groupedUpTo(v, 99999999);
}
std::string rowText(const CM::ChipsConversion& row) {
    return f8(row.chips) + "  x " + shell::ConversionUtility::plainForm(row.multiplier);
}
void setText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.get())
        t->setText(text);
}
void show(const engine::Ref<engine::Node>& ref, bool on) {
    if (engine::Node* n = ref.get())
        n->setActive(on);
}
}  // namespace

// The limit itself still counts as full form. The cast to double loses nothing for amounts from 0
// up to the limits used here, since they are far below 2^53.
std::string ConversionPopup::groupedUpTo(int64_t value, int64_t limit) {
    return value <= limit ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value))
                          : shell::ConversionUtility::getNormalizedNumber(value, 2, 4);
}

void ConversionPopup::build(engine::Node& root) {
    Parts p;
    engine::Node& single = root.addChild("SingleView");
    single.setSize({800, 300});
    p.qxtIcon =
        &WidgetBuilder::image(single, "QxtIcon", {-300, 40}, {70, 70}, {0.85f, 0.20f, 0.25f, 1}).node();
    // Shares its place with the icon above; setData shows one and hides the other.
    p.qzIcon = &WidgetBuilder::image(single, "QzIcon", {-300, 40}, {70, 70}, {0.20f, 0.55f, 0.85f, 1}).node();
    p.schipAmnt = &WidgetBuilder::text(single, "ChipAmount", {0, 40}, {420, 50}, 36);
    p.sTotalChips = &WidgetBuilder::text(single, "TotalChips", {0, -40}, {420, 50}, 40);
    p.singleRowBullet =
        &WidgetBuilder::image(single, "SingleRowBullet", {-300, -110}, {20, 20}, {1, 1, 1, 1}).node();
    p.singleRowsecondBulletText = &WidgetBuilder::text(single, "SecondBulletText", {40, -110}, {600, 40}, 26,
                                                       "Your Teen Patti chips are converted into");
    engine::Node& multiple = root.addChild("MultipleView");
    multiple.setSize({800, 300});
    p.mchipAmnt1 = &WidgetBuilder::text(multiple, "ChipAmount1", {-150, 70}, {360, 50}, 32);
    p.mchipAmntTotal1 = &WidgetBuilder::text(multiple, "ChipAmountTotal1", {220, 70}, {260, 50}, 32);
    p.mchipAmnt2 = &WidgetBuilder::text(multiple, "ChipAmount2", {-150, 0}, {360, 50}, 32);
    p.mchipAmntTotal2 = &WidgetBuilder::text(multiple, "ChipAmountTotal2", {220, 0}, {260, 50}, 32);
    p.mJVTotalChips = &WidgetBuilder::text(multiple, "TotalChips", {0, -80}, {500, 50}, 40);
    p.bullet2 = &WidgetBuilder::image(multiple, "Bullet2", {-360, 0}, {20, 20}, {1, 1, 1, 1}).node();
    // Both views stay hidden until setData chooses one.
    single.setActive(false);
    multiple.setActive(false);
    p.singleView = &single;
    p.multipleView = &multiple;
    auto& popup = root.addComponent<ConversionPopup>(p);
    popup.resizePopup(900, 480);
    popup.setHeaderText("Chips Converted");
}

// Returns false when the reply has no usable row; neither view is then visible, and the caller can
// tell there is nothing to show.
bool ConversionPopup::setData(const CM::CommonAccountUxResponse& response) {
    // Both are hidden first, so a second call cannot leave the earlier view under the new one.
    show(parts_.singleView, false);
    show(parts_.multipleView, false);
    // The pointers lead into the reply, so they must not outlive this call.
    std::vector<const CM::ChipsConversion*> rows;
    if (response.chipsConversionList)
        for (const auto& row : *response.chipsConversionList)
            if (row)
                rows.push_back(&*row);
    if (rows.empty())
        return false;
    // Built in step with rows, so the positions that twoRowOrder returns index rows directly.
    // Filtering one list and not the other would break that.
    std::vector<int32_t> gids;
    for (const auto* row : rows)
        gids.push_back(row->gid);
    if (const auto order = ConversionMath::twoRowOrder(gids)) {
        rowShown_ = 2;
        show(parts_.multipleView, true);
        const CM::ChipsConversion& c1 = *rows[order->first];
        const CM::ChipsConversion& c2 = *rows[order->second];
        setText(parts_.mchipAmnt1, rowText(c1));
        setText(parts_.mchipAmntTotal1, f8(c1.resultchips));
        setText(parts_.mchipAmnt2, rowText(c2));
        setText(parts_.mchipAmntTotal2, f8(c2.resultchips));
        // The total may run to nine digits in full, one more than the single amounts above.
        const int64_t sum = engine::AmountMath::add(c1.resultchips, c2.resultchips);
        setText(parts_.mJVTotalChips, groupedUpTo(sum, 999999999));
        return true;
    }
    // Without a two-row order only the first usable row is shown, however many there are.
    const CM::ChipsConversion& row = *rows.front();
    show(parts_.bullet2, false);
    show(parts_.singleRowBullet, true);
    if (row.gid == 2)
        setText(parts_.singleRowsecondBulletText, "Your Rummy chips are converted into");
    rowShown_ = 1;
    show(parts_.qxtIcon, row.gid == 1);
    // Any id other than 1 gets this icon, not just 2.
    show(parts_.qzIcon, row.gid != 1);
    show(parts_.singleView, true);
    setText(parts_.schipAmnt, rowText(row));
    setText(parts_.sTotalChips, groupedUpTo(row.resultchips, 99999999));
    return true;
}

// Sends the row count as "1" or "2", whichever view setData chose last.
void ConversionPopup::showPopup(float autoCloseInSeconds) {
    BasePopup::showPopup(autoCloseInSeconds);
    // Taken anew at each showing, so the close event measures this opening alone.
    startTime_ = engine().clock().utcSecondsSince1970();
    shell::ControllerServices::instance().track({"", "", std::to_string(rowShown_), "SawCommonAccount", ""});
}

void ConversionPopup::onCloseComplete() {
    BasePopup::onCloseComplete();
    // Whole seconds between two clock readings: shown at 1000 and closed at 1012 sends "12".
    const int64_t open = engine().clock().utcSecondsSince1970() - startTime_;
    shell::ControllerServices::instance().track(
        {"", "", std::to_string(rowShown_), "ClosedCommonAccount", std::to_string(open)});
}

}  // namespace lobby
