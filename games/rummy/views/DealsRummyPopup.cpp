/*
 * Lists the tournaments a player can join, with prizes, players, deals and joining amount.
 * `setData` copies the response into `shown_`, takes a row of widgets from the pool `rows_` for
 * each entry, hides the spare rows, and lays out the scrolling panel. Entry i of `shown_` is shown
 * by row i, and `joinClicked` relies on that match to find the tournament behind a button. Actions
 * leave through `onJoin` and `onInfo`, while flags in `RummyGameData` tell the rest of the game
 * about the popup.
 */
#include "games/rummy/views/DealsRummyPopup.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kRowColor{0.14f, 0.20f, 0.30f, 1};
constexpr engine::Color kDealsBg{0.22f, 0.30f, 0.42f, 1};
constexpr engine::Color kInfoColor{0.20f, 0.42f, 0.75f, 1};
constexpr engine::Vec2 kListSize{920, 372};
// Column centres shared by the captions and the row cells. The list and its panel are both centred
// on x 0, so the same offsets line up in either parent.
constexpr float kPrizeX = -330, kSecondX = -170, kPlayersX = -10, kDealsX = 130, kJoinX = 330;

std::string localized(int64_t amount) {
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(amount), true);
}
std::string shortForm(int64_t amount) {
    return shell::ConversionUtility::getNormalizedNumber(amount, 2, 4);
}
// `known` separates a balance of 0 from an account message that has not arrived, as both return 0.
int64_t accountChips(bool& known) {
    const auto account = shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    known = account != nullptr;
    return account ? account->chipsStck : 0;
}
}  // namespace

std::string DealsRummyPopup::prizeText(int64_t amount) {
    // 99,999 is still written out in full; 100,000 is the first amount in the short form.
    return amount > 99999 ? shortForm(amount) : localized(amount);
}

std::string DealsRummyPopup::joiningText(int64_t amount) {
    // Switches at the same amount as `prizeText`, but also trims the short form's zeros so that it
    // fits the join button.
    return amount > 99999 ? shell::GamePlayUtils::getZeroTrimmedValue(shortForm(amount)) : localized(amount);
}

std::string DealsRummyPopup::dealsText(int32_t deals) {
    // 0 and 1 give "Deal", 2 and up give "Deals".
    return std::to_string(deals) + " " + (deals < 2 ? "Deal" : "Deals");
}

DealsRummyPopup& DealsRummyPopup::build(engine::Node& root) {
    // Collected first because the component takes all its parts in its constructor, and so can be
    // added only once the widgets exist.
    Parts p;
    // Under the list: the account's chips at the left, the help at the right.
    WidgetBuilder::text(root, "BalanceCaption", {-390, -252}, {140, 40}, 22, "Balance");
    p.playerBalance = &WidgetBuilder::text(root, "playerBalance", {-240, -252}, {180, 40}, 24);
    p.info = &WidgetBuilder::button(root, "InfoButton", {420, -252}, {56, 40}, "i", kInfoColor);
    for (const auto& [name, x, caption] :
         {std::tuple{"PrizeCaption", kPrizeX, "1st Prize"},
          std::tuple{"SecondCaption", kSecondX, "2nd Prize"},
          std::tuple{"PlayersCaption", kPlayersX, "Players"}, std::tuple{"DealsCaption", kDealsX, "Deals"},
          std::tuple{"JoinCaption", kJoinX, "Join"}})
        WidgetBuilder::text(root, name, {x, 160}, {150, 36}, 20, caption);

    engine::Node& view = root.addChild("ScrollRect");
    view.setLocalPosition({0, -40, 0});
    view.setSize(kListSize);
    p.scrollRect = &view.addComponent<engine::ScrollList>();
    p.scrollRect->setDirections(false, true);
    engine::Node& panel = view.addChild("Content");
    panel.setSize(kListSize);
    p.itemPanel = &panel;
    p.scrollRect->setContent(&panel);

    DealsRummyPopup& popup = root.addComponent<DealsRummyPopup>(p);
    popup.resizePopup(1000, 560);
    popup.setHeaderText("Deals Rummy");
    engine::Ref<DealsRummyPopup> self(&popup);
    if (engine::Button* info = p.info.get())
        info->clicked.connect([self] {
            if (DealsRummyPopup* s = self.get())
                s->onInfoBtnClick();
        });
    return popup;
}

DealsRummyPopup& DealsRummyPopup::on(engine::Node& popupLayer) {
    // A popup found here keeps its pooled rows, which the next `setData` fills again.
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (DealsRummyPopup* popup = existing->getComponent<DealsRummyPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

// Returns row i, building rows up to it if needed. With 2 rows in the pool, asking for row 4
// builds rows 2, 3 and 4. Rows are never removed, only hidden, so a shorter list costs nothing
// when a longer one follows.
DealsRummyPopup::Row& DealsRummyPopup::row(std::size_t i) {
    while (rows_.size() <= i) {
        const std::size_t k = rows_.size();
        engine::Image& bg = WidgetBuilder::image(*parts_.itemPanel, "Row" + std::to_string(k), {0, 0},
                                                 {900, kRowHeight}, kRowColor);
        engine::Node& n = bg.node();
        Row r;
        r.root = &n;
        r.firstPrizeCount = &WidgetBuilder::text(n, "firstPrizeCount", {kPrizeX, 0}, {150, 60}, 24);
        // A node of its own around the second prize lets `setData` hide that whole column cell.
        engine::Node& second = n.addChild("secondPrizeObj");
        second.setLocalPosition({kSecondX, 0, 0});
        second.setSize({150, 60});
        r.secondPrizeObj = &second;
        r.secondPrizeCount = &WidgetBuilder::text(second, "secondPrizeCount", {0, 0}, {150, 60}, 24);
        r.playersCount = &WidgetBuilder::text(n, "playersCount", {kPlayersX, 0}, {120, 60}, 24);
        engine::Image& dealsBg = WidgetBuilder::image(n, "dealsCountBg", {kDealsX, 0}, {130, 50}, kDealsBg);
        r.dealsCountBg = &dealsBg.node();
        r.dealsCount = &WidgetBuilder::text(dealsBg.node(), "dealsCount", {0, 0}, {130, 50}, 22);
        r.join = &WidgetBuilder::button(n, "JoinButton", {kJoinX, 0}, {200, 60}, "");
        engine::Ref<DealsRummyPopup> self(this);
        // The handler keeps the row's index, not its tournament, because the same button serves
        // different tournaments as the list changes.
        r.join->clicked.connect([self, k] {
            if (DealsRummyPopup* s = self.get())
                s->joinClicked(k);
        });
        rows_.push_back(r);
    }
    return rows_[i];
}

// Refills the whole popup from a response and scrolls back to the top. A response without a list
// leaves no rows showing.
void DealsRummyPopup::setData(const CommonMessage::TournamentResponse& response) {
    shown_.clear();
    if (response.dealsRummyDetList)
        for (const auto& t : *response.dealsRummyDetList)
            if (t)
                shown_.push_back(*t);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const CommonMessage::RummyTournamentDet& t = shown_[i];
        const Row& r = row(i);
        // The row may have been hidden by an earlier, shorter list.
        r.root->setActive(true);
        // A missing prize list is treated as an empty one, which leaves both prize cells blank.
        const std::vector<int64_t> prizes = t.prizes.value_or(std::vector<int64_t>{});
        if (engine::Text* x = r.firstPrizeCount.get())
            x->setText(prizes.empty() ? "" : prizeText(prizes[0]));
        if (engine::Node* second = r.secondPrizeObj.get())
            second->setActive(prizes.size() >= 2);
        if (engine::Text* x = r.secondPrizeCount.get())
            x->setText(prizes.size() >= 2 ? prizeText(prizes[1]) : "");
        if (engine::Text* x = r.playersCount.get())
            x->setText(std::to_string(t.noOfPlayers));
        if (engine::Text* x = r.dealsCount.get())
            x->setText(dealsText(t.noOfDeals));
        // The deal count's text is a child of this background, so both disappear when the two
        // numbers are equal: 2 players with 2 deals show no count, 2 players with 3 deals show "3
        // Deals".
        if (engine::Node* bg = r.dealsCountBg.get())
            bg->setActive(t.noOfPlayers != t.noOfDeals);
        if (engine::Button* b = r.join.get())
            if (engine::Text* label = WidgetBuilder::buttonLabel(*b))
                label->setText(joiningText(t.minBuyIn));
    }
    // Rows left from a longer list: with 5 in the pool and 3 shown, rows 3 and 4 are hidden.
    for (std::size_t i = shown_.size(); i < rows_.size(); ++i)
        if (engine::Node* n = rows_[i].root.get())
            n->setActive(false);

    // The panel grows with the rows, its top at the list's top.
    const float step = kRowHeight + kRowGap;
    // Never smaller than the list itself, so a few rows start at the top instead of being centred.
    const float height = std::max(kListSize.y, step * static_cast<float>(shown_.size()));
    if (engine::Node* panel = parts_.itemPanel.get()) {
        panel->setSize({kListSize.x, height});
        // Positions are measured from centres, so a taller panel is moved down by half the extra
        // height. At a height of 540 its centre is at -84 and its top at -84 + 270 = 186, which is
        // the top of the 372-high list.
        panel->setLocalPosition({0, -(height - kListSize.y) / 2, 0});
        // Row 0 sits half a row below the panel's top edge, and each later row one step lower.
        for (std::size_t i = 0; i < shown_.size(); ++i)
            rows_[i].root->setLocalPosition(
                {0, height / 2 - kRowHeight / 2 - step * static_cast<float>(i), 0});
        if (engine::ScrollList* scroll = parts_.scrollRect.get()) {
            // Set again after the resize and before the jump, so the scroll list works with the
            // new height.
            scroll->setContent(panel);
            scroll->jumpToTop();
        }
    }
    bool known = false;
    const int64_t balance = accountChips(known);
    // Without an account message the text keeps what it showed before. 9,999,999 is written in
    // full, 10,000,000 in the short form.
    if (engine::Text* x = parts_.playerBalance.get(); x && known)
        x->setText(balance < 10000000 ? localized(balance) : shortForm(balance));
}

void DealsRummyPopup::joinClicked(std::size_t i) {
    // A press can name a row beyond the current list, as the pool may hold more rows than
    // `shown_`.
    if (i >= shown_.size())
        return;
    RummyGameData& data = RummyGameData::Instance();
    // Raised before the callback, so whatever `onJoin` starts already sees it; `isTrnPopupOpened`
    // falls only after the callback returns.
    data.isHelpOpenedFromTournament = true;
    shell::GamePlayUtils::playButtonClickSound();
    // A copy, because the callback may lead to `setData`, which clears `shown_` and would leave a
    // reference dangling.
    const CommonMessage::RummyTournamentDet row = shown_[i];
    if (onJoin)
        onJoin(row);
    data.isTrnPopupOpened = false;
}

void DealsRummyPopup::onInfoBtnClick() {
    RummyGameData::Instance().isHelpOpenedFromTournament = true;
    shell::GamePlayUtils::playButtonClickSound();
    if (onInfo)
        onInfo();
}

void DealsRummyPopup::hidePopup() {
    // Cleared before the base class hides the popup, so code run by the closing already finds it
    // marked as closed.
    RummyGameData::Instance().isTrnPopupOpened = false;
    BasePopup::hidePopup();
}

void DealsRummyPopup::popupClosed(CloseType closeType) {
    // A close of type External sends no event.
    if (closeType == CloseType::External)
        return;
    bool known = false;
    // `known` is not checked here, so the event carries 0 when there is no account message.
    const int64_t balance = accountChips(known);
    shell::ControllerServices::instance().track({"", "", "", "DRClose", std::to_string(balance)});
}

}  // namespace rummy
