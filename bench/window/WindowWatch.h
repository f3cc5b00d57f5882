// The game's window on an X display as the tap benches see it: a click sent as the player's own
// (XTest, loaded at run time) and the window's pixels read back (MIT-SHM) until they change,
// which is when the game has shown its answer. Xlib's macros stay in the files that include it,
// which the build keeps out of the other files' batch.
#pragma once
// The game's headers first: Xlib's macros (None, True, Status) would rename their words.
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
#include <thread>
#include <utility>
#include <vector>

namespace hl::windowbench {

// A point in reference units (720x1280, origin at the centre, y up) and what is tapped there.
struct TapStep {
    const char* label;
    float x, y;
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
    std::optional<double> ClickToPixels(double limit, size_t noise = 0) {
        Grab();
        std::vector<char> before = m_Last;
        const auto press = Clock::now();
        m_Button(m_Display, 1, True, 0);
        m_Button(m_Display, 1, False, 0);
        XFlush(m_Display);
        while (Seconds(press) < limit) {
            if (!Grab()) continue;
            if (Differing(before) > noise) return Seconds(press) * 1000;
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

    // The pixels of the last read that differ from an earlier one.
    size_t Differing(const std::vector<char>& earlier) const {
        const size_t row = static_cast<size_t>(m_Image->bytes_per_line), pixel = static_cast<size_t>(m_Image->bits_per_pixel / 8);
        size_t n = 0;
        for (size_t at = 0; at + row <= m_Last.size(); at += row) {
            if (std::memcmp(&earlier[at], &m_Last[at], row) == 0) continue;
            for (size_t x = 0; x + pixel <= row; x += pixel) n += std::memcmp(&earlier[at + x], &m_Last[at + x], pixel) != 0;
        }
        return n;
    }

    // The game's point in the window's root coordinates, the picture letterboxed as the game fits it.
    std::pair<int, int> ToRoot(const TapStep& step) const {
        const double scale = std::min(m_W / 720.0, m_H / 1280.0);
        const double left = (m_W - 720 * scale) / 2, top = (m_H - 1280 * scale) / 2;
        return {m_X + static_cast<int>(left + (step.x + 360) * scale), m_Y + static_cast<int>(top + (640 - step.y) * scale)};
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

// Clicks each step once the window has stood still `gap` seconds (reads changing fewer than
// `noise` pixels count as still) and prints the milliseconds from each click to the pixels it
// changed: the worst, or nothing when the window never stood still or a tap changed nothing.
inline std::optional<double> ClickEach(WindowWatch& watch, GameRun& run, const char* name, const std::vector<TapStep>& taps,
                                       size_t noise = 0, double gap = 0.6) {
    double worst = 0;
    for (size_t i = 0; i < taps.size(); ++i) {
        watch.MoveTo(taps[i]);
        // A page's text types itself out, a popup grows in; then the still screen's long frames
        // begin (after half a second): a shorter gap taps as a quick reader does.
        if (!watch.AwaitStill(gap, 20, noise)) {
            std::fprintf(stderr, "%s: the window never stood still before tap %zu\n", name, i + 1);
            return std::nullopt;
        }
        run.Drain();
        const std::optional<double> ms = watch.ClickToPixels(3, noise);
        if (!ms) {
            std::fprintf(stderr, "%s: tap %zu (%s) changed nothing; the program wrote:\n%s\n", name, i + 1, taps[i].label,
                         run.output().c_str());
            return std::nullopt;
        }
        worst = std::max(worst, *ms);
        std::printf("  tap %2zu  %-28s %6.1f\n", i + 1, taps[i].label, *ms);
        std::fflush(stdout);
    }
    std::printf("  worst %.1f ms\n", worst);
    return worst;
}

}  // namespace hl::windowbench
