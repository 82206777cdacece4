/*
 * Drives a game as a player does, and every key or tap is followed by frames, so the game has run
 * before the page is read. Each check reports through ADD_FAILURE and returns false, so steps
 * chain with && and stop at the first one that fails.
 */
#include "menu_driver.h"
#include <gtest/gtest.h>
#include "game_run.h"
#include "gamelib.h"
#include "screencanvas.h"

namespace {

// Frames a page is given to come, and then to stay.
constexpr int arrivalFrames = 160, stayFrames = 12;

}  // namespace

bool MenuDriver::enter() {
    openGameFromShell(gameIndex());
    // HasFatalFailure covers any fatal failure so far in the test, including one raised while the
    // game was opened.
    return !::testing::Test::HasFatalFailure() && settlesOn(Page::menu);
}

bool MenuDriver::settlesOn(Page wanted) {
    // Counts frames until the wanted page appears; the stay frames then run anyway, so a page that
    // only flickers past still fails.
    for (int i = 0; i < arrivalFrames && page() != wanted; ++i) frames(1);
    frames(stayFrames);
    if (page() == wanted) return true;
    ADD_FAILURE() << "expected " << pageName(wanted) << ", the game shows " << pageName(page());
    return false;
}

bool MenuDriver::settlesOnPast(Page wanted) {
    for (int i = 0; i < arrivalFrames && page() != wanted; ++i) {
        // Each fire on a list takes its current entry and costs eleven frames, so a list is passed
        // much faster than by waiting.
        if (page() == Page::list)
            key(keys::fire);
        else
            frames(1);
    }
    return settlesOn(wanted);
}

void MenuDriver::key(int code) {
    // Eleven frames in all for each key.
    holdKey(code, 3);
    frames(8);
}

int MenuDriver::lastItem() const { return game().menu()->items->length - 1; }

bool MenuDriver::select(int item) {
    GameMenu& menu = *game().menu();
    // The bound allows a full lap and one more. Up is used only to wrap from item 0 to the last
    // item. With six items, going from 0 to 5 takes one Up, and going from 0 to 3 takes three
    // Downs.
    for (int moves = 0; moves <= lastItem() + 1 && menu.selected != item; ++moves)
        key(item == lastItem() && menu.selected == 0 ? keys::up : keys::down);
    if (menu.selected == item) return true;
    ADD_FAILURE() << "the cursor stays on item " << menu.selected << ", not " << item;
    return false;
}

bool MenuDriver::choose(int item, bool byTap) {
    if (byTap) {
        // Unlike selection by keys, a tap is not checked, so its effect must be judged by the page
        // that follows.
        tapItem(item);
        return true;
    }
    if (!select(item)) return false;
    key(keys::fire);
    return true;
}

void MenuDriver::tapItem(int item) {
    const GameMenu& menu = *game().menu();
    tapAt(ScreenCanvas::screenWidth / 2, rowTop(menu, item) + menu.lineHeight / 2);
}

int MenuDriver::rowTop(const GameMenu& menu, int item) {
    // With boxY 20, boxBorder 2, lineHeight 16 and firstVisible 0, item 2 begins at 20 + 2 + 4 +
    // 32 = 58. An item scrolled above firstVisible gives a row above the box.
    return menu.boxY + menu.boxBorder + 4 + (item - menu.firstVisible) * menu.lineHeight;
}

void MenuDriver::tapAt(int x, int y) {
    GameLib::screenCanvas->pointerPressed(x, y);
    frames(3);
    GameLib::screenCanvas->pointerReleased(x, y);
    frames(8);
}

bool MenuDriver::startPlay() { return choose(0) && settlesOnPast(Page::play); }

bool MenuDriver::pause() {
    key(keys::softLeft);
    return settlesOn(Page::pause);
}
