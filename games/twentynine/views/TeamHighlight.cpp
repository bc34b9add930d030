/*
 * Runs the team show as a chain of tween callbacks: the seats of the current team swell, their end
 * starts the name texts, and the end of a text raises the step counter. That counter picks the
 * team in both steps.
 */
#include "games/twentynine/views/TeamHighlight.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"

namespace twentynine {

void TeamHighlight::swell(engine::Node& node, float seconds, std::function<void()> done) {
    // Two yoyo loops take the node up to kScale and back, so it ends at the scale it started from.
    engine()
        .tweens()
        .scale(node, kScale, seconds)
        .setEase(engine::Ease::InOutQuart)
        .setLoops(2, engine::LoopType::Yoyo)
        .setTarget(&node)
        .onComplete(std::move(done));
}

void TeamHighlight::HighlightTeams() {
    const bool teamA = highLightCounter_ == 0;
    if (log_)
        log_(std::string("HighlightTeams : ") + (teamA ? "team A" : "team B"));
    // The tweens belong to the engine and can end after this component is gone, so the callback
    // holds a Ref and checks it.
    engine::Ref<TeamHighlight> self(this);
    for (const int chair : teamA ? std::array<int, 2>{0, 2} : std::array<int, 2>{1, 3})
        if (engine::Node* seat = seats_[static_cast<std::size_t>(chair)])
            swell(*seat, kSeatSeconds, [self] {
                if (TeamHighlight* h = self.get())
                    h->highlightTexts();
            });
}

void TeamHighlight::highlightTexts() {
    engine::Ref<TeamHighlight> self(this);
    for (engine::Node* text : highLightCounter_ == 0 ? teamA_ : teamB_)
        if (text)
            swell(*text, kTextSeconds, [self] {
                TeamHighlight* h = self.get();
                if (!h)
                    return;
                // The first name to settle after team A's run starts team B's.
                const bool first = h->highLightCounter_ == 0;
                // Raised before HighlightTeams runs, because that call reads the counter to choose
                // team B.
                ++h->highLightCounter_;
                if (first)
                    h->HighlightTeams();
            });
}

}  // namespace twentynine
