#include "inputpage.h"
#include "keystate.h"

const void* InputPage::menu = nullptr;
int32_t InputPage::page = 0;
bool InputPage::menuRead = false;

void InputPage::readBy(const void* readingMenu, int32_t readingPage) {
    show(readingMenu, readingPage);
    menuRead = true;
}

void InputPage::endFrame(bool modeChanged) {
    if (modeChanged) {
        KeyState::turnPage();
        menu = nullptr;
        page = 0;
    } else if (!menuRead && !KeyState::inputLeftUnread) {
        // Read by no menu: the mode's own picture. A frame that left the input unread stays on
        // the page before.
        show(nullptr, 0);
    }
    menuRead = false;
}

void InputPage::reset() {
    menu = nullptr;
    page = 0;
    menuRead = false;
}

void InputPage::show(const void* shownMenu, int32_t shownPage) {
    if (shownMenu != menu || shownPage != page) KeyState::turnPage();
    menu = shownMenu;
    page = shownPage;
}
