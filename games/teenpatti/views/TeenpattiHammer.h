#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace teenpatti {

class PlayerView;

// The forced side show's hammer: it flies from the asker's seat to the opponent's cards,
// strikes them once, and then rests beside that seat with its blue glow until the round ends.
// A press on the resting hammer tells about forced side shows. The table has one hammer; a
// new forced side show moves it to the new opponent.
class TeenpattiHammer : public engine::Component {
  public:
    static constexpr const char* kName = "Hammer";

    static TeenpattiHammer& create(engine::Node& parent);

    // Starts after delay seconds.
    void showHammerAnimation(PlayerView* from, PlayerView* to, float delay);
    // The strike's glow goes; with allClear the hammer and its blue glow go too.
    void removeHammer(bool allClear);
    // The seat's player joined or left: the hammer resting beside that seat goes, and the seat
    // forgets it.
    static void seatChanged(PlayerView& seat);
    // The chair the hammer rests at or flies to; -1 for none.
    int32_t targetChair() const { return targetChair_; }
    bool isMirrored() const { return mirrored_; }

    // A press on the hammer, with the chair it was aimed at.
    std::function<void(int32_t chair)> onClick;

  private:
    void build();
    void glow(engine::Image& glow, float step, int pulses, float delay, bool stayLit);

    engine::Ref<engine::Node> mirror_;
    engine::Ref<engine::Node> spin_;
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Image> blueGlow_;
    engine::Ref<engine::Image> yellowGlow_;
    engine::SequenceHandle run_;
    int32_t targetChair_ = -1;
    bool mirrored_ = false;
};

}  // namespace teenpatti
