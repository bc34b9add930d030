/*
 * Builds one result line and fills it from a player's score record. Creation fixes the columns and
 * an empty holder for the cards; the first init adds a fixed pool of hidden cards to it. Each init
 * then replaces the picture, the texts and the chip values, flattens the record's card groups into
 * the pool, and colours the texts last. Nothing is created per hand after that, so a row can be
 * filled again and again, and each step has to clear what the previous record left.
 */
#include "games/rummy/views/ResultWindowRow.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/model/ResultWindowLayout.h"
#include "games/rummy/views/ResultWindowCard.h"
#include "games/rummy/views/RummyPlayerView.h"
#include "shell/assets/Art.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/UserData.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/SeatView.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kRowColor{0.13f, 0.20f, 0.16f, 1};
constexpr engine::Color kPlaceholder{0.55f, 0.58f, 0.62f, 1};

engine::Text& label(engine::Node& row, const char* name, float x, float width, int size = 24) {
    engine::Text& t = WidgetBuilder::text(row, name, {x, 0}, {width, 40}, size);
    return t;
}
}  // namespace

ResultWindowRow& ResultWindowRow::create(engine::Node& parent, std::string name, bool dealsRow) {
    engine::Node& n = parent.addChild(std::move(name));
    n.setSize({WIDTH, HEIGHT});
    n.addComponent<engine::Image>().setColor(kRowColor);
    ResultWindowRow& row = n.addComponent<ResultWindowRow>();
    row.dealsRow_ = dealsRow;
    row.profilePic_ = &WidgetBuilder::image(n, "ProfilePic", {-530, 0}, {80, 80}, kPlaceholder);
    // Deals rows make room for the chip total.
    const float shift = dealsRow ? -20 : 0;
    row.playerName_ = &label(n, "PlayerName", -405, 150);
    row.resultType_ = &label(n, "ResultType", -280 + shift, 110);
    row.score_ = &label(n, "Score", -190 + shift, 80);
    engine::Text& amount = label(n, "Amount", -100 + shift, 110);
    row.amountText_ = &amount;
    // The tick component writes into the label beside it. Both are kept: the tick to set the
    // number, the text to colour it.
    shell::LabelTick& tick = amount.node().addComponent<shell::LabelTick>();
    tick.setText(&amount);
    row.amount_ = &tick;
    float cardsX = 280;
    float cardsWidth = CARDS_WIDTH;
    if (dealsRow) {
        engine::Text& total = label(n, "TotalAmount", -10, 110);
        row.totalText_ = &total;
        shell::LabelTick& totalTick = total.node().addComponent<shell::LabelTick>();
        totalTick.setText(&total);
        row.totalAmount_ = &totalTick;
        cardsX = 300;
        // With the total column in the way, the hand gets 540 units instead of 600. addCards reads
        // this width back from the holder.
        cardsWidth = CARDS_WIDTH - 60;
    }
    engine::Node& holder = n.addChild("CardsHolder");
    holder.setLocalPosition({cardsX, 0, 0});
    holder.setSize({cardsWidth, HEIGHT});
    row.cardsHolder_ = &holder;
    return row;
}

void ResultWindowRow::makeCardPool() {
    engine::Node* holder = cardsHolder_.get();
    // A filled pool is left alone, so calling this on each init builds the cards once.
    if (!holder || !cardsList_.empty())
        return;
    for (std::size_t i = 0; i < ResultWindowLayout::MAX_CARDS; ++i) {
        ResultWindowCard& card = ResultWindowCard::create(*holder, "Card" + std::to_string(i));
        card.node().setActive(false);
        cardsList_.emplace_back(&card);
    }
}

void ResultWindowRow::init(const RummyMessage::PlayerScore& playerScore, const std::string& jokerCard,
                           bool isJokerCardDisplay) {
    makeCardPool();
    loadPicture(playerScore);
    const auto& player = playerScore.gPlayer;
    // A record without a player, or a player without a login, gives an empty name rather than
    // keeping the previous one.
    if (engine::Text* t = playerName_.get())
        t->setText(ResultWindowLayout::shortName(player ? player->loginID.value_or("") : ""));
    if (engine::Text* t = resultType_.get())
        t->setText(ResultWindowLayout::resultWord(playerScore.status));
    // Status 1 is the winner, and this flag picks gold at the end of init.
    isChangeColor_ = playerScore.status == 1;
    if (engine::Text* t = score_.get())
        t->setText(std::to_string(playerScore.score));
    if (shell::LabelTick* a = amount_.get())
        a->setInitialValue(playerScore.chipValue, true);
    // This asks the current game, while the total column was decided in create. A row built
    // without that column has no tick here, so the value is skipped.
    if (RummyGameData::isDealsRummy())
        if (shell::LabelTick* total = totalAmount_.get())
            total->setInitialValue(playerScore.finalChipValue, true);
    CardGroups groups;
    if (playerScore.cards)
        for (const auto& g : *playerScore.cards) {
            // The group is added before its source is tested, so a null group stays in the list as
            // an empty one. Null cards are dropped: {5H, null, 7H} becomes a group of two.
            auto& group = groups.emplace_back();
            if (g)
                for (const auto& c : *g)
                    if (c)
                        group.push_back(*c);
        }
    addCards(groups, jokerCard, isJokerCardDisplay);
    // White is written as well as gold, because a row that last showed the winner would otherwise
    // stay gold.
    colourTexts(isChangeColor_ ? GOLD : engine::Color::white());
}

void ResultWindowRow::loadPicture(const RummyMessage::PlayerScore& playerScore) {
    // The seats' default picture until the player's own arrives.
    if (engine::Image* pic = profilePic_.get()) {
        // Drops the previous player's picture first, so it cannot remain if the default one fails
        // to show; then the plain placeholder colour is used.
        pic->setSprite(nullptr);
        if (!shell::Art::show(*pic, table::SeatView::kDefaultPicture))
            pic->setColor(kPlaceholder);
    }
    // Cleared before the early return, so a record without a player reports no address.
    pictureURL_.clear();
    const auto& player = playerScore.gPlayer;
    if (!player)
        return;
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    engine::Image* pic = profilePic_.get();
    const int64_t me = shell::UserData::instance().playerID;
    // The id must be above 0, so a user id that is not set yet cannot match a record whose id is
    // also 0.
    if (me > 0 && player->userID == me) {
        pictureURL_ = shell::ImageDownloader::MY_PROFILE_PIC;
        if (downloader && pic)
            downloader->downloadMyFBProfilePic(*pic);
        return;
    }
    // Stored before the downloader is checked, so pictureURL tells what was wanted even if no
    // download could start.
    pictureURL_ = RummyPlayerView::pictureAddress(*player);
    if (!pictureURL_.empty() && downloader && pic)
        downloader->loadImage(pictureURL_, *pic, "", false);
}

void ResultWindowRow::colourTexts(engine::Color colour) {
    // The total is missing on rows built without that column, so each label is tested.
    for (auto* t : {playerName_.get(), resultType_.get(), score_.get(), amountText_.get(), totalText_.get()})
        if (t)
            t->setColor(colour);
}

void ResultWindowRow::clearCards() {
    // Cards are hidden, not destroyed, so they stay ready for the next hand.
    for (auto& ref : cardsList_)
        if (ResultWindowCard* c = ref.get())
            c->node().setActive(false);
}

void ResultWindowRow::addCards(const CardGroups& playerCards, const std::string& jokerCard,
                               bool isJokerCardDisplay) {
    // Comes before the early return, so old cards go away even when nothing new can be laid out. A
    // shorter hand also leaves no extra cards from the last one.
    clearCards();
    const engine::Node* holder = cardsHolder_.get();
    if (!holder || cardsList_.empty())
        return;
    const bool deals = RummyGameData::isDealsRummy();
    const float scale = deals ? 0.8f : 0.9f;
    const float overlap = deals ? 0.5f : 0.6f;
    // The width as drawn: 0.8 * 60 = 48 at a deals table, 0.9 * 60 = 54 elsewhere. The layout
    // needs this scaled width, as the positions are in the holder's units.
    const float w = scale * ResultWindowCard::WIDTH;
    const std::vector<float> xs =
        ResultWindowLayout::cardPositions(playerCards, w, holder->rectSize().x, overlap);
    // One index runs through all groups: after a group of 3, the next group starts at xs[3] and
    // pool card 3.
    std::size_t i = 0;
    for (const auto& group : playerCards)
        for (const std::string& code : group) {
            // Stops at the shorter of the two lists, so a hand larger than the pool is cut off
            // instead of reading past the end.
            if (i >= xs.size() || i >= cardsList_.size())
                return;
            if (ResultWindowCard* card = cardsList_[i].get()) {
                engine::Node& n = card->node();
                n.setLocalScale(scale);
                n.setLocalPosition({xs[i], 0, 0});
                n.setActive(true);
                // Later cards draw over earlier ones.
                n.setAsLastSibling();
                card->init(code, jokerCard, isJokerCardDisplay);
            }
            // Advances even if the pool card is gone, so later codes keep their own positions.
            ++i;
        }
}

std::vector<const ResultWindowCard*> ResultWindowRow::shownCards() const {
    std::vector<const ResultWindowCard*> out;
    for (const auto& ref : cardsList_)
        if (const ResultWindowCard* c = ref.get(); c && c->node().activeSelf())
            out.push_back(c);
    return out;
}

}  // namespace rummy
