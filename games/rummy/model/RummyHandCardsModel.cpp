/*
 * Keeps the player's hand as an ordered list of card groups and updates it as cards are drawn,
 * moved, grouped, sorted and discarded. The edits that finish a move end in refreshCardsList,
 * which tidies the groups, has prepareValidSets judge them and report the score, and saves the
 * hand for the table. addToCardsList, removeFromCardsList and setNewCards change the groups
 * without that step, so the caller has to refresh afterwards. The model holds plain pointers to
 * cards and never deletes them.
 */
#include "games/rummy/model/RummyHandCardsModel.h"

#include <algorithm>
#include <exception>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/model/HandEvaluation.h"
#include "games/rummy/model/HandGroupsJson.h"
#include "games/rummy/model/MeldRules.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace rummy {

namespace {

// MeldRules reads cards that lie side by side in memory, while a group holds pointers, so the card
// data is copied. The copy lives until the test that receives it returns.
std::vector<table::CardData> dataOf(const RummyHandCardsModel::Group& group) {
    std::vector<table::CardData> cards;
    cards.reserve(group.size());
    for (const HandCard* card : group)
        cards.push_back(card->cardData());
    return cards;
}

int32_t numberOf(const HandCard* card) {
    return card->cardData().cardNumber();
}

}  // namespace

RummyHandCardsModel& RummyHandCardsModel::Instance() {
    static RummyHandCardsModel model;
    return model;
}

void RummyHandCardsModel::Init(int32_t maxCards) {
    RummyGameData& data = RummyGameData::Instance();
    data.setDummyCard();
    RummyGameData::CARDS_AREA = static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH) * 0.98f;
    // With a card 100 wide and an area of 980 this gives -440. The gaps from getCardGap add up to
    // 880, which puts the last card at 440 and the row evenly around zero.
    RummyGameData::CARD_START_X = (data.cardWidth() - RummyGameData::CARDS_AREA) * 0.5f;
    // The hand stands on the group bars along the screen's bottom edge, so that no bar covers
    // the cards' lower corners.
    RummyGameData::CARD_START_Y = static_cast<int32_t>(
        data.cardHeight() * 0.5f + RummyGameData::GROUP_BAR_HEIGHT + RummyGameData::GROUP_BAR_CLEARANCE +
        static_cast<float>(shell::GameData::BOTTOM_END));
    maxCards_ = maxCards;
}

// Takes copies of the groups, or empties the hand when there are none. Forgetting the previous
// melds makes each meld found by the next validation count as new. The meld flags themselves stay
// as they were until that validation.
void RummyHandCardsModel::setNewCards(const std::optional<std::vector<Group>>& newHandCards) {
    previousValidSets_.clear();
    if (!newHandCards) {
        clearCards();
        return;
    }
    currentHandCards_.clear();
    for (const Group& group : *newHandCards)
        currentHandCards_.push_back(std::make_shared<Group>(group));
    recount();
}

void RummyHandCardsModel::clearCards() {
    // Empties the shared groups themselves, so whoever else holds a reference to one sees it empty
    // too.
    for (const GroupRef& group : currentHandCards_)
        group->clear();
    currentHandCards_.clear();
    previousValidSets_.clear();
    totalCards_ = 0;
}

// The total is a stored count. Adding or removing a single card does not change it, so getCardGap
// and getCardIndex work with the old total until the next refresh.
void RummyHandCardsModel::recount() {
    totalCards_ = 0;
    for (const GroupRef& group : currentHandCards_)
        totalCards_ += static_cast<int32_t>(group->size());
}

// Throws away the player's own grouping and builds one group per suit in SUIT_ORDER. Going through
// setNewCards also forgets the earlier melds, so those found after sorting are reported as new.
void RummyHandCardsModel::sortCards() {
    std::vector<Group> sorted;
    std::vector<bool> taken;
    std::vector<HandCard*> all;
    for (const GroupRef& group : currentHandCards_)
        all.insert(all.end(), group->begin(), group->end());
    taken.assign(all.size(), false);
    for (const char* suit : SUIT_ORDER) {
        Group group;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!taken[i] && all[i]->cardData().cardSuit() == suit) {
                group.push_back(all[i]);
                taken[i] = true;
            }
        }
        if (!group.empty())
            sorted.push_back(std::move(group));
    }
    // A card of no known suit stays in the hand, in a group of its own at the right.
    Group unknown;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!taken[i])
            unknown.push_back(all[i]);
    if (!unknown.empty())
        sorted.push_back(std::move(unknown));
    for (Group& group : sorted) {
        // placeAce looks for the ace at the front and reads the highest numbers at the end, so the
        // group has to be sorted first.
        sortGroup(group);
        placeAce(group);
    }
    setNewCards(sorted);
    refreshCardsList(true);
}

void RummyHandCardsModel::sortGroup(Group& group) {
    // The stable sort keeps cards of equal number in the order they had in the hand.
    std::stable_sort(group.begin(), group.end(),
                     [](const HandCard* a, const HandCard* b) { return numberOf(a) < numberOf(b); });
}

// Whether the first card, an ace, plays low in front of 2 and 3 or high after the queen and king.
void RummyHandCardsModel::placeAce(Group& group) {
    const std::size_t n = group.size();
    if (n < 2 || numberOf(group.front()) != 1)
        return;
    const int32_t c1 = numberOf(group[1]);
    // The 0 stands for no third card and matches no number tested below.
    const int32_t c2 = n > 2 ? numberOf(group[2]) : 0;
    const int32_t last = numberOf(group[n - 1]);
    const int32_t beforeLast = numberOf(group[n - 2]);
    // The order of the tests decides mixed groups. Queen and king at the end come first, so 1, 2,
    // 3, 12, 13 sends its ace to the end, while 1, 2, 3, 13 keeps it low. Without such neighbours,
    // 1, 3, 5 keeps the ace low and 1, 5, 9 moves it.
    bool high;
    if (n == 2)
        high = !(c1 == 2 || c1 == 3);
    else if (last == 13 && beforeLast == 12)
        high = true;
    else if (c1 == 2 && c2 == 3)
        high = false;
    else if (last == 13)
        high = true;
    else if (c1 == 2)
        high = last == 12;
    else if (last == 12)
        high = true;
    else
        high = c1 != 3;
    // Moves one ace only: 1, 1, 12, 13 becomes 1, 12, 13, 1.
    if (high)
        std::rotate(group.begin(), group.begin() + 1, group.end());
}

// Brings the groups into their standing form after an edit. The hand is saved on each call; the
// melds and score are renewed only when validateSets is true.
void RummyHandCardsModel::refreshCardsList(bool validateSets) {
    recount();
    std::vector<GroupRef> groups;
    Group singles;
    // Empty groups vanish and lone cards are gathered in one group at the right: [A], [B, C], [D]
    // becomes [B, C], [A, D]. The kept groups are copied, which separates them from the objects in
    // previousValidSets_.
    for (const GroupRef& group : currentHandCards_) {
        if (group->size() >= 2)
            groups.push_back(std::make_shared<Group>(*group));
        else if (group->size() == 1)
            singles.push_back(group->front());
    }
    if (!singles.empty())
        groups.push_back(std::make_shared<Group>(std::move(singles)));
    currentHandCards_ = std::move(groups);

    // The card still flying in goes last.
    for (auto group = currentHandCards_.rbegin(); group != currentHandCards_.rend(); ++group) {
        const auto flying = std::find_if((*group)->begin(), (*group)->end(),
                                         [](const HandCard* card) { return !card->hasListeners(); });
        if (flying == (*group)->end())
            continue;
        // The pointer is taken before erase makes the iterator invalid. Only the last group can
        // hold a single card at this point, and it gets that card straight back, so no empty group
        // is left behind.
        HandCard* card = *flying;
        (*group)->erase(flying);
        currentHandCards_.back()->push_back(card);
        break;
    }

    // Validation has to follow the regrouping, because the meld flags are matched to groups by
    // position.
    if (validateSets)
        prepareValidSets();
    RummyGameUtils::Instance().saveRummyHandCardsList(getJSONHandCards(), tableID_);
}

void RummyHandCardsModel::prepareValidSets() {
    CardGroups codes;
    codes.reserve(currentHandCards_.size());
    // Each group gets an entry, even an empty one, so that the flags in the result line up with
    // currentHandCards_.
    for (const GroupRef& group : currentHandCards_) {
        auto& out = codes.emplace_back();
        out.reserve(group->size());
        for (const HandCard* card : *group)
            out.push_back(card->cardData().cardValue());
    }
    const HandEvaluation result = evaluateHand(codes, RummyGameData::Instance().jokerCardValue);
    validGroups_ = result.melds;
    newValidGroups_.assign(currentHandCards_.size(), false);
    currentHandScore = result.points;

    std::vector<GroupRef> melds;
    for (std::size_t i = 0; i < currentHandCards_.size(); ++i) {
        if (!validGroups_[i])
            continue;
        // Has to run before previousValidSets_ is replaced below, or each meld would be compared
        // with itself and none would be new.
        newValidGroups_[i] = isNewValidSet(*currentHandCards_[i]);
        melds.push_back(currentHandCards_[i]);
    }
    // These are the same group objects as in the hand, so a card added or removed before the next
    // refresh changes them here as well.
    previousValidSets_ = std::move(melds);

    // An exception from the listener is logged and goes no further, so refreshCardsList still
    // saves the hand. The flags and the score are already stored by then.
    try {
        if (onHandScore)
            onHandScore(currentHandScore, result.isFirstSeq, result.isSecondSeq);
    } catch (const std::exception& e) {
        shell::CommonUtility::setWarningLog(std::string(CLASSNAME) + " : prepareValidSets() : " + e.what());
    }
}

// This test and the next two judge a group by itself. isValidSet can still be false for a group
// that passes, because evaluateHand accepts sets and second sequences only once a pure sequence is
// there.
bool RummyHandCardsModel::isPureSequence(const Group& group) const {
    return MeldRules::isPureSequence(dataOf(group));
}

bool RummyHandCardsModel::isSecondSequence(const Group& group) const {
    return MeldRules::isSecondSequence(dataOf(group));
}

bool RummyHandCardsModel::isSet(const Group& group) const {
    return MeldRules::isSet(dataOf(group));
}

bool RummyHandCardsModel::hasSequence(const Group& suitList, int32_t totalJokers) const {
    std::vector<int32_t> numbers;
    numbers.reserve(suitList.size());
    for (const HandCard* card : suitList)
        numbers.push_back(numberOf(card));
    return MeldRules::hasSequence(numbers, totalJokers);
}

// Answers from the last validation; an index outside the judged groups is simply not a meld.
bool RummyHandCardsModel::isValidSet(int32_t groupIndex) const {
    return groupIndex >= 0 && static_cast<std::size_t>(groupIndex) < validGroups_.size() &&
           validGroups_[groupIndex];
}

// A meld is new when it shares at most two cards with each earlier meld. Cards are compared by
// pointer, so two cards with the same code count as different. Adding a 7 to 4, 5, 6 is not new,
// while a meld that takes over only the 5 and 6 is.
bool RummyHandCardsModel::isNewValidSet(const Group& group) const {
    for (const GroupRef& previous : previousValidSets_) {
        std::size_t shared = 0;
        for (const HandCard* card : *previous)
            shared += std::count(group.begin(), group.end(), card);
        if (shared > 2)
            return false;
    }
    return true;
}

bool RummyHandCardsModel::isNewValidSet(int32_t groupIndex) {
    if (groupIndex < 0 || static_cast<std::size_t>(groupIndex) >= newValidGroups_.size())
        return false;
    const bool fresh = newValidGroups_[groupIndex];
    // Reading the flag uses it up: a second call for the same group returns false until the next
    // validation.
    newValidGroups_[groupIndex] = false;
    return fresh;
}

float RummyHandCardsModel::getCardGap() const {
    // A single card needs no spacing, and the division below would be by zero.
    if (totalCards_ < 2)
        return 0;
    return (RummyGameData::CARDS_AREA - RummyGameData::Instance().cardWidth()) /
           static_cast<float>(totalCards_ - 1);
}

int32_t RummyHandCardsModel::getCardIndex(const HandCard* singleCard) const {
    int32_t index = 0;
    for (const GroupRef& group : currentHandCards_) {
        for (const HandCard* card : *group) {
            if (card == singleCard)
                return index;
            ++index;
        }
    }
    // A card that is not in the hand gets the total, one past the last index as of the last
    // recount.
    return totalCards_;
}

// Index 5 in groups of three and four cards passes the first group with 2 remaining and gives the
// third card of the second. The negative check comes first because the index is turned into an
// unsigned number.
HandCard* RummyHandCardsModel::getCardAtIndex(int32_t index) const {
    if (index < 0)
        return nullptr;
    std::size_t remaining = static_cast<std::size_t>(index);
    for (const GroupRef& group : currentHandCards_) {
        if (remaining < group->size())
            return (*group)[remaining];
        remaining -= group->size();
    }
    return nullptr;
}

// Finds the card by horizontal position, not by its place in the list, so currentCard itself may
// be returned. With a start of -440 and a gap of 80, x = -250 falls in slot 2. A position more
// than a full gap left of the start gives null.
HandCard* RummyHandCardsModel::getPreviousCard(HandCard* currentCard) const {
    const float gap = getCardGap();
    const int32_t position =
        gap > 0 ? static_cast<int32_t>((currentCard->getX() - RummyGameData::CARD_START_X) / gap) : 0;
    return getCardAtIndex(position);
}

HandCard* RummyHandCardsModel::getNextCard(HandCard* currentCard) const {
    const float gap = getCardGap();
    const int32_t position =
        gap > 0 ? static_cast<int32_t>((currentCard->getX() - RummyGameData::CARD_START_X) / gap) : 0;
    // At the right end the answer is currentCard itself, not null.
    return position + 1 < totalCards_ ? getCardAtIndex(position + 1) : currentCard;
}

// The index counts cards across all groups once the card has been taken out. On a border between
// groups the direction decides: with two groups of three and index 3, moving left puts the card at
// the front of the second group, moving right at the end of the first.
void RummyHandCardsModel::addToCardsList(HandCard* singleCard, int32_t index, bool isLeftMovement) {
    removeFromCardsList(singleCard);
    int32_t position = std::max(index, 0);
    int32_t test = isLeftMovement ? position : position - 1;
    for (const GroupRef& group : currentHandCards_) {
        const auto size = static_cast<int32_t>(group->size());
        if (test < size) {
            group->insert(group->begin() + std::min(position, size), singleCard);
            return;
        }
        test -= size;
        position -= size;
    }
    // An index past the end appends to the last group, so an empty hand first needs a group to
    // append to.
    if (currentHandCards_.empty())
        currentHandCards_.push_back(std::make_shared<Group>());
    currentHandCards_.back()->push_back(singleCard);
}

bool RummyHandCardsModel::removeFromCardsList(const HandCard* singleCard) {
    for (const GroupRef& group : currentHandCards_) {
        const auto it = std::find(group->begin(), group->end(), singleCard);
        if (it != group->end()) {
            // An emptied group stays in the list until the next refresh, so group indexes remain
            // usable; groupSelectedCards depends on this while it moves several cards.
            group->erase(it);
            return true;
        }
    }
    return false;
}

// A negative index makes a new group at the left, an existing index appends to that group, and an
// index past the last group appends to the rightmost one. Cards land in the order of selection.
void RummyHandCardsModel::groupSelectedCards(const std::vector<HandCard*>& selectedCards,
                                             int32_t groupIndex) {
    if (selectedCards.empty())
        return;
    for (HandCard* card : selectedCards) {
        removeFromCardsList(card);
        if (groupIndex < 0)
            continue;
        if (static_cast<std::size_t>(groupIndex) < currentHandCards_.size())
            currentHandCards_[groupIndex]->push_back(card);
        else
            addToCardsList(card, getTotalCards(), false);
    }
    // A new group of a single card does not stay at the left: the refresh puts it with the other
    // lone cards at the right.
    if (groupIndex < 0)
        currentHandCards_.insert(currentHandCards_.begin(), std::make_shared<Group>(selectedCards));
    refreshCardsList(true);
}

void RummyHandCardsModel::addNewCard(HandCard* newCard) {
    // A last group of three or more is left as it is, so a drawn card does not disturb a meld
    // standing there.
    if (currentHandCards_.empty() || currentHandCards_.back()->size() > 2)
        currentHandCards_.push_back(std::make_shared<Group>());
    currentHandCards_.back()->push_back(newCard);
    refreshCardsList(true);
}

void RummyHandCardsModel::discard(HandCard* singleCard) {
    removeFromCardsList(singleCard);
    // Runs even if the card was not found, so the hand is judged and saved either way.
    refreshCardsList(true);
}

// When two cards carry the same code, the leftmost one is returned.
HandCard* RummyHandCardsModel::getSingleCard(std::string_view cardValue) const {
    for (const GroupRef& group : currentHandCards_)
        for (HandCard* card : *group)
            if (card->cardData().cardValue() == cardValue)
                return card;
    return nullptr;
}

CardGroups RummyHandCardsModel::getHandCardsData(const HandCard* exception) const {
    CardGroups groups;
    groups.reserve(currentHandCards_.size());
    for (const GroupRef& group : currentHandCards_) {
        std::vector<std::string> codes;
        codes.reserve(group->size());
        for (const HandCard* card : *group)
            if (card != exception)
                codes.push_back(card->cardData().cardValue());
        // Groups left without cards are dropped, so positions here can differ from those in
        // currentHandCards_.
        if (!codes.empty())
            groups.push_back(std::move(codes));
    }
    return groups;
}

std::string RummyHandCardsModel::getJSONHandCards() const {
    return HandGroupsJson::write(getHandCardsData(nullptr));
}

}  // namespace rummy
