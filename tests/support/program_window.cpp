/*
 * Registers a window class under the program's class name, then opens a tiny visible window with
 * the program's title. Every message goes to the default procedure.
 */
#include "program_window.h"

namespace {

LRESULT quietProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

}  // namespace

HWND openProgramWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = quietProc;
    wc.lpszClassName = u"GameEngine";
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"GameEngine", u"Mossvane", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}
