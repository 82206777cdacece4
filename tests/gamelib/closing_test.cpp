// What the program keeps when it ends: a name half entered on the keyboard is taken as typed,
// and the mode that asked for it stores it.
#include <gtest/gtest.h>
#include <string>
#include "captured_diagnostics.h"
#include "dexception.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "started_app.h"
#include "text.h"
#include "virtualkeyboard.h"

using dfc::lang::DException;
using dfc::lang::DExceptionPtr;
using dfc::lang::DStringPtr;

namespace {

// A mode at its name entry, storing the name as the games do once the menu hands it back.
class NamingMode : public GameInterface {
public:
    explicit NamingMode(bool failing) : failing(failing) {
        menu = new GameMenu();
        menu->enterName();
    }
    void update() override {
        ++updates;
        if (failing) throw DExceptionPtr(new DException(u"the table cannot be written"));
        menu->handleKeys();
        if (menu->mode == GameMenu::namePage && GameMenu::nameEntered) {
            stored = narrow(GameMenu::lastEnteredName);
            menu->mode = GameMenu::listPage;
        }
    }

    GameMenuPtr menu;
    bool failing;
    static inline int updates = 0;
    static inline std::string stored;
};

using ProgramEnd = StartedAppTest;

}  // namespace

TEST_F(ProgramEnd, ANameHalfEnteredIsTakenAsTypedAndStoredByItsMode) {
    struct Case {
        const char* what;
        bool failing;
        bool modeLeft;
        int updates;
        const char* stored;
        const char* printed;
    } const cases[] = {
        {"a name", false, false, 1, "ab", ""},
        {"a mode that fails", true, false, 1, "", "GameLib: the game failed: the table cannot be written\r\n"},
        {"no mode left", false, true, 0, "", ""},
    };
    for (const Case& c : cases) {
        NamingMode::updates = 0;
        NamingMode::stored.clear();
        inProgram([&] {
            beginDiagnostics();
            GameLib::currentMode = new NamingMode(c.failing);
            GameTables::virtualKeyboard->text = DStringPtr(u"ab");
            if (c.modeLeft) GameLib::currentMode = nullptr;
        });
        EXPECT_EQ(NamingMode::updates, c.updates) << c.what;
        EXPECT_EQ(NamingMode::stored, c.stored) << c.what;
        EXPECT_EQ(printedDiagnostics(), c.printed) << c.what;
        endDiagnostics();
    }
}
