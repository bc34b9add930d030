#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace shell {

// Counts a time down once per frame and shows it as "HH:MM:SS" or "MM:SS". The owner hears of
// chosen remaining times (marks, whole seconds) and of the end.
class TimeTicker : public engine::Component {
  public:
    class MyTimerCallback {
      public:
        virtual ~MyTimerCallback() = default;
        virtual void timerEnded() = 0;
    };
    class IntermediateTimeCallback {
      public:
        virtual ~IntermediateTimeCallback() = default;
        virtual void intermediateTime(int64_t value) = 0;
    };

    // The text it writes, shows and hides.
    void setText(engine::Text* text);

    void setTime(int64_t miliSeconds) { time_ = static_cast<float>(miliSeconds / 1000.0); }
    float getTime() const { return time_; }
    // Restarts the count from zero with the current time, and shows the text. (Not the engine's
    // start hook: a ticker stays stopped until its owner starts it.)
    void startCountdown();
    // Stops. With stayOnEnd the text shows zeros, otherwise it is hidden.
    void reset();
    void setTimeText(std::string sss);
    std::string getText() const;
    bool isRunningNow() const { return startTimer_; }
    void setStayOnEnd(bool stay) { stayOnEnd_ = stay; }
    bool isStayOnEnd() const { return stayOnEnd_; }
    void setNoHours(bool noHours) { noHours_ = noHours; }
    // Marks are consumed as they fire; a fresh list for each run.
    void setIntermediateTimerCallback(std::vector<int64_t> intermediateTime,
                                      IntermediateTimeCallback* callback);
    void setMyTimerCallback(MyTimerCallback* myTimerCallback);
    float getCurrentTime() const { return totalTime_; }
    void setCurrentTime(float totalTime) { totalTime_ = totalTime; }

    // Whole seconds as text; with noHours the hours are left out, not folded into the minutes.
    std::string createTimeString(int64_t seconds) const;

  protected:
    void update(float dt) override;

  private:
    // A callback that is also an engine object is called only while that object lives.
    template <class T>
    struct Listener {
        T* callback = nullptr;
        std::weak_ptr<void> lifetime;
        bool tracked = false;

        void set(T* cb) {
            callback = cb;
            const auto* object = dynamic_cast<const engine::Object*>(cb);
            tracked = object != nullptr;
            lifetime = object ? object->token() : std::weak_ptr<void>();
        }
        T* get() const { return callback && (!tracked || !lifetime.expired()) ? callback : nullptr; }
    };

    void show(bool visible);

    float time_ = 0;
    engine::Ref<engine::Text> txtTime_;
    std::vector<int64_t> intermediateTimeList_;
    Listener<IntermediateTimeCallback> intermediateCallback_;
    bool stayOnEnd_ = false;
    bool startTimer_ = false;
    bool noHours_ = false;
    float totalTime_ = 0;
    Listener<MyTimerCallback> myTimerCallback_;
};

}  // namespace shell
