/*
 * Runs the countdown from the frame update: totalTime_ grows by dt, and time_ minus totalTime_ is
 * what is left. The owner must set the time before the first update after startCountdown, because
 * a time_ of zero ends the run at once.
 */
#include "shell/media/TimeTicker.h"

#include <limits>

#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {

void TimeTicker::setText(engine::Text* text) {
    txtTime_ = text;
}

void TimeTicker::show(bool visible) {
    if (engine::Text* text = txtTime_.get())
        text->node().setActive(visible);
}

void TimeTicker::startCountdown() {
    totalTime_ = 0;
    startTimer_ = true;
    show(true);
}

void TimeTicker::reset() {
    totalTime_ = 0;
    startTimer_ = false;
    if (stayOnEnd_)
        setTimeText(noHours_ ? "00:00" : "00:00:00");
    else
        show(false);
}

void TimeTicker::setTimeText(std::string sss) {
    if (engine::Text* text = txtTime_.get())
        text->setText(std::move(sss));
}

std::string TimeTicker::getText() const {
    const engine::Text* text = txtTime_.get();
    return text ? text->text() : std::string();
}

void TimeTicker::setIntermediateTimerCallback(std::vector<int64_t> intermediateTime,
                                              IntermediateTimeCallback* callback) {
    intermediateTimeList_ = std::move(intermediateTime);
    intermediateCallback_.set(callback);
}

void TimeTicker::setMyTimerCallback(MyTimerCallback* myTimerCallback) {
    myTimerCallback_.set(myTimerCallback);
}

std::string TimeTicker::createTimeString(int64_t seconds) const {
    // The formatter takes milliseconds, so the cap keeps the multiplication by 1000 from
    // overflowing on very large values.
    constexpr int64_t kLongest = std::numeric_limits<int64_t>::max() / 1000;
    return GamePlayUtils::createTimeString((seconds > kLongest ? kLongest : seconds) * 1000, noHours_);
}

void TimeTicker::update(float dt) {
    if (!startTimer_)
        return;
    totalTime_ += dt;
    if (time_ > totalTime_) {
        // Fractions are cut off: 10 seconds less 0.5 elapsed gives 9.
        const auto remaining = static_cast<int64_t>(time_ - totalTime_);
        // At most one mark a frame: the first in list order that the count has reached.
        for (auto it = intermediateTimeList_.begin(); it != intermediateTimeList_.end(); ++it) {
            // With 9 left, a mark of 10 fires and a mark of 5 waits. The callback is told 9, not
            // the mark.
            if (*it < remaining)
                continue;
            // Erased before the call, because the callback may install a new list.
            intermediateTimeList_.erase(it);
            if (auto* cb = intermediateCallback_.get())
                cb->intermediateTime(remaining);
            break;
        }
        // The callback may have reset or restarted the ticker; the text follows the count only
        // while it still runs.
        if (startTimer_)
            setTimeText(createTimeString(remaining));
        return;
    }
    // Resetting first lets timerEnded call startCountdown without the new run being stopped again.
    reset();
    if (auto* cb = myTimerCallback_.get())
        cb->timerEnded();
}

}  // namespace shell
