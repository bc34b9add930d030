#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "transport/ClientServices.h"
#include "transport/SignalStrengthLogic.h"

namespace CommonLibrary {

// The table's four-step signal indicator, with a hint shown the first three times the level
// drops to poor (counted for the installation).
class SignalStrengthIndicator : public engine::Component {
  public:
    using State = SignalStrengthLogic::SignalStrengthStates;
    static constexpr const char* TOOLTIP_COUNT_KEY = "SignalStrengthToolTipCount";
    static constexpr float TOOLTIP_SECONDS = 10.0f;
    static constexpr const char* kTooltipText = "Your internet connection is weak";

    // Where the table is, for the tracking events: the table id and the game number
    // ("<table>_<game>"), and the scene index.
    struct Place {
        std::function<std::string()> tableAndGame;
        std::function<int()> sceneIndex;
    };

    SignalStrengthIndicator(ClientServices& services, Place place)
        : services_(services), place_(std::move(place)) {}

    engine::Ref<engine::Node> signalStrengthTooltip;
    engine::Ref<engine::Image> signalIndicator;
    // 0 good, 1 moderate, 2 poor, 3 disconnected.
    std::array<engine::Sprite, 4> signalSprites;
    // Tints by the same order, for a table whose sprites have no art; none leaves the colour.
    std::array<std::optional<engine::Color>, 4> signalColours;

    // "SignalStrengthIndicator" under parent at `at`, in the tables' look: the sprites
    // "Signal/0" to "Signal/3", tinted green, yellow, orange, and red for a lost connection until
    // the signal has art, and the hint "SignalStrengthTooltip" beside them with its close button.
    // Without a scene index of its own, the place reports the current scene's.
    static SignalStrengthIndicator& create(engine::Node& parent, engine::Vec2 at, ClientServices& services,
                                           Place place);

    void setSignalIndicator(State state);
    void showToolTip();
    void hideToolTip();
    void OnCloseClicked() { hideToolTip(); }

    State currentState() const { return currentState_; }

  protected:
    void start() override;

  private:
    static engine::Node& makeTooltip(SignalStrengthIndicator& indicator);
    bool tooltipShowing() const;
    TrackingEvent event(std::string name) const;

    ClientServices& services_;
    Place place_;
    State currentState_ = State::GOOD;
};

}  // namespace CommonLibrary
