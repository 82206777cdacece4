// A game driven through its menus by keys or the stylus, as a player does, inside
// StartedAppTest::inProgram, with its pages told by the game's own state (game_pages.h).
#pragma once
#include <string>
#include "game_pages.h"
#include "started_app.h"

class MenuDriver : public StartedAppTest {
protected:
    // By registry number.
    virtual int gameIndex() const = 0;

    const GamePages& game() const { return gamePages(gameIndex()); }
    Page page() const { return game().page(); }

    // From the shell to the game's menu.
    bool enter();
    // The page comes within its frames and is still there a moment later.
    bool settlesOn(Page wanted);
    // As settlesOn, passing a list on the way (levels, settings or tables) by its first entry.
    bool settlesOnPast(Page wanted);
    // A key held over three frames, for the games that step on two frames of three, then the
    // frames the menus want between two keys.
    static void key(int code);
    int lastItem() const;
    // Down to the item, or Up from the first item round to the last.
    bool select(int item);
    // The item chosen by select, or by a tap on it.
    bool choose(int item, bool byTap = false);
    void tapItem(int item);
    // Where a row of a list or table begins on the screen.
    static int rowTop(const GameMenu& menu, int item);
    // A tap held over three frames, as key holds a key.
    static void tapAt(int x, int y);
    bool startPlay();
    bool pause();
};
