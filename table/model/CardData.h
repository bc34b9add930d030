#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace table {

// A card read from its code: the number 1 to 13 followed by a suit letter "s", "h", "c" or "d",
// or "j" for a printed joker. Game-neutral; it knows whether it counts as a joker only because
// its holder says so. A code the server got wrong (empty, no number, a number outside 1 to 13,
// an unknown suit) has no face: number 0, score 0, drawn blank.
class CardData {
  public:
    CardData(std::string cardValue, bool joker, bool isOpenCard);

    const std::string& cardValue() const { return cardValue_; }
    bool isJoker() const { return isJoker_; }
    // Recomputes the score: a joker scores 0.
    void setIsJoker(bool joker);
    bool isOpenCard() const { return isOpenCard_; }
    void setIsOpenCard(bool open) { isOpenCard_ = open; }
    // The code's last character; "" for an empty code.
    const std::string& cardSuit() const { return cardSuit_; }
    // 1 to 13; 0 for the printed joker and for a code with no face.
    int32_t cardNumber() const { return cardNumber_; }
    // 0 for a joker, 10 for the ace and the court cards, the face value otherwise.
    int32_t cardScore() const { return cardScore_; }
    bool isPrintedJoker() const { return cardValue_ == "j"; }
    // One of the 52 faces or the printed joker; false means a blank face.
    bool hasFace() const { return isPrintedJoker() || cardNumber_ != 0; }

    // The code without its suit letter ("" for a code shorter than two characters).
    static std::string_view numberPart(std::string_view code);
    static bool isSuitLetter(char c) { return c == 's' || c == 'h' || c == 'c' || c == 'd'; }

  private:
    void updateScore();

    std::string cardValue_;
    bool isJoker_;
    bool isOpenCard_;
    std::string cardSuit_;
    int32_t cardNumber_ = 0;
    int32_t cardScore_ = 0;
};

}  // namespace table
