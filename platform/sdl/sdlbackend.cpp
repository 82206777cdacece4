#include "sdlbackend.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>
#include "ce_window.h"
#include "sdlaudio.h"

namespace platform::sdl {
namespace {

struct HostKey {
    SDL_Keycode key;
    KeySym x11Key;
    const char* hostName;
    const char* deviceName;
    DWORD (*virtualKey)();
};

DWORD fixed(DWORD vk) { return vk; }

const HostKey hostKeys[] = {
    {SDLK_UP, XK_Up, "Up", "up", [] { return fixed(VK_UP); }},
    {SDLK_DOWN, XK_Down, "Down", "down", [] { return fixed(VK_DOWN); }},
    {SDLK_LEFT, XK_Left, "Left", "left", [] { return fixed(VK_LEFT); }},
    {SDLK_RIGHT, XK_Right, "Right", "right", [] { return fixed(VK_RIGHT); }},
    {SDLK_RETURN, XK_Return, "Enter", "select / fire", [] { return fixed(VK_RETURN); }},
    {SDLK_KP_ENTER, XK_KP_Enter, "Keypad Enter", "select / fire", [] { return fixed(VK_RETURN); }},
    {SDLK_SPACE, XK_space, "Space", "select / fire", [] { return fixed(VK_RETURN); }},
    {SDLK_F1, XK_F1, "F1", "left soft key", [] { return profile().keys.leftSoft; }},
    {SDLK_F2, XK_F2, "F2", "right soft key", [] { return profile().keys.rightSoft; }},
    {SDLK_ESCAPE, XK_Escape, "Escape", "left soft key on a Smartphone; no game uses it on a Pocket PC",
     [] { return fixed(VK_ESCAPE); }},
    {SDLK_KP_MULTIPLY, XK_KP_Multiply, "Keypad *", "star", [] { return profile().keys.star; }},
    {SDLK_F8, XK_F8, "F8", "star", [] { return profile().keys.star; }},
    {SDLK_KP_DIVIDE, XK_KP_Divide, "Keypad /", "pound (#)", [] { return profile().keys.pound; }},
    {SDLK_F9, XK_F9, "F9", "pound (#)", [] { return profile().keys.pound; }},
};

bool digitKey(SDL_Keycode key, DWORD* vk) {
    if (key >= SDLK_0 && key <= SDLK_9) {
        *vk = DWORD('0' + (key - SDLK_0));
        return true;
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        *vk = DWORD('1' + (key - SDLK_KP_1));
        return true;
    }
    if (key == SDLK_KP_0) {
        *vk = '0';
        return true;
    }
    return false;
}

// The device's keys whose host keys the X server has down.
std::vector<DWORD> keysDownOnX11(Display* display) {
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    const auto down = [&](KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        return code != 0 && (static_cast<unsigned char>(keymap[code / 8]) >> (code % 8) & 1) != 0;
    };
    std::vector<DWORD> keys;
    for (const HostKey& h : hostKeys)
        if (down(h.x11Key)) keys.push_back(h.virtualKey());
    for (int digit = 0; digit < 10; ++digit)
        if (down(XK_0 + digit) || down(XK_KP_0 + digit)) keys.push_back(DWORD('0' + digit));
    return keys;
}

// Set once the program is ending through exit(): the display may be gone.
bool windowLeftAtExit = false;

// How long a wait for input may keep an end asked by a signal waiting, in milliseconds.
constexpr int askedEndLatency = 100;

// The signals are the platform's to take (endOnSignals): SDL's own handlers would make a close of
// two of them only.
bool startVideo(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    *error = SDL_GetError();
    return false;
}

// Drivers that open no window anyone can see.
bool invisibleVideoDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The device screen drawn on the window's own surface, scaled by a whole factor and centred;
// only the rows that changed since the last picture are scaled and sent to the display, which
// keeps a game in play cheap on the host whatever SDL would render with.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(SDL_Window* w)
        : window(w), start(std::chrono::steady_clock::now()), raiseEvent(SDL_RegisterEvents(1)) {
        // Pushed from the platform's thread, taken on this one.
        onRaiseRequest([type = raiseEvent] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
    }
    ~SdlBackend() override {
        onRaiseRequest(nullptr);
        audio.close();
        if (windowLeftAtExit) return;
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    const char* name() const override { return "sdl"; }

    void pumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        audio.reopenIfDue();
    }

    void present(const Picture& picture) override {
        if (picture.width <= 0 || picture.height <= 0) return;
        comeIntoView();
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        if (picture.width != shown.width || picture.height != shown.height || surface != windowSurface ||
            surface->w != surfaceWidth || surface->h != surfaceHeight)
            windowNeedsPicture = true;
        if (windowNeedsPicture) placeOn(surface, picture);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        std::vector<SDL_Rect> bands;
        for (int y = 0; y < rowsShown(surface, picture); ++y) {
            if (!windowNeedsPicture && sameRow(picture, y)) continue;
            drawRow(surface, picture, y);
            const int windowY = top + y * scale;
            if (!bands.empty() && bands.back().y + bands.back().h == windowY)
                bands.back().h += scale;
            else
                bands.push_back(SDL_Rect{0, windowY, surface->w, scale});
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (windowNeedsPicture) SDL_UpdateWindowSurface(window);
        else if (!bands.empty()) SDL_UpdateWindowSurfaceRects(window, bands.data(), int(bands.size()));
        if (windowNeedsPicture || !bands.empty()) shown = picture;
        windowNeedsPicture = false;
    }

    void messageBox(const std::u16string& text, const std::u16string& caption) override {
        std::fprintf(stderr, "[%s] %s\n", narrow(caption).c_str(), narrow(text).c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, narrow(caption).c_str(), narrow(text).c_str(), window);
    }

    DWORD tickCount() override { return DWORD(elapsed().count() / 1000); }
    int64_t performanceCounter() override { return elapsed().count(); }
    int64_t performanceFrequency() override { return 1000000; }
    void sleep(DWORD milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        sleptSinceIdle = true;
    }
    // A loop that sleeps of its own (the frame's wait) is paced already: a pause more would only
    // wake the host once more each pass.
    void idle() override {
        if (!std::exchange(sleptSinceIdle, false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // In slices: an end asked by a signal wakes no wait of SDL's, and the pump must see it.
    void waitEvents() override {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, askedEndLatency)) handle(e);
    }
    bool singleInstance() const override { return true; }

    bool cursorOverWindow(POINT* position) override {
        if (SDL_GetMouseFocus() != window) return false;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        *position = toDevice(x, y);
        return true;
    }

    bool openAudio(unsigned rate, AudioRender render) override { return audio.open(rate, std::move(render)); }
    void closeAudio() override { audio.close(); }
    void wakeAudio() override { audio.wake(); }

private:
    std::chrono::microseconds elapsed() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }

    // A window point as a point of the device screen (outside it on the black border).
    POINT toDevice(int x, int y) const {
        if (scale == 0) return POINT{-1, -1};
        auto down = [this](int d) { return LONG(d >= 0 ? d / scale : -((-d + scale - 1) / scale)); };
        return POINT{down(x - left), down(y - top)};
    }

    bool onPicture(POINT p) const { return p.x >= 0 && p.y >= 0 && p.x < shown.width && p.y < shown.height; }

    // The picture's point nearest to p.
    POINT nearestOnPicture(POINT p) const {
        auto within = [](LONG v, int size) { return std::max<LONG>(0, std::min<LONG>(v, size - 1)); };
        return POINT{within(p.x, shown.width), within(p.y, shown.height)};
    }

    bool sameRow(const Picture& picture, int y) const {
        const auto row = picture.pixels.begin() + ptrdiff_t(y) * picture.width;
        return std::equal(row, row + picture.width, shown.pixels.begin() + ptrdiff_t(y) * picture.width);
    }

    // The largest whole scale that fits the window, the picture centred, the rest black. A window
    // manager may still make the window smaller than the picture: it then shows the picture's
    // top-left part at scale 1.
    void placeOn(SDL_Surface* surface, const Picture& picture) {
        windowSurface = surface;
        surfaceWidth = surface->w;
        surfaceHeight = surface->h;
        scale = std::max(1, std::min(surface->w / picture.width, surface->h / picture.height));
        left = std::max(0, (surface->w - picture.width * scale) / 2);
        top = std::max(0, (surface->h - picture.height * scale) / 2);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        colours.resize(0x10000);
        for (uint32_t c = 0; c < 0x10000; ++c)
            colours[c] = SDL_MapRGB(surface->format, Uint8((c >> 11) * 255 / 31), Uint8(((c >> 5) & 63) * 255 / 63),
                                    Uint8((c & 31) * 255 / 31));
    }

    // The picture's rows that lie wholly inside the window.
    int rowsShown(const SDL_Surface* surface, const Picture& picture) const {
        return std::min(picture.height, (surface->h - top) / scale);
    }

    // Row y of the picture, each pixel scale x scale, where the window shows it; cut at the
    // window's right edge.
    void drawRow(SDL_Surface* surface, const Picture& picture, int y) {
        const int bytes = surface->format->BytesPerPixel;
        const int width = std::min(picture.width * scale, surface->w - left);
        auto* first = static_cast<Uint8*>(surface->pixels) + ptrdiff_t(top + y * scale) * surface->pitch + left * bytes;
        const uint16_t* source = picture.pixels.data() + ptrdiff_t(y) * picture.width;
        if (bytes == 4) {
            auto* out = reinterpret_cast<Uint32*>(first);
            for (int x = 0; x < picture.width && (x + 1) * scale <= width; ++x)
                for (int i = 0; i < scale; ++i) *out++ = colours[source[x]];
        } else {
            for (int x = 0; x < width; ++x) {
                const Uint32 colour = colours[source[x / scale]];
                std::memcpy(first + x * bytes, &colour, size_t(bytes));  // little-endian host
            }
        }
        for (int line = 1; line < scale; ++line)
            std::memcpy(first + ptrdiff_t(line) * surface->pitch, first, size_t(width * bytes));
    }

    // The window opens hidden and shows with its first picture: a later copy of the program,
    // which only asks the running one for its window, never shows an empty one of its own. Once
    // only: SDL tells a minimised window as hidden too, and it stays down until the user says.
    void comeIntoView() {
        if (inView) return;
        SDL_ShowWindow(window);
        inView = true;
    }

    // A later copy of the program asked for the window: back from the task bar, and to the front;
    // then the copy is told, and ends.
    void bringToFront() {
        comeIntoView();
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
        raiseAnswered();
    }

    void handle(const SDL_Event& e) {
        if (e.type == raiseEvent) {
            bringToFront();
            return;
        }
        switch (e.type) {
        case SDL_QUIT: deliverClose(); break;
        case SDL_AUDIODEVICEREMOVED: audio.removed(e.adevice); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                findKeysDown();
                deliverActivate(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) deliverActivate(false);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                windowNeedsPicture = true;
                if (!shown.pixels.empty()) present(shown);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e.key); break;
        case SDL_MOUSEBUTTONDOWN: {
            // Presses on the black border around the picture are not the stylus's.
            const POINT p = toDevice(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT && onPicture(p)) deliverStylus(StylusAction::down, p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            // A stylus dragged off the picture leaves it at the edge; held, it would follow the mouse.
            const POINT p = nearestOnPicture(toDevice(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) deliverStylus(StylusAction::up, p.x, p.y);
            break;
        }
        case SDL_MOUSEMOTION: {
            const POINT p = toDevice(e.motion.x, e.motion.y);
            if ((e.motion.state & SDL_BUTTON_LMASK) && onPicture(p))
                deliverStylus(StylusAction::move, p.x, p.y);
            break;
        }
        default: break;
        }
    }

    // SDL lets go of the keys held as the window loses the focus, and tells of none held as it
    // gains it: they are read from the X server. Elsewhere they act once pressed anew.
    void findKeysDown() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            setKeysDown(keysDownOnX11(info.info.x11.display));
    }

    void key(const SDL_KeyboardEvent& k) {
        DWORD vk = 0;
        bool known = digitKey(k.keysym.sym, &vk);
        for (const HostKey& h : hostKeys)
            if (!known && h.key == k.keysym.sym) {
                vk = h.virtualKey();
                known = true;
            }
        if (known) deliverKey(vk, k.type == SDL_KEYDOWN);
    }

    SDL_Window* window;
    // The surface the picture was last placed on, its size, and where and how large it shows.
    SDL_Surface* windowSurface = nullptr;
    int surfaceWidth = 0, surfaceHeight = 0;
    int scale = 0, left = 0, top = 0;
    // Each RGB565 colour in the window surface's format.
    std::vector<Uint32> colours;
    std::chrono::steady_clock::time_point start;
    Uint32 raiseEvent;
    SdlAudio audio;
    bool sleptSinceIdle = false;
    // What the window shows now, and whether it must be drawn again all the same.
    Picture shown;
    bool windowNeedsPicture = true;
    bool inView = false;
};

// The window's scale on this desktop (0 asked for: the default); a request too large for it is
// named, with the scale taken instead.
int scaleOnDesktop(int requested, const Profile& p) {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) return requested ? requested : maxWindowScale;
    const int scale = windowScale(requested, p.screenWidth, p.screenHeight, area.w, area.h);
    if (requested && scale != requested)
        std::fprintf(stderr, "mossyard: --scale %d does not fit the desktop's %d x %d; the window takes scale %d\n",
                     requested, area.w, area.h, scale);
    return scale;
}

}  // namespace

std::unique_ptr<Backend> create(int scale, std::string* error) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (!startVideo(error)) return nullptr;
    if (invisibleVideoDriver(SDL_GetCurrentVideoDriver())) {
        *error = std::string("only the ") + SDL_GetCurrentVideoDriver() + " video driver, which shows nothing";
        SDL_Quit();
        return nullptr;
    }
    return openWindow(scale, error);
}

std::unique_ptr<Backend> openWindow(int scale, std::string* error) {
    if (!startVideo(error)) return nullptr;
    // The window surface is filled by our own scaler: a texture behind it (SDL's default where it
    // finds OpenGL, a software one on a machine without a GPU) would only add a second copy. X11
    // has a plain shared-memory surface; other drivers keep SDL's own way.
    const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Profile& p = profile();
    scale = scaleOnDesktop(scale, p);
    SDL_Window* window = SDL_CreateWindow("Mossvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          p.screenWidth * scale, p.screenHeight * scale,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        *error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, p.screenWidth, p.screenHeight);
    if (x11) hearOfLostDisplay();
    return std::make_unique<SdlBackend>(window);
}

void leaveWindowAtExit() { windowLeftAtExit = true; }

std::string keyTable() {
    std::string out;
    const auto row = [&out](const std::string& host, const std::string& device) {
        out += "  " + host + std::string(20 - host.size(), ' ') + device + "\n";
    };
    for (const HostKey& h : hostKeys) row(h.hostName, h.deviceName);
    row("0-9, keypad 0-9", "digits; 2, 4, 6, 8 also up, left, right, down; 5 select");
    row("left mouse button", "stylus");
    return out;
}

}  // namespace platform::sdl
