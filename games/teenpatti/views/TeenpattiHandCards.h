#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "table/widgets/HandView.h"

namespace teenpatti {

// The three cards of a teen patti seat on the shared hand view: fanned to the left of the last
// card, full size in the user's chair and smaller elsewhere. The hand knows its codes only once
// the server shows them; until then it shows three backs.
class TeenpattiHandCards : public table::HandView {
  public:
    static constexpr std::size_t kCards = 3;
    static constexpr float kOthersScale = 0.72f;
    static constexpr engine::Vec2 kCardSize{90, 120};
    static constexpr engine::Color kCardBack{0.62f, 0.10f, 0.14f, 1};

    // The hand's node under parent, named "HandCards", placed for the chair.
    static TeenpattiHandCards& create(engine::Node& parent, int32_t chair);

    // The cards' codes; jokers are the codes the server marks. A code without a face draws
    // blank, and is logged; a missing card has no code and draws blank too.
    void setOpenCardsData(const std::vector<std::string>& cards, const std::vector<std::string>& jokers);
    // Face up or down; with animate, a hand that was the other way round flips.
    void setOpen(bool open, bool animate);
    bool isOpen() const { return open_; }
    // Greys the cards (a pack) or brings their colour back.
    void setGrey(bool grey);
    // Stops the flips; each card shows the side the hand is on.
    void killAnimations();
    // Three backs without codes, for a new round.
    void resetCards();

  protected:
    void layout() override;

  private:
    int32_t chair_ = 0;
    bool open_ = false;
};

}  // namespace teenpatti
