/*
 * These calls stand in for Win32 windowing over platform::State. An HWND is a pointer to a
 * PlatformWindow owned by state().windows. A destroyed window stays in that vector marked not
 * alive, and every call checks its handle through isLive. Posted messages wait in state().queue;
 * PeekMessageW and WaitMessage pump host input first, and dispatch reaches the window's proc
 * through deliver. When the backend runs a single instance, creating a window takes the instance
 * lock, and FindWindowW can return a foreign placeholder for another running copy, which
 * SetForegroundWindow asks to come forward.
 */
#include <algorithm>
#include <iterator>
#include "device.h"
#include "libraries.h"
#include "state.h"

using platform::state;

namespace {

std::u16string text(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

bool isLive(HWND w) {
    if (!w) return false;
    // The handle is compared as a pointer before anything is read, so w is dereferenced only once
    // it is found among the owned windows.
    for (auto& owned : state().windows)
        if (owned.get() == w) return w->alive;
    return false;
}

LRESULT deliver(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    // A dead window, or one with no proc, gets 0 without any call.
    if (!isLive(w) || !w->proc) return 0;
    return w->proc(w, message, wParam, lParam);
}

// The host's input and asked ends as window messages, and the panel shown anew when due.
void pumpHostInput() {
    platform::backend().pumpEvents();
    platform::deliverAskedEnd();
    platform::refreshScreen();
}

}  // namespace

namespace platform {

State& state() {
    static State s;
    return s;
}

HWND mainWindow() {
    // This is the first window in creation order that is alive and belongs to this copy.
    for (auto& w : state().windows)
        if (w->alive && !w->foreign) return w.get();
    return nullptr;
}

void resetState() {
    // Most of State returns to its starting values here; raiseHandler and raiseListener are left
    // as they are.
    instanceLockRelease();
    state().instanceLockTold = false;
    state().startOptions.clear();
    state().raisePatience = defaultRaisePatience;
    state().instanceUser = geteuid();
    state().windows.clear();
    state().classes.clear();
    state().queue.clear();
    state().foreground = nullptr;
    std::fill(std::begin(state().keysDown), std::end(state().keysDown), false);
    state().fileReads = 0;
    resetLibraries();
    resetDevice();
    setModulePath("");
}

}  // namespace platform

int RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName) return 0;
    std::u16string name = wc->lpszClassName;
    // Registering a name a second time replaces the earlier class.
    state().classes[name] = platform::WindowClass{*wc, name};
    return 1;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width, int height,
                     HWND, HMENU, HINSTANCE instance, LPVOID) {
    auto found = state().classes.find(text(className));
    if (found == state().classes.end()) return nullptr;
    // If the instance lock is refused, no window is made and the result is null.
    if (platform::backend().singleInstance() && !platform::instanceLockTake(text(className), text(title)))
        return nullptr;

    auto window = std::make_unique<PlatformWindow>();
    window->className = text(className);
    window->title = text(title);
    window->proc = found->second.info.lpfnWndProc;
    window->instance = instance;
    window->background = found->second.info.hbrBackground;
    window->rect = RECT{x, y, x + width, y + height};
    window->visible = (style & WS_VISIBLE) != 0;
    HWND w = window.get();
    state().windows.push_back(std::move(window));
    state().foreground = w;
    // WM_CREATE is delivered only after the window is in the list, because deliver ignores handles
    // it cannot find.
    deliver(w, WM_CREATE, 0, 0);
    return w;
}

BOOL DestroyWindow(HWND w) {
    if (!isLive(w)) return FALSE;
    // WM_DESTROY has to go out while the window is still alive, since deliver skips dead windows.
    deliver(w, WM_DESTROY, 0, 0);
    w->alive = false;
    if (state().foreground == w) state().foreground = nullptr;
    return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    for (auto& w : state().windows)
        if (w->alive && w->className == text(className) && (!title || w->title == text(title))) return w.get();
    if (platform::backend().singleInstance() && platform::instanceLockHeldElsewhere(text(className), text(title))) {
        auto window = std::make_unique<PlatformWindow>();
        window->className = text(className);
        window->title = text(title);
        // The placeholder is alive and has no proc, so later searches find it in the loop above
        // instead of adding another. mainWindow skips it because it is foreign.
        window->foreign = true;
        HWND w = window.get();
        state().windows.push_back(std::move(window));
        return w;
    }
    return nullptr;
}

BOOL SetForegroundWindow(HWND w) {
    // Callers may set the lowest bit, as the device allows; the handle is the same window.
    w = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(w) & ~uintptr_t(1));
    for (auto& owned : state().windows) {
        if (owned.get() != w) continue;
        // The running copy brings its window forward itself; when it does not answer, the user is told.
        if (w->foreign) {
            platform::tellRunning(w->title, platform::instanceRaise(w->className, w->title));
            return TRUE;
        }
        state().foreground = w;
        return TRUE;
    }
    return FALSE;
}

BOOL ShowWindow(HWND w, int command) {
    if (!isLive(w)) return FALSE;
    BOOL wasVisible = w->visible;
    // Every command except SW_HIDE shows the window, and the result is the earlier visibility.
    w->visible = command != SW_HIDE;
    return wasVisible;
}

BOOL UpdateWindow(HWND w) {
    if (!isLive(w)) return FALSE;
    // The proc clears needsPaint through BeginPaint or DefWindowProcW; until it does, each
    // UpdateWindow sends WM_PAINT again.
    if (w->needsPaint) deliver(w, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL InvalidateRect(HWND w, const RECT*, BOOL) {
    if (!isLive(w)) return FALSE;
    w->needsPaint = true;
    return TRUE;
}

BOOL GetClientRect(HWND w, RECT* rect) {
    if (!isLive(w) || !rect) return FALSE;
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL GetWindowRect(HWND w, RECT* rect) {
    if (!isLive(w) || !rect) return FALSE;
    *rect = w->rect;
    return TRUE;
}

BOOL IsWindow(HWND w) { return isLive(w) ? TRUE : FALSE; }

HWND GetForegroundWindow() { return state().foreground; }

LONG_PTR SetWindowLongW(HWND w, int index, LONG_PTR value) {
    // Only GWL_WNDPROC is kept; any other index gives 0 and changes nothing.
    if (!isLive(w) || index != GWL_WNDPROC) return 0;
    LONG_PTR previous = reinterpret_cast<LONG_PTR>(w->proc);
    w->proc = reinterpret_cast<WNDPROC>(value);
    return previous;
}

LONG_PTR GetWindowLongW(HWND w, int index) {
    if (!isLive(w) || index != GWL_WNDPROC) return 0;
    return reinterpret_cast<LONG_PTR>(w->proc);
}

int GetSystemMetrics(int index) {
    const auto& profile = platform::profile();
    if (index == SM_CXSCREEN) return profile.screenWidth;
    if (index == SM_CYSCREEN) return profile.screenHeight;
    return 0;
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    pumpHostInput();
    auto& queue = state().queue;
    // The first matching message in queue order wins, and a filter of 0 and 0 takes any message.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        bool windowMatches = !window || it->hwnd == window;
        bool rangeMatches =
            (filterMin == 0 && filterMax == 0) || (it->message >= filterMin && it->message <= filterMax);
        if (!windowMatches || !rangeMatches) continue;
        *msg = *it;
        // The iterator becomes invalid after the erase, but the function returns straight away.
        if (removeFlags & PM_REMOVE) queue.erase(it);
        return TRUE;
    }
    // The backend idles only when no message matched.
    platform::backend().idle();
    return FALSE;
}

BOOL WaitMessage() {
    // The wait ends on any queued message, whatever window it is for.
    while (state().queue.empty()) {
        platform::backend().waitEvents();
        pumpHostInput();
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    return deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null handle is allowed and queues a message that belongs to no window.
    if (w && !isLive(w)) return FALSE;
    state().queue.push_back(MSG{w, message, wParam, lParam, platform::backend().tickCount(), POINT{0, 0}});
    return TRUE;
}

LRESULT SendMessageW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) { return deliver(w, message, wParam, lParam); }

void PostQuitMessage(int exitCode) {
    // WM_QUIT has no window, so a PeekMessageW filtered to one window never takes it.
    state().queue.push_back(MSG{nullptr, WM_QUIT, WPARAM(exitCode), 0, platform::backend().tickCount(), POINT{0, 0}});
}

LRESULT DefWindowProcW(HWND w, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(w);
    if (message == WM_PAINT && isLive(w)) w->needsPaint = false;
    return 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(w, message, wParam, lParam) : 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    // Only the high bit, meaning the key is down, is ever set.
    return state().keysDown[virtualKey] ? SHORT(0x8000) : SHORT(0);
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    // When the cursor is not over the window, the position reads -1,-1.
    if (!platform::backend().cursorOverWindow(point)) *point = POINT{-1, -1};
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    HWND w = platform::mainWindow();
    if (!w) return nullptr;
    // The point is tested against the main window's rect, right and bottom edges excluded.
    bool inside =
        point.x >= w->rect.left && point.x < w->rect.right && point.y >= w->rect.top && point.y < w->rect.bottom;
    return inside ? w : nullptr;
}

HDC BeginPaint(HWND w, PAINTSTRUCT* paint) {
    if (!isLive(w) || !paint) return nullptr;
    paint->hdc = GetDC(w);
    paint->fErase = TRUE;
    GetClientRect(w, &paint->rcPaint);
    // The background is filled only when a paint was due.
    if (w->needsPaint && w->background) FillRect(paint->hdc, &paint->rcPaint, w->background);
    w->needsPaint = false;
    return paint->hdc;
}

BOOL EndPaint(HWND w, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    ReleaseDC(w, paint->hdc);
    return TRUE;
}
