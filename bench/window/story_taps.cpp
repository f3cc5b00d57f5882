// Each tap of the first two episodes in a real window, from the click to the pixels: the click
// goes to the X server as the player's own (XTest), and the window's pixels are read back
// (MIT-SHM) until they change, which is when the game has shown its answer. Before each click
// the window has stood still, so the change is the tap's and not an animation's.
#include "bench/window/StoryTaps.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace hl::windowbench {

namespace {

// A point in reference units (720x1280, origin at the centre, y up) and what is tapped there.
struct TapStep {
    const char* label;
    float x, y;
};

constexpr TapStep kCover{"cover: start", 0, -450};
constexpr TapStep kPage{"page", 0, 250};

// Episode 1 from its cover through the date choice to the end of Kai's walk home; the free
// line of the first choice (the paid one depends on the player's gold).
std::vector<TapStep> EpisodeOneTaps() {
    std::vector<TapStep> taps{kCover};
    for (int i = 0; i < 11; ++i) taps.push_back(kPage);
    taps.push_back({"choice: say nothing", 0, 120});
    for (int i = 0; i < 3; ++i) taps.push_back(kPage);
    taps.push_back({"choice: walk with Kai", 0, 185});
    for (int i = 0; i < 3; ++i) taps.push_back(kPage);
    return taps;
}

// Episode 2, the competition: lost by a new player, gone on with anyway, and read to its end.
std::vector<TapStep> EpisodeTwoTaps() {
    return {kCover, {"competition: go on", 150, -436}, {"dissuade: go on", 140, -370}, kPage, kPage};
}

using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);

// The game's window on the display and its pixels, read through shared memory.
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

    // Waits until the pixels have held for `quiet` seconds; false after `limit` seconds.
    bool AwaitStill(double quiet, double limit) {
        const auto start = Clock::now();
        auto since = start;
        while (Seconds(since) < quiet) {
            if (Seconds(start) > limit) return false;
            if (Grab()) since = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    void MoveTo(const TapStep& step) {
        const auto [x, y] = ToRoot(step);
        m_Motion(m_Display, -1, x, y, 0);
        XFlush(m_Display);
    }

    // Clicks where the pointer is and reads until the pixels change: the milliseconds from the
    // press to the read that showed the change, or nothing within `limit` seconds.
    std::optional<double> ClickToPixels(double limit) {
        Grab();
        const auto press = Clock::now();
        m_Button(m_Display, 1, True, 0);
        m_Button(m_Display, 1, False, 0);
        XFlush(m_Display);
        while (Seconds(press) < limit)
            if (Grab()) return Seconds(press) * 1000;
        return std::nullopt;
    }

private:
    static double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

    bool Fail(const char* why) {
        std::fprintf(stderr, "story taps: %s\n", why);
        return false;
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

// One episode in one window: the program goes to the hub and opens the next episode's cover,
// then each step is clicked once the window stands still. The worst tap's milliseconds.
std::optional<double> TimeEpisode(const Options& o, const LocalServer& server, const fs::path& player,
                                  const char* display, const char* name, const std::vector<TapStep>& taps) {
    const GameScreen cover{name, "Scene_WaitRoom", "Scene_WaitRoom",
                       kClearHub + ",Scene_WaitRoom/WaitRoom/Places/OutSide/EpisodeBtn"};
    test::TempDir data;
    fs::copy(player, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    GameRun run(o, data.path(), server, cover, display);
    if (!run.AwaitScene(cover.loaded) || !run.AwaitLine("Tour done") || TourMissed(run)) {
        std::fprintf(stderr, "%s: the cover was not reached; the program wrote:\n%s\n", name, run.output().c_str());
        return std::nullopt;
    }
    WindowWatch watch;
    if (!watch.Open(display, run.pid())) return std::nullopt;
    double worst = 0;
    std::printf("%s (%s): milliseconds from the click to the pixels\n", name, o.language.c_str());
    for (size_t i = 0; i < taps.size(); ++i) {
        watch.MoveTo(taps[i]);
        // The page's text types itself out, then the still screen's long frames begin.
        if (!watch.AwaitStill(0.6, 20)) {
            std::fprintf(stderr, "%s: the window never stood still before tap %zu\n", name, i + 1);
            return std::nullopt;
        }
        run.Stand(0);
        const std::optional<double> ms = watch.ClickToPixels(3);
        if (!ms) {
            std::fprintf(stderr, "%s: tap %zu (%s) changed nothing; the program wrote:\n%s\n", name, i + 1, taps[i].label,
                         run.output().c_str());
            return std::nullopt;
        }
        worst = std::max(worst, *ms);
        std::printf("  tap %2zu  %-24s %6.1f\n", i + 1, taps[i].label, *ms);
        std::fflush(stdout);
    }
    std::printf("  worst %.1f ms\n", worst);
    return worst;
}

}  // namespace

int TimeStoryTaps(const Options& o, const LocalServer& server, const char* display) {
    if (!display) {
        std::fprintf(stderr, "story taps need a window\n");
        return 1;
    }
    int failed = 0;
    const std::pair<const char*, std::vector<TapStep>> episodes[] = {{"episode 1", EpisodeOneTaps()},
                                                                      {"episode 2", EpisodeTwoTaps()}};
    for (int row = 0; row < 2; ++row) {
        test::TempDir player;
        if (!MakePlayer(o, server, player.path(), row)) {
            std::fprintf(stderr, "no player could be made against %s\n", o.bundles.c_str());
            return 1;
        }
        const auto& [name, taps] = episodes[row];
        if (!TimeEpisode(o, server, player.path(), display, name, taps)) ++failed;
    }
    return failed ? 1 : 0;
}

}  // namespace hl::windowbench
