/*
 * Draws the side show: the request flying from asker to opponent, the question or the waiting bar,
 * the stamp with the answer, and the hammer of a forced one. The controller works through
 * SideShowDriver, which refreshes the answer time before a call and carries the user's answer and
 * hammer taps back. requestAnimation keeps seat positions, chairs and flight time in members,
 * since the flash and caption steps read them. Both bars run through fillBar, and resume corrects
 * them after a pause. Stamps and hammer have their own clearing calls: killAnimation leaves both
 * alone.
 */
#include "games/teenpatti/views/SideShowScript.h"

#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/model/SideShowTimes.h"
#include "games/teenpatti/views/TeenpattiHammer.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"

namespace teenpatti {

namespace {

using shell::AudioPlayer;
using shell::WidgetBuilder;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kFrameFill{1, 1, 1, 0.12f};
constexpr float kFrameEdge = 4;
constexpr engine::Color kCaption{0.95f, 0.75f, 0.20f, 1};
constexpr engine::Color kForceCaption{0.90f, 0.30f, 0.15f, 1};
constexpr engine::Color kAccepted{0.15f, 0.65f, 0.30f, 1};
constexpr engine::Color kRejected{0.80f, 0.18f, 0.18f, 1};
constexpr engine::Color kPanel{0.10f, 0.12f, 0.17f, 0.95f};
constexpr engine::Color kBarFrame{0.25f, 0.27f, 0.32f, 1};
constexpr engine::Color kBarLine{0.95f, 0.75f, 0.20f, 1};
constexpr engine::Color kReject{0.70f, 0.16f, 0.16f, 1};
constexpr float kBarWidth = 360;

void playSound(const char* clip) {
    if (AudioPlayer* player = AudioPlayer::instance())
        player->playSound(clip, 0);
}

// Drops the depth, so that distance and flight lie in the table's plane.
engine::Vec3 flat(engine::Vec3 p) {
    return {p.x, p.y, 0};
}

// A caption or stamp: a coloured plate with its word, faded as a whole.
engine::Node& plate(engine::Node& parent, const char* name, engine::Vec2 size, engine::Color color,
                    const char* word) {
    engine::Image& back = WidgetBuilder::image(parent, name, {0, 0}, size, color);
    back.setRaycastTarget(false);
    engine::Node& node = back.node();
    // Captions and stamps animate this group's alpha, so plate and word fade together.
    node.addComponent<engine::CanvasGroup>();
    WidgetBuilder::text(node, "Text", {0, 0}, size, 28, word);
    node.setActive(false);
    return node;
}

// A bar that fills from its left edge as its line's x scale goes from 0 to 1.
engine::Node& bar(engine::Node& parent, const char* name, engine::Vec2 at, float width = kBarWidth) {
    engine::Image& frame = WidgetBuilder::image(parent, name, at, {width + 8, 20}, kBarFrame);
    frame.setRaycastTarget(false);
    // The line starts at the left end inside the frame's margin: for a width of 300 it sits at
    // -150, with 4 units free on each side of the 308 wide frame.
    engine::Image& line = WidgetBuilder::image(frame.node(), "Line", {-width / 2, 0}, {width, 12}, kBarLine);
    line.setRaycastTarget(false);
    // With the pivot on the left end, scaling x moves only the right end; from the centre the bar
    // would grow both ways.
    line.node().setPivot({0, 0.5f});
    line.node().setLocalScale({0, 1, 1});
    return frame.node();
}

// What the table controller drives; the side show itself belongs to its scene object.
class SideShowDriver : public SideShowView {
  public:
    explicit SideShowDriver(SideShowScript& view) : view_(&view) {
        sideShowTime = view.answerSeconds;
        // The controller's handler is looked up when an answer comes, not copied here, so it may
        // be set after the driver is created. The hammer's handler below works the same way.
        view.onAnswer = [this](bool accepted) {
            if (onAnswer)
                onAnswer(accepted);
        };
        if (TeenpattiHammer* hammer = view.hammer())
            hammer->onClick = [this](int32_t chair) {
                if (onHammerClick)
                    onHammerClick(chair);
            };
    }

    void setFromUser(const TeenpattiMessage::SideShowRequest& /*request*/) override {}
    void showSideShowLayout(const std::string& askerName, int64_t receivedTimeDiff) override {
        with([&](SideShowScript& v) { v.showRequestPopup(askerName, receivedTimeDiff); });
    }
    void sideShowRequestAnimation(PlayerView* from, PlayerView* to, bool isForce,
                                  const SeatViews& /*seats*/) override {
        with([&](SideShowScript& v) { v.requestAnimation(from, to, isForce); });
    }
    void showSideshowDisplay() override {
        with([](SideShowScript& v) { v.showWaitingBar(); });
    }
    void killSideShowAnim(bool /*all*/) override {
        with([](SideShowScript& v) { v.killAnimation(); });
    }
    void showAcceptRejAnimation(bool accepted, PlayerView* opponent) override {
        with([&](SideShowScript& v) { v.showStamp(accepted, opponent); });
    }
    void killSideShowAfterAnim() override {
        with([](SideShowScript& v) { v.hideStamps(); });
    }
    void clearAll() override {
        with([](SideShowScript& v) {
            v.hideStamps();
            v.killAnimation();
        });
    }
    void onAppResume(int64_t pauseTimeMs) override {
        with([&](SideShowScript& v) { v.resume(pauseTimeMs); });
    }
    void removeHammer() override {
        with([](SideShowScript& v) {
            if (TeenpattiHammer* hammer = v.hammer())
                hammer->removeHammer(true);
        });
    }

  private:
    template <class F>
    void with(F change) {
        if (SideShowScript* view = view_.get()) {
            // The controller may change sideShowTime between calls; copying it first lets the call
            // work with the latest answer time.
            view->answerSeconds = sideShowTime;
            change(*view);
        }
    }

    engine::Ref<SideShowScript> view_;
};

}  // namespace

std::unique_ptr<SideShowView> SideShowScript::create(engine::Node& layer) {
    engine::Node& node = layer.addChild(kName);
    node.setSize({1280, 720});
    auto& view = node.addComponent<SideShowScript>();
    view.build();
    return std::make_unique<SideShowDriver>(view);
}

void SideShowScript::build() {
    engine::Node& root = node();
    for (int k = 0; k < kFrames; ++k) {
        // An outline round a faint fill: the seats the frames fly over stay readable under them.
        engine::Image& frame =
            WidgetBuilder::image(root, "Frame" + std::to_string(k), {0, 0}, kFrameSize, kFrameFill);
        frame.setRaycastTarget(false);
        const float w = kFrameSize.x, h = kFrameSize.y, t = kFrameEdge;
        // The edge strips lie inside the frame's bounds: for a height of 100 and an edge of 4, the
        // top strip is centred at 48 and covers 46 to 50.
        const std::pair<engine::Vec2, engine::Vec2> edges[] = {{{0, (h - t) / 2}, {w, t}},
                                                               {{0, (t - h) / 2}, {w, t}},
                                                               {{(t - w) / 2, 0}, {t, h}},
                                                               {{(w - t) / 2, 0}, {t, h}}};
        for (const auto& [at, size] : edges)
            WidgetBuilder::image(frame.node(), "Edge", at, size, kWhite).setRaycastTarget(false);
        frame.node().addComponent<engine::CanvasGroup>().setAlpha(SideShowTimes::frameAlpha(k));
        frame.node().setActive(false);
        frames_[static_cast<std::size_t>(k)] = &frame.node();
    }
    engine::Image& highlight = WidgetBuilder::image(root, "Highlight", {0, 0}, kFrameSize, kWhite);
    highlight.setRaycastTarget(false);
    highlight.node().setActive(false);
    highlight_ = &highlight.node();
    caption_ = &plate(root, "SideShowText", {220, 56}, kCaption, "SIDE SHOW");
    forceCaption_ = &plate(root, "ForceSideShowText", {300, 56}, kForceCaption, "FORCE SIDE SHOW");
    accepted_ = &plate(root, "Accepted", {170, 50}, kAccepted, "ACCEPTED");
    rejected_ = &plate(root, "Rejected", {170, 50}, kRejected, "REJECTED");

    // The opponent's question between the two top seats, above the pot and the bets beside it
    // and below where toasts show: every seat, balance, bet and the pot stay in view.
    engine::Image& panel = WidgetBuilder::image(root, "SideShowPopup", {30, 157}, {350, 190}, kPanel);
    engine::Node& popup = panel.node();
    popup_ = &popup;
    question_ = &WidgetBuilder::text(popup, "Question", {0, 58}, {330, 60}, 22);
    popupLine_ = bar(popup, "TimeBar", {0, 12}, 300).find("Line");
    engine::Button& accept = WidgetBuilder::button(popup, "AcceptButton", {-82, -48}, {150, 54}, "Accept");
    engine::Button& reject =
        WidgetBuilder::button(popup, "RejectButton", {82, -48}, {150, 54}, "Reject", kReject);
    accept.clicked.connect([this] { answer(true); });
    reject.clicked.connect([this] { answer(false); });
    popup.setActive(false);

    // The asker's wait for the answer.
    engine::Node& display = bar(root, "SideshowDisplay", {0, -75});
    WidgetBuilder::text(display, "Text", {0, 24}, {kBarWidth, 28}, 20, "Waiting for the answer");
    displayLine_ = display.find("Line");
    display.setActive(false);
    display_ = &display;
    hammer_ = &TeenpattiHammer::create(root);
}

void SideShowScript::requestAnimation(PlayerView* from, PlayerView* to, bool isForce) {
    playSound(AudioPlayer::SIDESHOW_STARTING_CUE);
    engine::Node* fromNode = from ? from->node() : nullptr;
    engine::Node* toNode = to ? to->node() : nullptr;
    if (!fromNode || !toNode)
        return;
    // An ordinary request loops without end, so it has to be stopped before its frames are used
    // again.
    moves_.kill();
    scales_.kill();
    askerAt_ = flat(fromNode->position());
    opponentAt_ = flat(toNode->position());
    askerChair_ = from->chairNumber;
    opponentChair_ = to->chairNumber;
    flight_ = SideShowTimes::flightSeconds(askerAt_, opponentAt_);

    engine::TweenManager& tweens = engine().tweens();
    const float startScale = SideShowTimes::frameStartScale(askerChair_);
    const float endScale = SideShowTimes::frameEndScale(askerChair_, opponentChair_);
    // A side show runs until the answer comes; a forced one plays twice.
    const int loops = isForce ? 2 : -1;
    moves_ = tweens.sequence();
    // Frames change size in flight only when the user's chair is at one end; between other chairs
    // they keep the start scale and need no second sequence.
    const bool scaling = askerChair_ == SideShowTimes::kMyChair || opponentChair_ == SideShowTimes::kMyChair;
    if (scaling)
        scales_ = tweens.sequence();
    for (int k = 0; k < kFrames; ++k) {
        engine::Node* frame = frames_[static_cast<std::size_t>(k)].get();
        if (!frame)
            continue;
        frame->setActive(true);
        frame->setPosition(askerAt_);
        if (auto* group = frame->getComponent<engine::CanvasGroup>())
            group->setAlpha(SideShowTimes::frameAlpha(k));
        frame->setLocalScale({startScale, startScale, 1});
        frame->setSize(kFrameSize);
        const float at = SideShowTimes::kFrameStep * static_cast<float>(k);
        engine::Ref<engine::Node> ref(frame);
        // The end of a pass hides the frame, so a new pass has to show it again. Only frame 0
        // lights the seats, which gives one flash at the asker as it leaves and one at the
        // opponent as it lands.
        moves_.insertCallback(at, [this, ref, k] {
            if (k == 0)
                flash(true);
            if (engine::Node* f = ref.get())
                f->setActive(true);
        });
        moves_.insert(at, tweens.move(*frame, opponentAt_, flight_));
        moves_.insertCallback(at + flight_, [this, ref, k] {
            if (k == 0)
                flash(false);
            if (engine::Node* f = ref.get())
                f->setActive(false);
        });
        // The scale covers the same span as the flight. Both sequences end as the last frame
        // lands, so they stay in step when they loop.
        if (scaling)
            scales_.insert(at, tweens.scale(*frame, engine::Vec3{endScale, endScale, 1}, flight_));
    }
    moves_.setLoops(loops).setGroup(PlayerView::kTweenGroup).setTarget(this);
    if (scaling)
        scales_.setLoops(loops).setGroup(PlayerView::kTweenGroup).setTarget(this);
    // Has to follow the assignments above, because the caption takes both positions and the flight
    // time from the members.
    captionAnimation(isForce);
    // The hammer sets off as the frames near the opponent.
    if (TeenpattiHammer* hammer = hammer_.get(); hammer && isForce)
        hammer->showHammerAnimation(from, to, 0.8f * flight_);
}

// Lights one seat and fades out in 0.1 seconds at the asker or 0.2 at the opponent. The fade is
// separate from the looping sequences and hides the light itself when it completes.
void SideShowScript::flash(bool asker) {
    engine::Node* light = highlight_.get();
    if (!light)
        return;
    const int32_t chair = asker ? askerChair_ : opponentChair_;
    light->setActive(true);
    if (auto* image = light->getComponent<engine::Image>()) {
        image->setColor(kWhite);
        light->setPosition(asker ? askerAt_ : opponentAt_);
        light->setSize(kFrameSize);
        light->setLocalScale(chair == SideShowTimes::kMyChair ? 1.2f : 1.1f);
        engine::Ref<engine::Node> ref(light);
        engine()
            .tweens()
            .fade(*image, 0, asker ? 0.1f : 0.2f)
            .setGroup(PlayerView::kTweenGroup)
            .onComplete([ref] {
                if (engine::Node* l = ref.get())
                    l->setActive(false);
            });
    }
}

void SideShowScript::captionAnimation(bool isForce) {
    engine::Node* caption = (isForce ? forceCaption_ : caption_).get();
    if (!caption)
        return;
    // A caption still running from an earlier request starts over.
    engine().tweens().killTarget(caption);
    auto* group = caption->getComponent<engine::CanvasGroup>();
    caption->setLocalScale({0.7f, 0.7f, 1});
    caption->setActive(true);
    group->setAlpha(1);
    caption->setPosition(askerAt_);
    engine::TweenManager& tweens = engine().tweens();
    engine::Ref<engine::Node> ref(caption);
    engine::SequenceHandle s = tweens.sequence();
    s.append(tweens.move(*caption, opponentAt_, flight_));
    s.append(tweens.scale(*caption, engine::Vec3{1, 1, 1}, 0.7f));
    s.insert(flight_ + 0.9f, tweens.scale(*caption, engine::Vec3{0.7f, 0.7f, 1}, 0.7f));
    s.join(tweens.fade(*group, 0, 0.7f));
    s.appendCallback([ref] {
        if (engine::Node* c = ref.get())
            c->setActive(false);
    });
    // No handle to this sequence is kept, so the target is what lets killTarget find it on the
    // next request.
    s.setGroup(PlayerView::kTweenGroup).setTarget(caption);
}

// Sets the line to from and lets it grow evenly to full in the given seconds. With no time left it
// stays at from and no tween runs, so resume passes the bar over. No step is attached to the end:
// a full bar neither answers nor closes anything.
void SideShowScript::fillBar(engine::Node& line, engine::TweenHandle& tween, float from, float seconds) {
    tween.kill();
    line.setLocalScale({from, 1, 1});
    if (seconds <= 0)
        return;
    tween = engine()
                .tweens()
                .scaleX(line, 1, seconds)
                .setEase(engine::Ease::Linear)
                .setGroup(PlayerView::kTweenGroup)
                .setTarget(&line);
}

void SideShowScript::showWaitingBar() {
    engine::Node* display = display_.get();
    engine::Node* line = displayLine_.get();
    if (!display || !line)
        return;
    display->setActive(true);
    displayStart_ = 0;
    fillBar(*line, displayTimer_, 0, answerSeconds > 0 ? static_cast<float>(answerSeconds) : 0);
    // fillBar leaves the line empty when there is no time to count, so here it is set to full.
    if (answerSeconds <= 0)
        line->setLocalScale({1, 1, 1});
}

void SideShowScript::showRequestPopup(const std::string& askerName, int64_t receivedTimeDiffMs) {
    engine::Node* popup = popup_.get();
    engine::Node* line = popupLine_.get();
    if (!popup || !line)
        return;
    popup->setActive(true);
    if (engine::Text* question = question_.get())
        question->setText("Accept sideshow request from " + askerName + "?");
    const SideShowTimes::Fill fill = SideShowTimes::requestBar(receivedTimeDiffMs, answerSeconds);
    // The seconds already used when the bar starts, to which resume adds the tween's own time. A
    // scale of 0.25 with 20 seconds to answer gives 5.
    popupStart_ = fill.scale * static_cast<float>(answerSeconds);
    fillBar(*line, popupTimer_, fill.scale, fill.seconds);
}

// Hides the question without stopping its bar's tween; killAnimation or the next request does
// that.
void SideShowScript::answer(bool accepted) {
    if (onAnswer)
        onAnswer(accepted);
    if (engine::Node* popup = popup_.get())
        popup->setActive(false);
}

// Stops the frames and both bars and hides the question, the waiting bar and the captions. A
// caption's own sequence is not killed here; only its node is hidden.
void SideShowScript::killAnimation() {
    for (auto& frame : frames_)
        if (engine::Node* f = frame.get())
            f->setActive(false);
    moves_.kill();
    scales_.kill();
    popupTimer_.kill();
    displayTimer_.kill();
    for (engine::Node* part : {display_.get(), popup_.get(), caption_.get(), forceCaption_.get()})
        if (part)
            part->setActive(false);
}

void SideShowScript::showStamp(bool accepted, PlayerView* opponent) {
    engine::Node* seat = opponent ? opponent->node() : nullptr;
    engine::Node* stamp = (accepted ? accepted_ : rejected_).get();
    // The opposite stamp goes even when the seat is not drawn, so an old answer does not linger
    // beside a new one.
    if (engine::Node* other = (accepted ? rejected_ : accepted_).get())
        other->setActive(false);
    if (!seat || !stamp)
        return;
    playSound(accepted ? AudioPlayer::SIDESHOWACCEPT : AudioPlayer::SIDESHOW_REJECT);
    engine().tweens().killTarget(stamp);
    stamp->setActive(true);
    const int32_t chair = opponent->chairNumber;
    const float base = SideShowTimes::stampBaseScale(chair);
    const float full = SideShowTimes::stampFullScale(chair);
    stamp->setLocalScale({base, base, 1});
    // Above a hammer resting beside this seat, never under it.
    const TeenpattiHammer* hammer = hammer_.get();
    // True only for a hammer that is showing and aimed at this chair; stampOffset takes it into
    // account.
    const bool holdsHammer = hammer && hammer->node().activeSelf() && hammer->targetChair() == chair;
    const engine::Vec2 at = seat->transformPoint(SideShowTimes::stampOffset(chair, holdsHammer));
    stamp->setPosition({at.x, at.y, 0});
    auto* group = stamp->getComponent<engine::CanvasGroup>();
    // The stamp appears over 0.3 seconds, holds for 0.6 and goes over 0.3, so the captions are
    // hidden 1.2 seconds after it starts.
    group->setAlpha(0);
    engine::TweenManager& tweens = engine().tweens();
    engine::SequenceHandle s = tweens.sequence();
    s.append(tweens.scale(*stamp, engine::Vec3{full, full, 1}, 0.3f));
    s.join(tweens.fade(*group, 1, 0.3f));
    s.appendInterval(0.6f);
    s.append(tweens.scale(*stamp, engine::Vec3{base, base, 1}, 0.3f));
    s.join(tweens.fade(*group, 0, 0.3f));
    engine::Ref<engine::Node> caption(caption_.get()), force(forceCaption_.get());
    // The stamp itself stays, transparent, until the side show's winner is known.
    s.appendCallback([caption, force] {
        for (engine::Node* c : {caption.get(), force.get()})
            if (c)
                c->setActive(false);
    });
    s.setGroup(PlayerView::kTweenGroup).setTarget(stamp);
}

void SideShowScript::hideStamps() {
    for (engine::Node* stamp : {accepted_.get(), rejected_.get()})
        if (stamp)
            stamp->setActive(false);
}

// Moves a running bar on by the time the app spent away. A bar whose timer is not active, or for
// which resumedBar gives no value, is left as it is.
void SideShowScript::resume(int64_t pauseMs) {
    // Holds references, so a write through the loop's copy still reaches the view's own timer and
    // start.
    struct Bar {
        engine::TweenHandle& timer;
        engine::Ref<engine::Node>& line;
        float& start;
    };
    for (Bar b :
         {Bar{popupTimer_, popupLine_, popupStart_}, Bar{displayTimer_, displayLine_, displayStart_}}) {
        engine::Node* line = b.line.get();
        if (!line || !b.timer.isActive())
            continue;
        // Counted from where the bar started, so a late request or a second pause stays right.
        const auto fill = SideShowTimes::resumedBar(pauseMs, b.start + b.timer.elapsed(), answerSeconds);
        if (!fill)
            continue;
        // Updated together with the restart, because the new tween counts its elapsed time from
        // zero. A bar that began at 5 seconds and ran for 3 passes 8 to resumedBar; if that
        // returns a scale of 0.6 with 20 seconds to answer, start becomes 12, ready for the next
        // pause.
        b.start = fill->scale * static_cast<float>(answerSeconds);
        fillBar(*line, b.timer, fill->scale, fill->seconds);
    }
}

}  // namespace teenpatti
