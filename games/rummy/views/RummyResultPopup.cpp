/*
 * Shows the score table after a rummy game or deal, one row per player, and closes itself after a
 * set time. The node tree is built once per popup layer and then reused, while the rows are thrown
 * away and made again at each showing because their layout depends on the rummy variant being
 * played. Score entries are filtered, put in order for the local player and then written into the
 * rows, before the base popup is told to show. Closing by whatever means ends in the
 * onScoreWindowClosed callback.
 */
#include "games/rummy/views/RummyResultPopup.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/views/ResultWindowRow.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;

// Column titles over the rows, at the x of the row's labels.
void addColumns(engine::Node& header, bool deals) {
    // The deals table has an extra Total column at -10, so the middle columns move 20 left to make
    // room: Result goes from -280 to -300 and Won sits at -120.
    const float shift = deals ? -20 : 0;
    WidgetBuilder::text(header, "Name", {-405, 0}, {150, 30}, 20, "Name");
    WidgetBuilder::text(header, "Result", {-280 + shift, 0}, {110, 30}, 20, "Result");
    WidgetBuilder::text(header, "Points", {-190 + shift, 0}, {80, 30}, 20, "Points");
    WidgetBuilder::text(header, "Chips", {-100 + shift, 0}, {110, 30}, 20, deals ? "Won" : "Chips");
    if (deals)
        WidgetBuilder::text(header, "Total", {-10, 0}, {110, 30}, 20, "Total");
    WidgetBuilder::text(header, "Cards", {280, 0}, {200, 30}, 20, "Cards");
}
}  // namespace

// Both header sets are built at the same position, so only one may be active at a time; showPopup
// picks it by variant.
RummyResultPopup& RummyResultPopup::build(engine::Node& root) {
    Parts p;
    engine::Node& header = root.addChild("RowsHeader");
    header.setLocalPosition({0, 228, 0});
    addColumns(header, false);
    p.rowsHeader = &header;
    engine::Node& dealsHeader = root.addChild("RowsHeaderDealsRummy");
    dealsHeader.setLocalPosition({0, 228, 0});
    addColumns(dealsHeader, true);
    dealsHeader.setActive(false);
    p.rowsHeaderDealsRummy = &dealsHeader;
    engine::Node& holder = root.addChild("RowsHolder");
    holder.setSize({ResultWindowRow::WIDTH, 560});
    p.rowsHolder = &holder;
    p.info = &WidgetBuilder::text(root, "Info", {0, -336}, {800, 30}, 22);
    auto& popup = root.addComponent<RummyResultPopup>(p);
    popup.resizePopup(1200, 720);
    popup.setHeaderText("Result");
    popup.setHeaderHeight(70);
    popup.setHeaderFontSize(36);
    return popup;
}

// Returns the layer's existing popup if there is one, so callers share one instance along with its
// callback. A new root is switched off before its parts are built.
RummyResultPopup& RummyResultPopup::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* popup = existing->getComponent<RummyResultPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

void RummyResultPopup::awake() {
    BasePopup::awake();
    if (!built_)
        instantiateRowHolders();
}

void RummyResultPopup::start() {
    if (!built_)
        instantiateRowHolders();
}

// Without a holder this returns with built_ still false, so a later awake, start or showPopup
// tries again.
void RummyResultPopup::instantiateRowHolders() {
    engine::Node* holder = parts_.rowsHolder.get();
    if (!holder)
        return;
    const bool deals = RummyGameData::isDealsRummy();
    const auto& ys = deals ? DEALS_ROW_Y_POS : NORMAL_ROW_Y_POS;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        ResultWindowRow& row = ResultWindowRow::create(*holder, "Row" + std::to_string(i), deals);
        row.node().setLocalPosition({0, static_cast<float>(ys[i]), 0});
        // Rows stay hidden until showPopup has an entry for them.
        row.node().setActive(false);
        rows_[i] = &row;
    }
    built_ = true;
}

// Null for an index past the last row, and for a row that has not been created.
ResultWindowRow* RummyResultPopup::row(std::size_t i) const {
    return i < rows_.size() ? rows_[i].get() : nullptr;
}

void RummyResultPopup::showPopup(const RummyMessage::ScoreWindow& scoreWindow) {
    // The rows follow the variant at this moment.
    for (auto& ref : rows_)
        if (ResultWindowRow* r = ref.get())
            r->node().destroy();
    // The old references must go and built_ must drop before rebuilding, or the slots would still
    // refer to destroyed rows.
    rows_ = {};
    built_ = false;
    instantiateRowHolders();

    const bool deals = RummyGameData::isDealsRummy();
    if (engine::Text* info = parts_.info.get()) {
        if (deals)
            info->setText(shell::GameData::instance().getSocketMessage<RummyMessage::DealInfo>()
                              ? "Next deal starts shortly"
                              : "");
        else
            info->setText("Next game starts shortly");
    }
    if (engine::Node* h = parts_.rowsHeaderDealsRummy.get())
        h->setActive(deals);
    if (engine::Node* h = parts_.rowsHeader.get())
        h->setActive(!deals);

    // These pointers borrow from scoreWindow and are used only within this call. A missing list
    // leaves no entries, so no row is switched on.
    std::vector<const RummyMessage::PlayerScore*> entries;
    if (scoreWindow.playerScoreList)
        for (const auto& entry : *scoreWindow.playerScoreList)
            if (entry)
                entries.push_back(&*entry);
    // Kept parallel to entries: an entry without a player still adds default ids, since skipping
    // it would shift every later index.
    std::vector<ResultWindowLayout::RowIds> ids;
    for (const RummyMessage::PlayerScore* e : entries)
        ids.push_back(e->gPlayer ? ResultWindowLayout::RowIds{e->gPlayer->playerID, e->gPlayer->userID}
                                 : ResultWindowLayout::RowIds{});
    // Holds indices into entries, not ids: an order of 2, 0, 1 puts entries[2] in the top slot,
    // rows_[0].
    const std::vector<std::size_t> order =
        ResultWindowLayout::rowOrder(ids, shell::UserData::instance().playerID);
    const std::string joker = scoreWindow.jokerCard.value_or("");
    // Entries beyond the available rows are dropped, and surplus rows stay hidden.
    for (std::size_t i = 0; i < order.size() && i < rows_.size(); ++i)
        if (ResultWindowRow* r = rows_[i].get()) {
            r->node().setActive(true);
            r->init(*entries[order[i]], joker, true);
        }
    BasePopup::showPopup(AUTO_CLOSE_SECONDS);
}

void RummyResultPopup::popupClosed(CloseType closeType) {
    // Only a press on the close button is tracked, with table and game joined as in "12_7"; the
    // callback below runs for every close type.
    if (closeType == CloseType::CloseButton) {
        const shell::GameData& data = shell::GameData::instance();
        CommonLibrary::TrackingEvent event;
        event.st1 = std::to_string(data.currTableID()) + "_" + std::to_string(data.gameId);
        event.st2 = std::to_string(RummyGameUtils::Instance().roundCount);
        event.name = "GameBtnScoreBoardClose";
        shell::ControllerServices::instance().track(event);
    }
    if (onScoreWindowClosed)
        onScoreWindowClosed();
}

}  // namespace rummy
