#include "table/model/CardData.h"

#include <charconv>

namespace table {

CardData::CardData(std::string cardValue, bool joker, bool isOpenCard)
    : cardValue_(std::move(cardValue)), isJoker_(joker), isOpenCard_(isOpenCard) {
    if (!cardValue_.empty())
        cardSuit_ = cardValue_.substr(cardValue_.size() - 1);
    if (!isPrintedJoker() && !cardValue_.empty() && isSuitLetter(cardValue_.back())) {
        // Digits only: a sign, a space or any other character makes the code no number.
        const std::string_view digits = numberPart(cardValue_);
        int32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const bool whole = !digits.empty() && digits.front() != '-' && error == std::errc() &&
                           end == digits.data() + digits.size();
        // Only the 13 faces of a suit exist; anything else is drawn blank, never looked up.
        cardNumber_ = whole && number >= 1 && number <= 13 ? number : 0;
    }
    updateScore();
}

void CardData::setIsJoker(bool joker) {
    isJoker_ = joker;
    updateScore();
}

std::string_view CardData::numberPart(std::string_view code) {
    return code.size() < 2 ? std::string_view() : code.substr(0, code.size() - 1);
}

void CardData::updateScore() {
    if (isJoker_)
        cardScore_ = 0;
    else if (cardNumber_ == 1 || cardNumber_ > 10)
        cardScore_ = 10;
    else
        cardScore_ = cardNumber_;
}

}  // namespace table
