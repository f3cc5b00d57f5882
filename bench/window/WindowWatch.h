// The game's window on an X display as the tap benches see it: a click sent as the player's own
// (XTest, loaded at run time) and the window's pixels read back (MIT-SHM) until they change,
// which is when the game has shown its answer. Xlib's macros stay in the files that include it,
// which the build keeps out of the other files' batch.
#pragma once
// The game's headers first: Xlib's macros (None, True, Status) would rename their words.
#include "bench/Median.h"
#include "bench/window/WindowRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hl::windowbench {

// A point in reference units (720x1280, origin at the centre, y up) and what is tapped there.
struct TapStep {
    const char* label;
    float x, y;
    bool paced = false;  // a page turn, tapped at a reader's pace when one is set (ClickPace)
};

// A rectangle of the game's picture in reference units (lower-left corner, as a Rect).
struct Region {
    float x = -360, y = -640, w = 720, h = 1280;
};

class WindowWatch {
public:
    ~WindowWatch() {
        if (m_Image) {
            XShmDetach(m_Display, &m_Shm);
            XDestroyImage(m_Image);
            shmdt(m_Shm.shmaddr);
        }
        if (m_Display) XCloseDisplay(m_Display);
        if (m_Xtst) dlclose(m_Xtst);
    }

    bool Open(const char* display, pid_t pid) {
        m_Xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!m_Xtst) return Fail("libXtst.so.6 is not installed");
        m_Motion = reinterpret_cast<FakeMotion>(dlsym(m_Xtst, "XTestFakeMotionEvent"));
        m_Button = reinterpret_cast<FakeButton>(dlsym(m_Xtst, "XTestFakeButtonEvent"));
        m_Display = XOpenDisplay(display);
        if (!m_Display || !m_Motion || !m_Button) return Fail("no display or no XTest");
        if (!XShmQueryExtension(m_Display)) return Fail("the display has no MIT-SHM");
        for (int i = 0; i < 100 && !m_Window; ++i) {
            m_Window = FindWindow(pid);
            if (!m_Window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!m_Window) return Fail("the game's window was not found");
        XWindowAttributes a;
        XGetWindowAttributes(m_Display, m_Window, &a);
        Window child;
        XTranslateCoordinates(m_Display, m_Window, DefaultRootWindow(m_Display), 0, 0, &m_X, &m_Y, &child);
        m_W = a.width;
        m_H = a.height;
        m_Image = XShmCreateImage(m_Display, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &m_Shm,
                                  static_cast<unsigned>(m_W), static_cast<unsigned>(m_H));
        if (!m_Image) return Fail("no shared image");
        const size_t bytes = static_cast<size_t>(m_Image->bytes_per_line) * static_cast<size_t>(m_H);
        m_Shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        m_Shm.shmaddr = m_Image->data = static_cast<char*>(shmat(m_Shm.shmid, nullptr, 0));
        m_Shm.readOnly = False;
        XShmAttach(m_Display, &m_Shm);
        XSync(m_Display, False);
        shmctl(m_Shm.shmid, IPC_RMID, nullptr);
        m_Last.assign(bytes, 0);
        Grab();
        return true;
    }

    // Reads the window's pixels; true when they differ from the last read.
    bool Grab() {
        XShmGetImage(m_Display, m_Window, m_Image, 0, 0, AllPlanes);
        const size_t bytes = m_Last.size();
        const bool changed = std::memcmp(m_Last.data(), m_Image->data, bytes) != 0;
        if (changed) std::memcpy(m_Last.data(), m_Image->data, bytes);
        return changed;
    }

    // Waits until the pixels have held for `quiet` seconds; false after `limit` seconds. With
    // `noise`, reads that change fewer pixels than that (something small always moving, as the
    // hub's drifting petals) count as holding.
    bool AwaitStill(double quiet, double limit, size_t noise = 0) {
        const auto start = Clock::now();
        auto since = start;
        std::vector<char> before = m_Last;
        while (Seconds(since) < quiet) {
            if (Seconds(start) > limit) return false;
            if (Grab() && Differing(before) > noise) since = Clock::now();
            before = m_Last;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The most pixels that changed from one read to the next, reads `apart` seconds apart, over
    // `seconds`: what the screen changes by itself.
    size_t Noise(double seconds, double apart) {
        size_t most = 0;
        const auto start = Clock::now();
        Grab();
        std::vector<char> before = m_Last;
        while (Seconds(start) < seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(apart));
            Grab();
            most = std::max(most, Differing(before));
            before = m_Last;
        }
        return most;
    }

    // The last read's pixels.
    const std::vector<char>& pixels() const { return m_Last; }

    // The pixels of the last read that differ from an earlier one, within a region.
    size_t Differing(const std::vector<char>& earlier, const Region& within = {}) const {
        const size_t row = static_cast<size_t>(m_Image->bytes_per_line), pixel = static_cast<size_t>(m_Image->bits_per_pixel / 8);
        auto [left, top] = ToWindow(within.x, within.y + within.h);
        auto [right, bottom] = ToWindow(within.x + within.w, within.y);
        const size_t x0 = static_cast<size_t>(std::clamp(left, 0, m_W)) * pixel, x1 = static_cast<size_t>(std::clamp(right, 0, m_W)) * pixel;
        const size_t y0 = static_cast<size_t>(std::clamp(top, 0, m_H)), y1 = static_cast<size_t>(std::clamp(bottom, 0, m_H));
        size_t n = 0;
        for (size_t y = y0; y < y1; ++y) {
            const size_t at = y * row;
            if (std::memcmp(&earlier[at + x0], &m_Last[at + x0], x1 - x0) == 0) continue;
            for (size_t x = x0; x + pixel <= x1; x += pixel) n += std::memcmp(&earlier[at + x], &m_Last[at + x], pixel) != 0;
        }
        return n;
    }

    void MoveTo(const TapStep& step) {
        const auto [x, y] = ToRoot(step);
        m_Motion(m_Display, -1, x, y, 0);
        XFlush(m_Display);
    }

    // Clicks where the pointer is and reads until a read shows the tap's change: the milliseconds
    // from the press to that read, or nothing within `limit` seconds. Without `noise`, any pixel
    // differing from the read before the click. With it, more than `noise` pixels differing from
    // the read before (as AwaitStill): the hub's petals drift further from the click's read frame
    // by frame and would pass `noise` within a few frames with the tap still undrawn.
    // With `within`, only the pixels there count.
    std::optional<double> ClickToPixels(double limit, size_t noise = 0, const Region& within = {}) {
        Grab();
        std::vector<char> before = m_Last;
        const auto press = Clock::now();
        m_Button(m_Display, 1, True, 0);
        m_Button(m_Display, 1, False, 0);
        XFlush(m_Display);
        while (Seconds(press) < limit) {
            if (!Grab()) continue;
            if (Differing(before, within) > noise) return Seconds(press) * 1000;
            if (noise > 0) before = m_Last;
        }
        return std::nullopt;
    }

private:
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);

    static double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

    bool Fail(const char* why) {
        std::fprintf(stderr, "window watch: %s\n", why);
        return false;
    }

    // The game's point in the window's root coordinates, the picture letterboxed as the game fits it.
    std::pair<int, int> ToRoot(const TapStep& step) const {
        const auto [x, y] = ToWindow(step.x, step.y);
        return {m_X + x, m_Y + y};
    }
    // A point in reference units in the window's own pixels.
    std::pair<int, int> ToWindow(float x, float y) const {
        const double scale = std::min(m_W / 720.0, m_H / 1280.0);
        const double left = (m_W - 720 * scale) / 2, top = (m_H - 1280 * scale) / 2;
        return {static_cast<int>(left + (x + 360) * scale), static_cast<int>(top + (640 - y) * scale)};
    }

    // The viewable top-level window the program owns (_NET_WM_PID).
    Window FindWindow(pid_t pid) const {
        const Atom pidAtom = XInternAtom(m_Display, "_NET_WM_PID", True);
        if (pidAtom == None) return 0;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(m_Display, DefaultRootWindow(m_Display), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_Display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                                   &data) == Success &&
                data && items == 1) {
                XWindowAttributes a;
                if (static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
                    XGetWindowAttributes(m_Display, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
            }
            if (data) XFree(data);
        }
        if (children) XFree(children);
        return found;
    }

    Display* m_Display = nullptr;
    void* m_Xtst = nullptr;
    FakeMotion m_Motion = nullptr;
    FakeButton m_Button = nullptr;
    Window m_Window = 0;
    int m_X = 0, m_Y = 0, m_W = 0, m_H = 0;
    XImage* m_Image = nullptr;
    XShmSegmentInfo m_Shm{};
    std::vector<char> m_Last;
};

// How each step is clicked: once the window has stood still `gap` seconds (reads changing fewer
// than `noise` pixels count as still), and the click's answer is the first read changing more
// than `noise` pixels. A step with `paced` set is clicked instead `every` seconds after the click
// before it (once that one was answered), whatever still moves, and its answer is the first read
// changing the `answer` region: what moves elsewhere is no answer of the tap's.
struct ClickPace {
    size_t noise = 0;
    double gap = 0.6;
    double every = 0;  // 0: every step waits for the still window
    Region answer;
};

// Clicks each step and prints the milliseconds from each click to its answer: those of every
// step, or nothing when the window never stood still or a tap changed nothing.
inline std::optional<std::vector<double>> ClickEach(WindowWatch& watch, GameRun& run, const char* name,
                                                    const std::vector<TapStep>& taps, const ClickPace& pace = {}) {
    std::vector<double> times;
    auto lastClick = Clock::now();
    size_t moving = 0;
    for (size_t i = 0; i < taps.size(); ++i) {
        watch.MoveTo(taps[i]);
        const bool paced = pace.every > 0 && taps[i].paced;
        auto movedAt = Clock::time_point{};
        // A page's text types itself out, a popup grows in; then the still screen's long frames
        // begin (after half a second): a shorter gap taps as a quick reader does.
        if (paced) {
            const auto at = lastClick + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace.every));
            // Whether the answer's region still moves at the click (a shake, a fade): a read of
            // that motion may then pass for the answer, and the tap is marked.
            std::vector<char> prior = watch.pixels();
            while (Clock::now() < at) {
                run.Drain();
                if (watch.Grab() && watch.Differing(prior, pace.answer) > 0) movedAt = Clock::now();
                prior = watch.pixels();
                std::this_thread::sleep_for(std::min<Clock::duration>(at - Clock::now(), std::chrono::milliseconds(2)));
            }
        } else if (!watch.AwaitStill(pace.gap, 20, pace.noise)) {
            std::fprintf(stderr, "%s: the window never stood still before tap %zu\n", name, i + 1);
            return std::nullopt;
        }
        run.Drain();
        lastClick = Clock::now();
        const std::optional<double> ms = paced ? watch.ClickToPixels(3, 0, pace.answer) : watch.ClickToPixels(3, pace.noise);
        if (!ms) {
            run.Drain();
            std::fprintf(stderr, "%s: tap %zu (%s) changed nothing; the program wrote:\n%s\n", name, i + 1, taps[i].label,
                         run.output().c_str());
            return std::nullopt;
        }
        times.push_back(*ms);
        const bool early = paced && lastClick - movedAt < std::chrono::milliseconds(100);
        moving += early;
        std::printf("  tap %2zu  %-28s %6.1f%s\n", i + 1, taps[i].label, *ms, early ? " *" : "");
        std::fflush(stdout);
    }
    std::printf("  worst %.1f ms\n", *std::max_element(times.begin(), times.end()));
    if (moving) std::printf("  *: what the answer changes still moved within 0.1 s of the click: it may be read early\n");
    return times;
}

// Each tap's milliseconds over the rounds, tree by tree, printed side by side: the median
// and the range of each tap in each tree.
class TapTable {
public:
    void Add(const std::string& tree, const std::vector<TapStep>& taps, const std::vector<double>& ms) {
        if (m_Labels.empty())
            for (const TapStep& t : taps) m_Labels.push_back(t.label);
        auto at = std::find_if(m_Trees.begin(), m_Trees.end(), [&](const auto& t) { return t.first == tree; });
        if (at == m_Trees.end()) at = m_Trees.insert(m_Trees.end(), {tree, std::vector<std::vector<double>>(m_Labels.size())});
        for (size_t i = 0; i < ms.size() && i < m_Labels.size(); ++i) at->second[i].push_back(ms[i]);
    }
    void Print(const char* name) const {
        if (m_Trees.empty()) return;
        std::printf("%s: median [least-most] ms over %zu rounds\n%-34s", name, m_Trees.front().second.front().size(), "tap");
        for (const auto& [tree, taps] : m_Trees) std::printf(" %24s", tree.c_str());
        std::printf("\n");
        for (size_t i = 0; i < m_Labels.size(); ++i) {
            std::printf("%2zu %-31s", i + 1, m_Labels[i].c_str());
            for (const auto& [tree, taps] : m_Trees) {
                const std::vector<double>& v = taps[i];
                char cell[64] = "-";
                if (!v.empty())
                    std::snprintf(cell, sizeof cell, "%.1f [%.1f-%.1f]", bench::Median(v), *std::min_element(v.begin(), v.end()),
                                  *std::max_element(v.begin(), v.end()));
                std::printf(" %24s", cell);
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::string> m_Labels;
    std::vector<std::pair<std::string, std::vector<std::vector<double>>>> m_Trees;
};

}  // namespace hl::windowbench
