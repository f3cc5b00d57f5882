// Clocks: the frame clock every wait, tween and timeout reads, and the device's wall clock.
// Both are injectable: tests step them by hand and never sleep.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

namespace hl {

struct FrameClock {
    float deltaTime = 0;      // seconds since the previous frame
    double time = 0;          // game seconds since start
    uint64_t frameCount = 0;  // frames begun since start
};

// Local wall time as fields read in the device's zone, stored as if it were UTC.
using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

class WallClock {
public:
    virtual ~WallClock() = default;
    // The device's local date and time. Its owner may set it, forward or back.
    virtual DateTime Now() const = 0;
    // Time passed since the clock began, on a clock nobody sets: it never steps back, nor
    // jumps when Now is set.
    virtual std::chrono::microseconds Elapsed() const = 0;
    // Called once a frame with the frame's delta; a manual clock moves with it.
    virtual void OnFrame(double /*deltaSeconds*/) {}
};

// The machine's clock, in its local zone.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
    // On the clock of time since boot, which counts a suspend too.
    std::chrono::microseconds Elapsed() const override;
};

// A clock tests set and move; it also follows the frame clock. Advance and the frames are
// time passing; Set is the device's clock being set, which passes no time.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime start) : m_Now(start) {}
    DateTime Now() const override { return m_Now; }
    std::chrono::microseconds Elapsed() const override { return m_Elapsed; }
    void OnFrame(double deltaSeconds) override {
        Advance(std::chrono::microseconds(static_cast<int64_t>(deltaSeconds * 1e6)));
    }
    void Set(DateTime t) { m_Now = t; }
    void Advance(std::chrono::microseconds d) {
        m_Now += d;
        m_Elapsed += d;
    }

private:
    DateTime m_Now;
    std::chrono::microseconds m_Elapsed{0};
};

// 2026-01-01 00:00:00 plus the given fields: a readable way to build test times.
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

}  // namespace hl
