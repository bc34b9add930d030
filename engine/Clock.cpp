/*
 * Converts millisecond counts into calendar fields and text, and reads the system's clocks. Local
 * time is UTC shifted by the offset and then split by the same arithmetic as UTC.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from civil date algorithm (proleptic Gregorian), inverse form.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    // Moves day 0 from 1970-01-01 to 0000-03-01. With years starting in March, the leap day comes
    // last.
    z += 719468;
    // An era is 400 years, 146097 days. The adjustment rounds down for negative days: z = -1 gives
    // era -1 and doe 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: doy 31 gives mp 1 and d 1, which is April 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

DateTime Clock::fromUnixMillis(int64_t millis) {
    // Rounds down so that rem stays within one day: -1 gives day -1 and rem 86399999, the last
    // millisecond of 1969.
    int64_t days = millis >= 0 ? millis / 86400000 : (millis - 86399999) / 86400000;
    int64_t rem = millis - days * 86400000;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600000);
    t.minute = static_cast<int>(rem / 60000 % 60);
    t.second = static_cast<int>(rem / 1000 % 60);
    t.millisecond = static_cast<int>(rem % 1000);
    return t;
}

DateTime Clock::localDateTime() const {
    return fromUnixMillis(utcMillisSince1970() + int64_t{localOffsetMinutes()} * 60000);
}

std::string Clock::localDateTimeText() const {
    const DateTime t = localDateTime();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::string Clock::localNoticeText() const {
    const DateTime t = localDateTime();
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d/%d/%d_%d:%02d:%02d_%s", t.month, t.day, t.year, h12, t.minute,
                  t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

int64_t SystemClock::utcMillisSince1970() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::localOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
