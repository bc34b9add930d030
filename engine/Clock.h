#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

// Broken-down local date and time.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Every time base the client uses. Nothing outside SystemClock reads the system clock.
class Clock {
  public:
    // Milliseconds between 0001-01-01 and 1970-01-01.
    static constexpr int64_t kEpoch0001ToUnixMillis = 62135596800000LL;

    virtual ~Clock() = default;

    virtual int64_t utcMillisSince1970() const = 0;
    // Offset of local time from UTC, in minutes.
    virtual int localOffsetMinutes() const = 0;
    // Monotonic seconds since an arbitrary start.
    virtual double monotonicSeconds() const = 0;
    // Called once per engine frame with the frame's duration (the manual clock advances).
    virtual void onFrame(double /*dt*/) {}

    int64_t utcSecondsSince1970() const { return utcMillisSince1970() / 1000; }
    // Local milliseconds counted from 0001-01-01 (the platform tick count / 10,000).
    int64_t localMillisSince0001() const {
        return utcMillisSince1970() + int64_t{localOffsetMinutes()} * 60000 + kEpoch0001ToUnixMillis;
    }
    DateTime localDateTime() const;
    // "yyyy-MM-dd HH:mm:ss" in local time.
    std::string localDateTimeText() const;
    // The platform's default local date-time text ("M/d/yyyy h:mm:ss tt") with every blank as
    // "_", as the tracking events carry it: "1/31/2026_9:05:07_PM".
    std::string localNoticeText() const;

    static DateTime fromUnixMillis(int64_t millis);
};

// Test clock: starts at a fixed instant and moves only when told to.
class ManualClock : public Clock {
  public:
    explicit ManualClock(int64_t utcMillis = 1767225600000LL /* 2026-01-01 00:00 UTC */,
                         int offsetMinutes = 330)
        : utcMillis_(utcMillis), offsetMinutes_(offsetMinutes) {}

    int64_t utcMillisSince1970() const override {
        return utcMillis_.load() + int64_t(monotonic_.load() * 1000);
    }
    int localOffsetMinutes() const override { return offsetMinutes_; }
    double monotonicSeconds() const override { return monotonic_.load(); }
    void onFrame(double dt) override { advance(dt); }

    void advance(double seconds) { monotonic_.store(monotonic_.load() + seconds); }
    // Wall-clock jump without monotonic time (a device clock change).
    void jumpWallClock(int64_t deltaMillis) { utcMillis_ += deltaMillis; }

  private:
    std::atomic<int64_t> utcMillis_;
    int offsetMinutes_;
    std::atomic<double> monotonic_{0.0};
};

// The real clock of the desktop app.
class SystemClock : public Clock {
  public:
    int64_t utcMillisSince1970() const override;
    int localOffsetMinutes() const override;
    double monotonicSeconds() const override;
};

}  // namespace engine
