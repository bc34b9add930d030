/*
 * Builds the table help and the bonus-count popup once, hidden, and shows them when the table
 * controller asks. Control comes in through the driver that create() returns, which forwards to
 * the component on the scene node. Opening the help first fills it from the stored table info,
 * then starts the closing timer if one is wanted. The close button and that timer both end in
 * closeInfoHelp, so the timer and the tracking are handled in one place. The nodes are held as
 * weak references and tested before use.
 */
#include "games/teenpatti/views/TeenpattiTablePopups.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"

namespace teenpatti {

namespace {

namespace CM = CommonMessage;
namespace TM = TeenpattiMessage;
using shell::WidgetBuilder;

constexpr engine::Color kPanel{0.10f, 0.12f, 0.17f, 0.97f};
constexpr engine::Color kOrdinaryHelp{0.12f, 0.35f, 0.22f, 1};
constexpr engine::Color kVariationHelp{0.32f, 0.16f, 0.45f, 1};
constexpr engine::Color kChip{0.85f, 0.65f, 0.15f, 1};

// The result can be null, so the caller tests it before reading any field.
template <class T>
std::shared_ptr<T> stored() {
    return shell::GameData::instance().getSocketMessage<T>();
}

// The amount passes through a double, which holds whole numbers exactly up to 2^53, about 9
// quadrillion.
std::string grouped(int64_t value) {
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value));
}

// The caller owns this driver but not the view, which lives on its node. If the view goes first,
// the reference yields null and the calls do nothing.
class PopupsDriver : public TablePopups {
  public:
    explicit PopupsDriver(TeenpattiTablePopups& view) : view_(&view) {}
    void showInfoHelp(float autoCloseSeconds) override {
        if (TeenpattiTablePopups* view = view_.get())
            view->showInfoHelp(autoCloseSeconds);
    }
    void showNolimitCount(int32_t count) override {
        if (TeenpattiTablePopups* view = view_.get())
            view->showNolimitCount(count);
    }

  private:
    engine::Ref<TeenpattiTablePopups> view_;
};

}  // namespace

std::unique_ptr<TablePopups> TeenpattiTablePopups::create(engine::Node& layer) {
    engine::Node& node = layer.addChild(kName);
    auto& view = node.addComponent<TeenpattiTablePopups>();
    view.build();
    return std::make_unique<PopupsDriver>(view);
}

// Runs once, from create(), before the driver is handed out. Until it has run the references are
// empty and the show methods have nothing to act on.
void TeenpattiTablePopups::build() {
    engine::Node& root = node();
    engine::Node& help = WidgetBuilder::image(root, "InfoHelp", {0, 20}, {760, 520}, kPanel).node();
    WidgetBuilder::text(help, "Title", {0, 225}, {700, 40}, 28, "TABLE INFO");
    // The help picture: the hand ranking, or the variations' for a variation table.
    engine::Image& ordinary = WidgetBuilder::image(help, "HelpPicture", {0, 60}, {700, 250}, kOrdinaryHelp);
    WidgetBuilder::text(ordinary.node(), "Text", {0, 0}, {680, 240}, 18,
                        "Trail > Pure sequence > Sequence > Color > Pair > High card");
    engine::Image& variation =
        WidgetBuilder::image(help, "VariationHelpPicture", {0, 60}, {700, 250}, kVariationHelp);
    WidgetBuilder::text(variation.node(), "Text", {0, 0}, {680, 240}, 18,
                        "The dealer picks a variation each game; its name shows at the top of the table.");
    // Both pictures fill the same rectangle, so showInfoHelp turns one on and the other off.
    ordinaryPicture_ = &ordinary.node();
    variationPicture_ = &variation.node();
    struct Row {
        const char* name;
        const char* label;
        float y;
    };
    // The order matters: values_ is filled by row index, and showInfoHelp writes its texts by the
    // same index. A row moved here must be moved there too.
    const std::array<Row, 4> rows{Row{"ChaalLimit", "Chaal limit", -100}, Row{"PotLimit", "Pot limit", -135},
                                  Row{"MaxBlinds", "Max blinds", -170}, Row{"Boot", "Boot", -205}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        WidgetBuilder::text(help, std::string(rows[i].name) + "Label", {-150, rows[i].y}, {260, 30}, 20,
                            rows[i].label);
        values_[i] = &WidgetBuilder::text(help, rows[i].name, {150, rows[i].y}, {260, 30}, 20);
        // chips_ has two places, so just rows 0 and 1, the two limits, get a chip; the blinds and
        // boot rows have none.
        if (i < chips_.size()) {
            engine::Image& chip = WidgetBuilder::image(help, std::string(rows[i].name) + "Chip",
                                                       {20, rows[i].y}, {24, 24}, kChip);
            chip.setRaycastTarget(false);
            chips_[i] = &chip.node();
        }
    }
    engine::Button& close = WidgetBuilder::button(help, "CloseButton", {350, 230}, {50, 50}, "X",
                                                  WidgetBuilder::kSecondaryButtonColor);
    // Goes through closeInfoHelp rather than hiding the node directly, so a pending timer is
    // stopped and the closing is tracked.
    close.clicked.connect([this] {
        shell::ControllerServices::instance().clickSound();
        closeInfoHelp();
    });
    help.setActive(false);
    help_ = &help;

    engine::Node& count = WidgetBuilder::image(root, "NolimitCountPopup", {0, 60}, {520, 180}, kPanel).node();
    countText_ = &WidgetBuilder::text(count, "Text", {0, 35}, {500, 60}, 22);
    engine::Button& ok = WidgetBuilder::button(count, "OkButton", {0, -45}, {180, 54}, "OK");
    // The handler needs just the popup's node, so it holds a reference to that and not to the
    // component.
    engine::Ref<engine::Node> countRef(&count);
    ok.clicked.connect([countRef] {
        shell::ControllerServices::instance().clickSound();
        if (engine::Node* c = countRef.get())
            c->setActive(false);
    });
    count.setActive(false);
    count_ = &count;
}

void TeenpattiTablePopups::showInfoHelp(float autoCloseSeconds) {
    engine::Node* help = help_.get();
    if (!help)
        return;
    // Without stored table info the help still opens, with the pictures and texts as they were
    // left before.
    if (const auto info = stored<TM::TableInfo>()) {
        if (engine::Node* p = ordinaryPicture_.get())
            p->setActive(!info->isVariant);
        if (engine::Node* p = variationPicture_.get())
            p->setActive(info->isVariant);
        // Both limits must be above 0 to count. With a chaal limit of 0 and a pot limit of 5000,
        // both rows read "No Limit" and both chips are hidden.
        const bool limits = info->chaalLimit > 0 && info->potLimit > 0;
        for (auto& chip : chips_)
            if (engine::Node* c = chip.get())
                c->setActive(limits);
        // Same order as the rows in build(). The blinds text is a constant, not taken from the
        // table info, and the boot is the table's ante.
        const std::array<std::string, 4> texts{limits ? grouped(info->chaalLimit) : "No Limit",
                                               limits ? grouped(info->potLimit) : "No Limit", kMaxBlinds,
                                               grouped(info->ante)};
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (engine::Text* t = values_[i].get())
                t->setText(texts[i]);
    }
    help->setActive(true);
    TeenpattiTracking::send("TeenPattiInfoShown", "", "", TeenpattiTracking::userChips());
    // An earlier timer must go first, or it would close the reopened help too soon: opened for 5 s
    // and again for 5 s at second 3, it closes at 8, not at 5. With 0 or less no new timer starts,
    // and the help stays until it is closed by hand.
    helpTimer_.kill();
    if (autoCloseSeconds > 0)
        helpTimer_ =
            engine().tweens().delayedCall(autoCloseSeconds, [this] { closeInfoHelp(); }).setTarget(help);
}

void TeenpattiTablePopups::closeInfoHelp() {
    helpTimer_.kill();
    engine::Node* help = help_.get();
    // A help already hidden sends no closing event, so a repeated close is not tracked twice.
    if (!help || !help->activeSelf())
        return;
    help->setActive(false);
    // "Manual" however it closed.
    TeenpattiTracking::send("TeenPattiInfoClosed", "", "Manual", TeenpattiTracking::userChips());
}

// No timer here: the popup stays until OK is pressed. A new call while it is open just replaces
// the number.
void TeenpattiTablePopups::showNolimitCount(int32_t count) {
    if (engine::Text* text = countText_.get())
        text->setText("Next bonus available after " + std::to_string(count) + " games");
    if (engine::Node* popup = count_.get())
        popup->setActive(true);
}

}  // namespace teenpatti
