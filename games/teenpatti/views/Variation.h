#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace CommonMessage {
class TemplateDetailResponse;
}
namespace engine {
class Node;
class Text;
}  // namespace engine
namespace shell {
class TimeTicker;
}

namespace teenpatti {

// The variations at the table: the dealer's popup with one button per offered variation and a
// time bar, the "selecting" mark on the dealer's seat for everybody else, and the indicator
// with the chosen variation's name, which opens the table help. The server applies the choice.
class Variation : public engine::Component {
  public:
    static constexpr const char* kName = "Variation";

    static std::unique_ptr<VariationView> create(engine::Node& layer);

    // Whether variations are on for this player and table.
    static bool enabled();

    void handleSelection(int64_t dealerId, int64_t myId, PlayerView* dealer, int32_t timeoutMs);
    void showPopup(bool show, const CommonMessage::TemplateDetailResponse* offer, int64_t timeoutMs);
    void showSelecting(bool show, PlayerView* dealer);
    void showIndicator(bool show, int32_t variationType);
    void choose(int32_t variationType);

    std::function<void(int32_t)> onChoice;
    std::function<void()> onIndicator;

  private:
    void build();
    void open(const CommonMessage::TemplateDetailResponse& offer);

    engine::Ref<engine::Node> popup_;
    engine::Ref<engine::Node> buttons_;
    engine::Ref<engine::Node> line_;
    engine::Ref<shell::TimeTicker> ticker_;
    engine::Ref<engine::Node> indicator_;
    engine::Ref<engine::Text> indicatorText_;
    engine::TweenHandle bar_;
    PlayerView* dealer_ = nullptr;
    int64_t timeoutMs_ = 0;
    bool built_ = false;
};

}  // namespace teenpatti
