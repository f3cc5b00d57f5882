/*
 * Reads the local wall time and a steady running time from the system, and builds a DateTime from
 * calendar parts.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <time.h>

namespace hl {

DateTime SystemWallClock::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The zone's offset is added to the time point itself, so its fields read as local time: at
    // two hours east, 10:00 UTC becomes 12:00.
    auto offset = std::chrono::seconds(local.tm_gmtoff);
    return std::chrono::time_point_cast<std::chrono::microseconds>(now + offset);
}

std::chrono::microseconds SystemWallClock::Elapsed() const {
    timespec t{};
    // CLOCK_BOOTTIME also counts time the device sleeps; the monotonic clock stands in where it
    // cannot be read.
    if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_nsec / 1000);
}

DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days d = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return time_point_cast<microseconds>(d + hours{hour} + minutes{minute} + seconds{second});
}

}  // namespace hl
