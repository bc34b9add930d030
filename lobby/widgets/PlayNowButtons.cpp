/*
 * Fills a strip with play buttons from a pool, fits them to the screen and runs a repeating sheen
 * over them. A rebuild hides the pool, measures one button, takes spacing and scroll mode from
 * StripLayout, then activates and dresses one button per entry before laying them out. Stakes are
 * added after that, since addMultipleStakes looks for its button among the shown ones. A node's
 * active flag is what marks a pooled button as taken.
 */
#include "lobby/widgets/PlayNowButtons.h"

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayout.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenManager.h"
#include "lobby/model/StripLayout.h"
#include "lobby/widgets/PlayButton.h"
#include "shell/assets/GameLoader.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace lobby {

void PlayNowButtons::build(engine::Node& root) {
    const float width = static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH);
    root.setSize({width, kHeight});
    Parts p;
    engine::Node& fade = root.addChild("Fade");
    fade.setSize({width, kHeight});
    p.fade = &fade.addComponent<engine::CanvasGroup>();
    engine::Node& scroll = fade.addChild("ScrollRect");
    scroll.setSize({width, kHeight});
    p.scrollRect = &scroll.addComponent<engine::ScrollList>();
    engine::Node& content = scroll.addChild("Content");
    content.setSize({width, kHeight});
    // Held by its left edge at the view's left edge, so a strip wider than the screen starts with
    // its first button whole at scroll position 0 and grows to the right.
    content.setAnchors({0, 0.5f}, {0, 0.5f});
    content.setPivot({0, 0.5f});
    p.scrollContent = &content;
    p.horizontalLayout = &content.addComponent<engine::HorizontalLayout>();
    p.horizontalLayout->setAlignment(engine::HorizontalLayout::Align::Left);
    p.scrollRect->setContent(&content);
    // Scrolling stays off until setButtons finds a strip that needs it.
    p.scrollRect->setDirections(false, false);
    root.addComponent<PlayNowButtons>(p);
}

void PlayNowButtons::awake() {
    instance_ = this;
}

void PlayNowButtons::start() {
    node().setSize({static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH), kHeight});
}

void PlayNowButtons::onDestroy() {
    // A newer strip may have taken the instance in its awake before this one is destroyed, so it
    // is cleared only if it still points here.
    if (instance_.get() == this)
        instance_ = nullptr;
}

// Returns a hidden button without reserving it: until the caller activates it, the next call
// returns the same one.
PlayButton& PlayNowButtons::getPlayButton() {
    for (auto& ref : buttonPool_)
        if (PlayButton* b = ref.get(); b && !b->node().activeSelf())
            return *b;
    engine::Node& content = *parts_.scrollContent;
    engine::Node* made = nullptr;
    if (auto* loader = shell::GameLoader::Instance()) {
        auto result = loader->instantiate(PlayButton::kTemplatePath, &content);
        if (result)
            made = *result;
        else
            shell::CommonUtility::setErrorLog("PlayButton: " + result.error());
    }
    // A failed load and a template lacking the PlayButton component both end here; in the second
    // case the useless node is destroyed first so that it does not stay in the strip.
    if (!made || !made->getComponent<PlayButton>()) {
        // Without the asset loader (or its template) the button is built in place.
        if (made)
            made->destroy();
        made = &content.addChild("PlayButton");
        PlayButton::build(*made);
    }
    // A new button is handed out hidden, just like a reused one, so the pool still counts it as
    // free.
    made->setActive(false);
    PlayButton* button = made->getComponent<PlayButton>();
    buttonPool_.emplace_back(button);
    return *button;
}

void PlayNowButtons::clearButtons() {
    for (auto& ref : buttonPool_)
        if (PlayButton* b = ref.get())
            b->node().setActive(false);
}

void PlayNowButtons::setButtons(const std::vector<PlayButtonData>& buttons) {
    clearButtons();
    const int n = static_cast<int>(buttons.size());
    if (n > 0) {
        // This call only measures. On an empty pool it creates the first button, which stays
        // inactive and is then picked up by the first pass of the loop below.
        const float buttonWidth = getPlayButton().width();
        const auto layout =
            StripLayout::forButtons(n, static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH), buttonWidth);
        engine::HorizontalLayout& h = *parts_.horizontalLayout;
        h.setSpacing(layout->spacing);
        engine::Node& content = *parts_.scrollContent;
        if (layout->scroll) {
            h.setPadding(0, 0);
            // Gaps lie only between buttons: five of width 300 with spacing 20 need 1500 + 80 =
            // 1580.
            const float total = buttonWidth * n + layout->spacing * (n - 1);
            content.setSize({total, content.sizeDelta().y});
            parts_.scrollRect->setDirections(true, false);
            // Back to the left end, as an earlier strip may have been left scrolled.
            parts_.scrollRect->setNormalizedPosition({0, 1});
        } else {
            // Using the spacing as padding too makes the outer margins equal to the gaps between
            // buttons.
            h.setPadding(layout->spacing, layout->spacing);
            content.setSize({static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH), content.sizeDelta().y});
            parts_.scrollRect->setDirections(false, false);
        }
        for (const auto& data : buttons) {
            PlayButton& b = getPlayButton();
            // Activation has to come before the next getPlayButton call, or every entry would be
            // written to the same button.
            b.node().setActive(true);
            b.setButton(data);
        }
        // Runs once all buttons are active, so the layout sees the full set.
        h.relayout();
    }
    playSheen();
}

std::vector<PlayButton*> PlayNowButtons::shownButtons() const {
    std::vector<PlayButton*> shown;
    for (const auto& ref : buttonPool_)
        if (PlayButton* b = ref.get(); b && b->node().activeSelf())
            shown.push_back(b);
    return shown;
}

void PlayNowButtons::addMultipleStakes(const std::string& buttonName, std::vector<StakeTemplate> stakes,
                                       int32_t defaultStake) {
    // Only the first button with that name gets the stakes, as the list is moved into it. A name
    // that is not shown changes nothing.
    for (PlayButton* b : shownButtons()) {
        if (b->buttonName() == buttonName) {
            b->setStakesList(std::move(stakes), defaultStake);
            return;
        }
    }
}

void PlayNowButtons::playSheen() {
    if (buttonPool_.empty() || !buttonPool_.front())
        return;
    // Each rebuild comes through here, and the sequence loops without end, so the old one is
    // killed before a new one starts from index 0.
    sheen_.kill();
    engine::Node* firstShine = buttonPool_.front()->parts().shine.get();
    if (!firstShine)
        return;
    auto& tweens = engine().tweens();
    sheenIndex_ = 0;
    sheen_ = tweens.sequence();
    // The pass is only the sheen's timer: an interval, not a move of the first shine, which would
    // redraw the lobby every frame for a shift no pixel shows.
    sheen_.appendInterval(sheenTime);
    sheen_.appendCallback([this] {
        if (buttonPool_.empty())
            return;
        // The index runs over the whole pool, hidden buttons included: with three it goes 0, 1, 2,
        // 0. The size is read at each step because the pool may have grown since the sequence
        // began.
        if (PlayButton* b = buttonPool_[sheenIndex_ % buttonPool_.size()].get())
            if (engine::Node* shine = b->parts().shine.get())
                shine->setActive(true);
        sheenIndex_ = (sheenIndex_ + 1) % buttonPool_.size();
    });
    sheen_.setLoops(-1, engine::LoopType::Yoyo).setTarget(this);
}

void PlayNowButtons::killSheen() {
    for (auto& ref : buttonPool_)
        if (PlayButton* b = ref.get())
            if (engine::Node* shine = b->parts().shine.get())
                shine->setActive(false);
}

void PlayNowButtons::onAppResume(int64_t /*pauseTime*/) {
    // The mega tags count down from the challenge's absolute deadline: nothing to move on.
}

}  // namespace lobby
