// A help text: paragraphs after their lengths, UTF-8 or Windows-1252, laid out into lines and shown
// page by page to its end.
// Seeds: *help.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include "dhashtable.h"
#include "dioexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "gamemenu.h"
#include "helplayout.h"
#include "stringmanager.h"

namespace {

bool showHelp(const uint8_t* data, size_t size) {
    static bool screen = false;
    if (!screen) fuzz::useScreen(176, 220);
    screen = true;
    // The page's title and labels, which the games' texts give.
    for (const char16_t* key : {u"help", u"quit", u"down"})
        StringManager::properties->put(new dfc::lang::DString(key), new dfc::lang::DString(u"LABEL"));
    fuzz::putFile("/tst/help.txt", data, size);
    try {
        GameMenuPtr menu = new GameMenu();
        menu->layoutText(u"/tst/help.txt", nullptr);
        menu->mode = GameMenu::helpPage;
        // Each page starts after the last line the one before drew, at least one line on.
        while (menu->firstVisible < HelpLayout::lineCount) {
            menu->paint();
            menu->firstVisible = menu->lastDrawnLine + 1;
        }
        return true;
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
}

const fuzz::Target target("help", showHelp);

}  // namespace
