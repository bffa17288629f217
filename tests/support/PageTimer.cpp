// page_timer [--every MS] [--rows STRIDE] [--steady MS]: times what the game
// shows from outside, as a person watching its window would. It waits for
// the window titled "Zarnovel Episode", then reads the screen where that
// window is (so a full-screen window of the layer's own, above the titled
// one, counts too) every MS ms (2 by default), one row in STRIDE (4), and
// prints a line "SECONDS HASH" each time the picture changes to one that then
// stays for the steady time (100 ms by default; a frame caught half copied to
// the screen does not count). SECONDS is the monotonic clock (that of
// clock_gettime, Python's time.monotonic) halfway between the last look that
// saw the old picture and the first that saw the new one. Ends when the
// window is gone; the game's title pages turn by themselves, and nothing on a
// page moves between turns, so each line is a page turning.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* windowName = "Zarnovel Episode";

struct Options {
    double everyMs = 2;
    int rowStride = 4;
    double steadyMs = 100;
};

double now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

void sleepFor(double seconds)
{
    timespec time{};
    time.tv_sec = time_t(seconds);
    time.tv_nsec = long((seconds - double(time.tv_sec)) * 1e9);
    nanosleep(&time, nullptr);
}

// The game's window may go away between any two requests: an error then
// only marks the answer as void.
bool xFailed = false;
int noteError(Display*, XErrorEvent*)
{
    xFailed = true;
    return 0;
}

bool isGameWindow(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || xFailed) return false;
    if (attributes.map_state != IsViewable) return false;
    char* name = nullptr;
    const bool named = XFetchName(display, window, &name) && name && !xFailed &&
                       std::strcmp(name, windowName) == 0;
    if (name) XFree(name);
    return named;
}

Window findWindow(Display* display, Window under)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count) || xFailed) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (isGameWindow(display, children[i]))
            found = children[i];
        else
            found = findWindow(display, children[i]);
    }
    if (children) XFree(children);
    return found;
}

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the window is on the screen, clipped to the screen.
bool windowArea(Display* display, Window window, Area& area)
{
    XWindowAttributes attributes{};
    Window child = 0;
    xFailed = false;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &area.x, &area.y, &child))
        return false;
    XSync(display, False);
    if (xFailed || attributes.map_state != IsViewable) return false;
    const int screenW = DisplayWidth(display, DefaultScreen(display));
    const int screenH = DisplayHeight(display, DefaultScreen(display));
    area.width = std::min(attributes.width, screenW - area.x);
    area.height = std::min(attributes.height, screenH - area.y);
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0) return false;
    return true;
}

// A hash of the sampled rows (FNV-1a over 64-bit words).
std::uint64_t look(Display* display, const Area& area, int rowStride, XImage* row)
{
    const Window root = DefaultRootWindow(display);
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < area.height; y += rowStride) {
        if (!XGetSubImage(display, root, area.x, area.y + y, unsigned(area.width), 1, AllPlanes,
                          ZPixmap, row, 0, 0))
            return 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(row->data);
        const std::size_t size = std::size_t(row->bytes_per_line);
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            hash = (hash ^ word) * 1099511628211ull;
        }
    }
    return hash;
}

bool readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (name == "--every" && value > 0)
            options.everyMs = value;
        else if (name == "--rows" && value >= 1)
            options.rowStride = int(value);
        else if (name == "--steady" && value >= 0)
            options.steadyMs = value;
        else
            return false;
    }
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--every MS] [--rows STRIDE] [--steady MS]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "page timer: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(noteError);

    Window window = 0;
    Area area;
    const double giveUp = now() + 60;
    while (!window || !windowArea(display, window, area)) {
        if (now() > giveUp) {
            std::fprintf(stderr, "page timer: no window titled \"%s\" appeared\n", windowName);
            return 1;
        }
        xFailed = false;
        window = findWindow(display, DefaultRootWindow(display));
        sleepFor(0.005);
    }
    const int screen = DefaultScreen(display);
    std::vector<char> rowBytes(std::size_t(area.width) * 4);
    XImage* row = XCreateImage(display, DefaultVisual(display, screen),
                               unsigned(DefaultDepth(display, screen)), ZPixmap, 0, rowBytes.data(),
                               unsigned(area.width), 1, 32, 0);

    std::uint64_t shown = 0;     // the last picture told
    std::uint64_t candidate = 0; // a new one, until it has stayed
    double candidateSince = 0;
    double lastLook = now();
    double nextAreaCheck = lastLook;
    for (;;) {
        const double before = now();
        if (before >= nextAreaCheck) {
            if (!windowArea(display, window, area)) break;
            area.width = std::min(area.width, row->width);
            nextAreaCheck = before + 0.2;
        }
        xFailed = false;
        const std::uint64_t picture = look(display, area, options.rowStride, row);
        const double after = now();
        if (!xFailed && picture != 0) {
            if (picture == shown) {
                candidate = 0;
            } else if (picture != candidate) {
                candidate = picture;
                candidateSince = (lastLook + after) / 2;
            } else if (after - candidateSince >= options.steadyMs / 1000) {
                std::printf("%.6f %016llx\n", candidateSince, (unsigned long long)picture);
                std::fflush(stdout);
                shown = picture;
                candidate = 0;
            }
        }
        lastLook = before;
        const double wait = options.everyMs / 1000 - (now() - before);
        if (wait > 0) sleepFor(wait);
    }
    row->data = nullptr; // the vector's
    XDestroyImage(row);
    XCloseDisplay(display);
    return 0;
}
