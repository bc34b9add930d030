/*
 * Builds the prize popup under a popup layer and plays its chip flight on a timetable. The popup
 * is found or built once and then reused, so setData first clears what an earlier result left
 * behind. setData belongs before showPopup, because the landing callback and the tracked value
 * read the stored entry_ when they run. Showing starts named scheduler timers for the flight and
 * the sound, and the sound's timer in turn starts the landing. Parts are reached through Refs, and
 * a part that is no longer there is skipped.
 */
#include "games/rummy/views/DealsRummyTournamentResultPopup.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "shell/assets/Art.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/UtilLayer.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
// Gold, silver and bronze badges.
constexpr std::array<engine::Color, 3> kRankColors{
    {{0.95f, 0.76f, 0.20f, 1}, {0.75f, 0.77f, 0.80f, 1}, {0.80f, 0.50f, 0.25f, 1}}};
// Indexed by rank - 1, in step with kRankColors and Parts::ranks.
constexpr std::array<const char*, 3> kPlaces{"1st", "2nd", "3rd"};
constexpr engine::Color kPlaceInk{0.16f, 0.12f, 0.05f, 1};
constexpr engine::Color kChipColor{0.16f, 0.43f, 0.78f, 1};
// Keys of the scheduler timers: showPopup cancels by these names, so each timer needs its own.
constexpr const char* kFly = "ChipFly";
constexpr const char* kSound = "ChipSound";
constexpr const char* kLand = "ChipLand";
// Measured from the show, except kLandSeconds, which counts from the sound: the landing comes at
// 1.6 + 1 = 2.6 s.
constexpr float kFlySeconds = 1, kSoundSeconds = 1.6f, kLandSeconds = 1;
// From the amount up past the popup's top edge, where the header's chip box stands.
constexpr engine::Vec2 kFlyFrom{0, -55}, kFlyTo{0, 330};
// Chip i starts 0.08 * i s into the flight. The first arrives at 1 + 0.6 = 1.6 s, just as the
// sound plays, and the fifth at 1 + 0.32 + 0.6 = 1.92 s.
constexpr float kFlightSeconds = 0.6f, kFlightStagger = 0.08f;
}  // namespace

DealsRummyTournamentResultPopup& DealsRummyTournamentResultPopup::build(engine::Node& root) {
    Parts p;
    for (std::size_t i = 0; i < p.ranks.size(); ++i) {
        engine::Image& badge =
            WidgetBuilder::image(root, "Rank" + std::to_string(i + 1), {0, 55}, {120, 120}, kRankColors[i]);
        // The badge names its place, so that it reads as a medal rather than a coloured square.
        WidgetBuilder::text(badge.node(), "Place", {0, 0}, {120, 120}, 44, kPlaces[i]).setColor(kPlaceInk);
        // Badges share one spot, so they start hidden and setData turns on the one that matches
        // the rank.
        badge.node().setActive(false);
        p.ranks[i] = &badge;
    }
    p.chipValue = &WidgetBuilder::text(root, "ChipValue", kFlyFrom, {600, 70}, 40);
    engine::Node& flight = root.addChild("ChipFlyAnim");
    // Stays null when there is no UtilLayer; the chips are built either way.
    const engine::Sprite* chip = nullptr;
    if (shell::UtilLayer* util = shell::UtilLayer::Instance())
        chip = util->getChip(shell::GameData::instance().gameId);
    for (int i = 0; i < kFlyingChips; ++i) {
        engine::Image& c =
            WidgetBuilder::image(flight, "Chip" + std::to_string(i), kFlyFrom, {40, 40}, kChipColor);
        shell::Art::show(c, chip);
    }
    flight.setActive(false);
    p.chipFlyAnim = &flight;
    auto& popup = root.addComponent<DealsRummyTournamentResultPopup>(addButtons(root), p);
    popup.resizePopup(800, 460);
    popup.setHeaderText("You Won!");
    popup.connectButtons();
    return popup;
}

DealsRummyTournamentResultPopup& DealsRummyTournamentResultPopup::on(engine::Node& popupLayer) {
    // The node's name is the key: a later call finds the popup built by the first one under this
    // layer.
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* popup = existing->getComponent<DealsRummyTournamentResultPopup>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    // Hidden before it is built, so the popup does not appear until it is shown.
    root.setActive(false);
    return build(root);
}

void DealsRummyTournamentResultPopup::setData(const RummyMessage::TrnPlayerDet& entry, int32_t scene) {
    entry_ = entry;
    // The popup is reused, so a badge from an earlier result would otherwise stay lit beside the
    // new one.
    hideRanks();
    // The range check also guards the array index below: rank 1 gives index 0 and rank 3 gives
    // index 2, while any other rank shows no badge.
    if (entry.status != 0 && entry.rank >= 1 && entry.rank <= 3)
        if (engine::Image* badge = parts_.ranks[static_cast<std::size_t>(entry.rank - 1)].get())
            badge->node().setActive(true);
    const double won = static_cast<double>(entry.chipsWon);
    // 9,999,999 is still written out in full; from 10,000,000 on the short form is used.
    if (engine::Text* t = parts_.chipValue.get())
        t->setText(entry.chipsWon < 10'000'000
                       ? shell::ConversionUtility::getLocalizedNumber(won)
                       : shell::ConversionUtility::getNormalizedNumber(entry.chipsWon, 2, 4));
    showButtonsFor(scene);
}

void DealsRummyTournamentResultPopup::hideRanks() {
    for (auto& badge : parts_.ranks)
        if (engine::Image* b = badge.get())
            b->node().setActive(false);
}

void DealsRummyTournamentResultPopup::showPopup(float autoCloseInSeconds) {
    DealsRummyEndPopup::showPopup(autoCloseInSeconds);
    engine::Scheduler& scheduler = engine().scheduler();
    // A popup shown again before its timers ran out starts the timetable afresh instead of flying
    // and landing twice.
    for (const char* name : {kFly, kSound, kLand})
        scheduler.cancel(*this, name);
    if (engine::Node* flight = parts_.chipFlyAnim.get())
        flight->setActive(false);
    scheduler.invoke(*this, kFly, kFlySeconds, [this] { flyChips(); });
    scheduler.invoke(*this, kSound, kSoundSeconds, [this] {
        if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
            audio->playSound(shell::AudioPlayer::CHIPS_COLLECTION, 0);
        // Started from inside the sound's callback, so cancelling a pending sound also prevents
        // its landing.
        engine().scheduler().invoke(*this, kLand, kLandSeconds, [this] {
            if (onChipsLanded)
                onChipsLanded(entry_.chipsWon);
        });
    });
}

void DealsRummyTournamentResultPopup::flyChips() {
    engine::Node* flight = parts_.chipFlyAnim.get();
    if (!flight)
        return;
    flight->setActive(true);
    engine::TweenManager& tweens = engine().tweens();
    for (std::size_t i = 0; i < flight->childCount(); ++i) {
        engine::Node& chip = *flight->child(i);
        // A chip may still be moving from an earlier show; that tween would pull against the new
        // one and hide the chip early.
        tweens.killTarget(&chip);
        // Centres the row on the start point, 24 apart: with five chips, chip 0 gets (0 - 2) * 24
        // = -48, chip 2 gets 0 and chip 4 gets 48. All of them converge on kFlyTo.
        const float spread = (static_cast<float>(i) - (kFlyingChips - 1) / 2.0f) * 24;
        chip.setLocalPosition({kFlyFrom.x + spread, kFlyFrom.y, 0});
        chip.setActive(true);
        // The completion runs later, so it holds a Ref and checks it instead of keeping the raw
        // node reference.
        engine::Ref<engine::Node> ref(&chip);
        tweens.moveLocal(chip, {kFlyTo.x, kFlyTo.y, 0}, kFlightSeconds)
            .setDelay(kFlightStagger * static_cast<float>(i))
            .onComplete([ref] {
                if (engine::Node* c = ref.get())
                    c->setActive(false);
            });
    }
}

void DealsRummyTournamentResultPopup::hidePopup() {
    hideRanks();
    DealsRummyEndPopup::hidePopup();
}

// Called through the base class's virtual; an entry whose status is not 1 reports "0" whatever its
// chipsWon says.
std::string DealsRummyTournamentResultPopup::trackValue() const {
    return entry_.status == 1 ? std::to_string(entry_.chipsWon) : "0";
}

}  // namespace rummy
