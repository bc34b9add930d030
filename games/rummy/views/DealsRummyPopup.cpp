#include "games/rummy/views/DealsRummyPopup.h"

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/ConversionUtility.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kRowColor{0.14f, 0.20f, 0.30f, 1};

std::string chips(int64_t amount) {
    return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(amount), true);
}
}  // namespace

DealsRummyPopup& DealsRummyPopup::build(engine::Node& root) {
    Parts p;
    for (std::size_t i = 0; i < kRows; ++i) {
        engine::Image& bg =
            WidgetBuilder::image(root, "Row" + std::to_string(i), {0, 170.0f - 85.0f * static_cast<float>(i)},
                                 {900, 76}, kRowColor);
        engine::Node& n = bg.node();
        Row& r = p.rows[i];
        r.root = &n;
        r.prizes = &WidgetBuilder::text(n, "Prizes", {-290, 0}, {300, 70}, 22);
        r.seats = &WidgetBuilder::text(n, "Seats", {-60, 0}, {150, 70}, 22);
        r.deals = &WidgetBuilder::text(n, "Deals", {100, 0}, {150, 70}, 22);
        r.join = &WidgetBuilder::button(n, "JoinButton", {330, 0}, {200, 60}, "");
    }
    DealsRummyPopup& popup = root.addComponent<DealsRummyPopup>(p);
    popup.resizePopup(1000, 560);
    popup.setHeaderText("Deals Rummy");
    engine::Ref<DealsRummyPopup> self(&popup);
    for (std::size_t i = 0; i < kRows; ++i)
        if (engine::Button* b = p.rows[i].join.get())
            b->clicked.connect([self, i] {
                if (DealsRummyPopup* s = self.get())
                    s->joinClicked(i);
            });
    return popup;
}

DealsRummyPopup& DealsRummyPopup::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (DealsRummyPopup* popup = existing->getComponent<DealsRummyPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

void DealsRummyPopup::setData(const CommonMessage::TournamentResponse& response) {
    shown_.clear();
    if (response.dealsRummyDetList)
        for (const auto& row : *response.dealsRummyDetList)
            if (row && shown_.size() < kRows)
                shown_.push_back(*row);
    for (std::size_t i = 0; i < kRows; ++i) {
        const Row& r = parts_.rows[i];
        engine::Node* n = r.root.get();
        if (!n)
            continue;
        n->setActive(i < shown_.size());
        if (i >= shown_.size())
            continue;
        const CommonMessage::RummyTournamentDet& t = shown_[i];
        std::string prizes;
        if (t.prizes)
            for (std::size_t k = 0; k < t.prizes->size() && k < 2; ++k)
                prizes += (k ? "  /  " : "Prize ") + chips((*t.prizes)[k]);
        if (engine::Text* x = r.prizes.get())
            x->setText(prizes);
        if (engine::Text* x = r.seats.get())
            x->setText(std::to_string(t.noOfPlayers) + " players");
        if (engine::Text* x = r.deals.get())
            x->setText(std::to_string(t.noOfDeals) + " deals");
        if (engine::Button* b = r.join.get())
            if (engine::Text* label = WidgetBuilder::buttonLabel(*b))
                label->setText("Join " + chips(t.minBuyIn));
    }
}

void DealsRummyPopup::joinClicked(std::size_t i) {
    if (i >= shown_.size() || !onJoin)
        return;
    const CommonMessage::RummyTournamentDet row = shown_[i];
    onJoin(row);
}

}  // namespace rummy
