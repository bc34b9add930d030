#include "games/rummy/views/RummyDeckCards.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummyDiscardedCardsPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/CardView.h"

namespace rummy {

namespace {

constexpr const char* kShowLoader = "RummyDeckShowLoader";
constexpr engine::Vec2 kCardSize{90, 120};
// Each layer of the closed stack sits a little above and right of the one below.
constexpr engine::Vec2 kLayerStep{2, 3};
constexpr engine::Color kLoaderColor{0.95f, 0.8f, 0.2f, 1};
constexpr engine::Color kCardBackColor{0.62f, 0.12f, 0.16f, 1};

RummyGameData& data() {
    return RummyGameData::Instance();
}

// A card drawn on a deck; the deck's own button takes the touch, not the card.
table::CardView& deckCard(engine::Node& parent, std::string name) {
    table::CardView& card = table::CardView::create(parent, std::move(name), kCardSize);
    card.node().addComponent<engine::CanvasGroup>().setBlocksTouches(false);
    if (engine::Node* back = card.cardBack())
        back->getComponent<engine::Image>()->setColor(kCardBackColor);
    return card;
}

// A deck's touch area: a clear image the size of a card with a button on it.
engine::Node& deckButton(engine::Node& parent, std::string name, engine::Vec2 position) {
    engine::Image& area =
        shell::WidgetBuilder::image(parent, std::move(name), position, kCardSize, engine::Color::clear());
    area.node().addComponent<engine::Button>();
    return area.node();
}

void place(engine::Node* node, engine::Vec2 position) {
    if (node)
        node->setLocalPosition({position.x, position.y, 0});
}

void show(engine::Node* node, bool on) {
    if (node)
        node->setActive(on);
}

}  // namespace

RummyDeckCards& RummyDeckCards::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    RummyDeckCards& deck = root.addComponent<RummyDeckCards>();
    const RummyGameData& d = data();

    // Drawn first: the joker lies behind the stack.
    engine::Node& joker = root.addChild("JokerCard");
    deck.joker_ = &deckCard(joker, "Card");
    deck.jokerHolder_ = &joker;

    engine::Node& closed = deckButton(root, "ClosedDeck", d.centerDeckPosition);
    for (std::size_t j = 0; j < deck.layers_.size(); ++j) {
        table::CardView& layer = deckCard(closed, "Layer" + std::to_string(j));
        layer.changeCard(table::CardData("", false, false), table::CardCategory::HANDCARD, true);
        layer.setPosition(kLayerStep.x * static_cast<float>(j), kLayerStep.y * static_cast<float>(j));
        deck.layers_[j] = &layer.node();
    }
    deck.closedDeck_ = &closed;

    engine::Node& open = deckButton(root, "OpenDeck", d.openDeckPosition);
    deck.openCard_ = &deckCard(open, "OpenCard1");
    deck.openDeck_ = &open;

    deck.closedLoader_ =
        &shell::WidgetBuilder::image(closed, "ClosedDeckLoader", {0, 0}, {40, 40}, kLoaderColor).node();
    deck.openLoader_ =
        &shell::WidgetBuilder::image(open, "OpenCardLoader", {0, 0}, {40, 40}, kLoaderColor).node();

    engine::Ref<RummyDeckCards> self(&deck);
    auto tap = [self](engine::Node& node, bool isOpenCard) {
        node.getComponent<engine::Button>()->clicked.connect([self, isOpenCard] {
            if (RummyDeckCards* view = self.get(); view && view->onPick)
                view->onPick(isOpenCard);
        });
    };
    tap(closed, false);
    tap(open, true);

    // Beside the open pile: opens the list of the pile by suit.
    engine::Button& list =
        shell::WidgetBuilder::button(open, "DiscardCardsButton", {0, -90}, {90, 30}, "Discards",
                                     shell::WidgetBuilder::kSecondaryButtonColor);
    if (engine::Text* label = shell::WidgetBuilder::buttonLabel(list))
        label->setFontSize(16);
    list.clicked.connect([self] {
        if (RummyDeckCards* view = self.get())
            view->clickedDiscardedCardsButton();
    });
    deck.discardCardsButton_ = &list.node();

    deck.clearDeck();
    return deck;
}

int RummyDeckCards::shownLayers() const {
    int n = 0;
    for (const auto& layer : layers_)
        if (const engine::Node* node = layer.get(); node && node->activeSelf())
            ++n;
    return n;
}

bool RummyDeckCards::loaderShown(bool isOpenCard) const {
    const engine::Node* loader = (isOpenCard ? openLoader_ : closedLoader_).get();
    return loader && loader->activeSelf();
}

void RummyDeckCards::setupDeck(const std::string& jokerCard, const std::vector<std::string>& openDeck,
                               float closedDeckSize) {
    data().jokerCardValue = RummyGameData::jokerNumberOf(jokerCard);
    if (table::CardView* joker = joker_.get())
        joker->changeCard(table::CardData(jokerCard, false, false), table::CardCategory::HANDCARD, true);
    show(jokerHolder_.get(), false);
    setOpenCardsList(openDeck, false);
    setClosedDeckSize(closedDeckSize, false);
}

void RummyDeckCards::displayCenterClosedDeck(bool, Done done) {
    setClosedDeckSize(100, true);
    show(openDeck_.get(), false);
    show(jokerHolder_.get(), false);
    setClosedDeckX(data().centerDeckPosition.x);
    if (done)
        done();
}

void RummyDeckCards::createOpenCardAndJoker(bool, float closedDeckSize, Done done) {
    if (data().jokerCardValue.empty()) {
        clearClosedDeck();
        clearOpenDeck();
        clearJokerCard();
        if (done)
            done();
        return;
    }
    if (data().everyOneDeclaring) {
        setDeclaringPhase(done);
        return;
    }
    setClosedDeckSize(closedDeckSize, true);
    refreshOpenCardView();
    setClosedDeckX(data().closedDeckPosition.x);
    if (engine::Node* holder = jokerHolder_.get()) {
        place(holder, data().jokerCardPosition);
        holder->setAsFirstSibling();
        holder->setActive(true);
    }
    if (table::CardView* joker = joker_.get()) {
        joker->setCategoricView(table::CardCategory::JOKERCARD);
        joker->displayAsOpenCard(false);
    }
    showJokerSymbol();
    if (done)
        done();
}

void RummyDeckCards::setDeclaringPhase(const Done& done) {
    show(jokerHolder_.get(), true);
    closedDeckPercent_ = 0;
    openCards_.clear();
    refreshOpenCardView();
    setClosedDeckSize(0, true);
    place(jokerHolder_.get(), data().jokerDeclarationPosition);
    if (table::CardView* joker = joker_.get()) {
        joker->setCategoricView(table::CardCategory::HANDCARD);
        joker->displayAsOpenCard(false);
    }
    if (done)
        done();
}

void RummyDeckCards::showJokerSymbol() {
    if (table::CardView* joker = joker_.get())
        joker->updateJokerView();
    if (table::CardView* open = openCard_.get())
        open->updateJokerView();
}

void RummyDeckCards::setClosedDeckSize(float percent, bool showView) {
    removeBusyLoader();
    if (showView) {
        int shown = 0;
        for (std::size_t j = 0; j < layers_.size(); ++j) {
            const bool on = percent >= DECK_PERCENT[j];
            shown += on ? 1 : 0;
            show(layers_[j].get(), on);
        }
        data().closedDeckHeight = shown >= 4 ? 5 : shown <= 1 ? -5 : 0;
    }
    closedDeckPercent_ = percent;
}

void RummyDeckCards::removeCardFromOpenCard(const std::string& card) {
    removeBusyLoader();
    // The topmost copy leaves: the pile may hold the same code twice.
    const auto it = std::find(openCards_.rbegin(), openCards_.rend(), card);
    if (it != openCards_.rend())
        openCards_.erase(std::next(it).base());
    refreshOpenCardView();
}

void RummyDeckCards::addOpenCard(const std::string& card, bool updateView) {
    openCards_.push_back(card);
    if (updateView)
        refreshOpenCardView();
}

void RummyDeckCards::refreshOpenCardView() {
    clearOpenDeck();
    if (openCards_.empty())
        return;
    show(openDeck_.get(), true);
    place(openDeck_.get(), data().openDeckPosition);
    if (table::CardView* open = openCard_.get()) {
        const std::string& top = openCards_.back();
        open->setCategoricView(table::CardCategory::OPENCARD);
        open->changeCard(table::CardData(top, data().isJokerCard(top), true), table::CardCategory::HANDCARD,
                         false);
        open->displayAsOpenCard(false);
        open->updateJokerView();
    }
    show(discardCardsButton_.get(), openCards_.size() > 1);
    if (RummyDiscardedCardsPopup* list = discardedCardsPopup_.get())
        list->refreshDiscardedCards();
}

void RummyDeckCards::clickedDiscardedCardsButton() {
    RummyDiscardedCardsPopup* list = discardedCardsPopup_.get();
    if (!list) {
        shell::PopupLayer* layers = shell::PopupLayer::Instance();
        engine::Node* layer = layers ? layers->layer(1) : nullptr;
        if (!layer)
            return;
        list = &RummyDiscardedCardsPopup::on(*layer);
        engine::Ref<RummyDeckCards> self(this);
        list->openPile = [self] {
            const RummyDeckCards* view = self.get();
            return view ? view->openCards_ : std::vector<std::string>{};
        };
        discardedCardsPopup_ = list;
    }
    list->showPopup(0);
}

void RummyDeckCards::hideDiscardedCardsPopup() {
    if (RummyDiscardedCardsPopup* list = discardedCardsPopup_.get())
        list->hidePopup();
}

void RummyDeckCards::setOpenCardsList(const std::vector<std::string>& openDeck, bool showView) {
    openCards_ = openDeck;
    if (showView)
        refreshOpenCardView();
}

void RummyDeckCards::onReshuffle(float closedDeckSize, const std::vector<std::string>& openDeck) {
    setClosedDeckSize(closedDeckSize, false);
    setOpenCardsList(openDeck, false);
    stopReshufflingAnim();
}

void RummyDeckCards::stopReshufflingAnim() {
    setClosedDeckSize(closedDeckPercent_, true);
    refreshOpenCardView();
}

void RummyDeckCards::clearDeck() {
    closedDeckPercent_ = 0;
    openCards_.clear();
    data().jokerCardValue.clear();
    clearOpenDeck();
    clearClosedDeck();
    clearJokerCard();
}

void RummyDeckCards::clearOpenDeck() {
    if (table::CardView* open = openCard_.get())
        open->displayAsClosedCard(false);
    show(openDeck_.get(), false);
}

void RummyDeckCards::clearClosedDeck() {
    setClosedDeckSize(0, true);
    setClosedDeckX(data().centerDeckPosition.x);
}

void RummyDeckCards::clearJokerCard() {
    if (table::CardView* joker = joker_.get()) {
        joker->displayAsClosedCard(false);
        joker->setCategoricView(table::CardCategory::HANDCARD);
    }
    show(jokerHolder_.get(), false);
    place(jokerHolder_.get(), {0, 40});
}

void RummyDeckCards::setClosedDeckX(float x) {
    if (engine::Node* closed = closedDeck_.get()) {
        const engine::Vec3 p = closed->localPosition();
        closed->setLocalPosition({x, p.y, p.z});
    }
}

void RummyDeckCards::addPickLoader(bool isOpenCard) {
    removeBusyLoader();
    engine::Ref<engine::Node> loader = isOpenCard ? openLoader_ : closedLoader_;
    engine().scheduler().invoke(*this, kShowLoader, LOADER_DELAY, [loader] { show(loader.get(), true); });
}

void RummyDeckCards::removeBusyLoader() {
    if (attachedNode())
        engine().scheduler().cancel(*this, kShowLoader);
    show(openLoader_.get(), false);
    show(closedLoader_.get(), false);
}

}  // namespace rummy
