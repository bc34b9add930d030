#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace RummyMessage {
class DealInfo;
}  // namespace RummyMessage

namespace rummy {

// A deals table's deal number and stake per point, at the table's left edge. A new deal grows
// out of the middle of the table and moves to its place; a rejoin puts it there at once.
class DealsRummy : public engine::Component {
  public:
    static constexpr const char* kName = "DealsRummy";

    // Built hidden under `parent`.
    static DealsRummy& create(engine::Node& parent);

    void setData(const RummyMessage::DealInfo& dealsInfo, bool isAnimate);
    // Both views at their place, full size.
    void setFinalPosition();
    void hideDealsView();
    void hideStakeView();

    // Grouped up to 1,000 per point, the short form above.
    static std::string stakeText(int64_t chipsPerPoint);

  private:
    void grow(engine::Node& view);

    engine::Ref<engine::Node> dealsView_, stakeView_;
    engine::Ref<engine::Text> dealNum_, stakeValue_;
};

}  // namespace rummy
