// The platform layer's shared state, private to platform/.
#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>
#include "ce.h"
#include "platform.h"
#include "raiselistener.h"

struct PlatformWindow {
    std::u16string className;
    std::u16string title;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    RECT rect{0, 0, 0, 0};
    bool visible = false;
    bool needsPaint = true;
    bool alive = true;
    bool foreign = false;  // stands for the window of another running copy
};

struct GdiObject {
    enum Kind { bitmap, brush, font } kind;
    bool stock = false;
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
};

// Pixels of 16 (RGB565, white at first) or 32 (0x00RRGGBB, black at first) bits; each row
// fills whole 32-bit words.
struct GdiBitmap : GdiObject {
    GdiBitmap(int w, int h, int bits, bool bottomUpRows)
        : GdiObject(bitmap), width(w), height(h), bitsPerPixel(bits), stride((w * bits / 8 + 3) & ~3),
          bottomUp(bottomUpRows), storage((size_t(stride) * h + 3) / 4, bits == 16 ? 0xFFFFFFFF : 0) {}
    uint8_t* bits() { return reinterpret_cast<uint8_t*>(storage.data()); }

    int width;
    int height;
    int bitsPerPixel;
    int stride;  // bytes from one row to the next
    bool bottomUp;
    std::vector<uint32_t> storage;
};

struct GdiBrush : GdiObject {
    explicit GdiBrush(COLORREF c) : GdiObject(brush), colour(c) {}
    COLORREF colour;
};

struct GdiDC {
    bool screen = false;            // a window's or the screen's context draws on the GDI screen
    GdiBitmap* selected = nullptr;  // a memory context draws on its bitmap
    HFONT font = nullptr;
    COLORREF textColour = 0;
    UINT textAlign = TA_TOP | TA_LEFT;
    bool drew = false;  // shown when the window's context is released
};

namespace platform {

struct WindowClass {
    WNDCLASSW info;
    std::u16string name;
};

// How long a later copy waits for the running one to bring its window forward.
constexpr std::chrono::milliseconds defaultRaisePatience{1500};

struct State {
    std::vector<std::unique_ptr<PlatformWindow>> windows;
    std::map<std::u16string, WindowClass> classes;
    std::deque<MSG> queue;
    HWND foreground = nullptr;
    // The keyboard: which virtual keys are down, as GetAsyncKeyState tells them.
    bool keysDown[256] = {};
    int fileReads = 0;
    // What a later copy's request for this one's window runs; set and run under the mutex.
    std::mutex raiseMutex;
    std::function<void()> raiseHandler;
    int instanceLock = -1;
    bool instanceLockTold = false;  // that this copy runs without the lock
    // The options of a window run given on the command line, for the line of a later copy.
    std::string startOptions;
    // A test that needs the running copy's answer waits longer: a loaded machine may take more
    // than the program's patience to give it.
    std::chrono::milliseconds raisePatience = defaultRaisePatience;
    // Whose lock folder this copy uses and whose later copies it hears: the effective user, but
    // for a test standing in for another.
    uid_t instanceUser = geteuid();
    // Set on the main thread, read by raiseAnswered on any: a handler may answer on the listener's.
    std::mutex raiseListenerMutex;
    // Goes before the handler it runs.
    std::unique_ptr<RaiseListener> raiseListener;
};

State& state();
// The panel shows its frame memory anew this often.
constexpr int64_t panelRefreshMicros = 16000;
// Shows the panel again when a refresh period has passed; the message pump calls it.
void refreshScreen();
HWND mainWindow();
// An end asked for by a signal (endOnSignals) reaches the window as its close does; the message
// pump calls it.
void deliverAskedEnd();
uint16_t toRgb565(COLORREF colour);

class Device;

// What a device context draws on: a bitmap, or the GDI screen, which is the panel's frame
// memory seen upright.
class Target {
public:
    explicit Target(HDC dc);

    bool valid() const { return device || bitmap; }
    bool contains(int x, int y) const { return valid() && x >= 0 && y >= 0 && x < width && y < height; }
    // CLR_INVALID outside; writes outside are dropped.
    COLORREF get(int x, int y) const;
    void put(int x, int y, COLORREF colour) const;
    // The 16-bit pixel at (x, y) when rows of such pixels lie left to right in memory; else null.
    uint16_t* rowAt(int x, int y) const;
    bool sameStorage(const Target& other) const { return device == other.device && bitmap == other.bitmap; }

    int width = 0;
    int height = 0;

private:
    uint8_t* pixel(int x, int y) const;
    int bitsPerPixel() const { return bitmap ? bitmap->bitsPerPixel : 16; }

    Device* device = nullptr;
    GdiBitmap* bitmap = nullptr;
};

// Notes that a context drew, so that the screen is shown when the context goes.
void touched(HDC dc);
void instanceLockRelease();
bool instanceLockTake(const std::u16string& className, const std::u16string& title);
bool instanceLockHeldElsewhere(const std::u16string& className, const std::u16string& title);
// Asks the copy that holds the lock for its window to come to the front; false when it does not
// answer within a second or two.
bool instanceRaise(const std::u16string& className, const std::u16string& title);
// The line of a start that found a copy running: none when its window came forward and this
// start was given no options of its own.
void tellRunning(const std::u16string& title, bool raised);

}  // namespace platform
