// What page of a game is on the screen, told from the game's own state, so that one table of
// menu flows can drive all eight games alike.
#pragma once
#include "dstring.h"
#include "gamemenu.h"

enum class Page { shell, menu, pause, help, scores, list, play, other };

const char* pageName(Page page);

struct GamePages {
    Page (*page)();
    // The menu drawn on the page; null in the shell and in play.
    GameMenu* (*menu)();
    // The game's id, whose "openlevel" option makes START list the levels reached; null for a
    // game whose START leads to a list anyway, or to none.
    const dfc::lang::DStringPtr* levelListId;
    // Whether START leads to a list (levels, or the settings of a game) once levelListId is set.
    bool startLists;
    // Whether the high-score tables opened from the pause menu lead back to it; a game with a
    // table a mode leaves their list for its main menu.
    bool tablesReturnToPause;
    // An item of the game's own between MUSIC and the last, and the flag it turns; -1 for none.
    int ownItem;
    bool (*ownFlag)();
    // Brings the game from play to its end with that score, the way its own rules end it.
    void (*endWith)(int score);
};

// By registry number.
const GamePages& gamePages(int game);
