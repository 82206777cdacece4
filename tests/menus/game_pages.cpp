/*
 * Tells which page each of the eight games shows by reading that game's own globals, and finds the
 * menu drawn on it. Every page function checks the shell first, then whether the game exists, and
 * only then maps the game's state to a Page; a menu whose name entry is active counts as other.
 * The end functions force a game from play to its game-over path with a given score. All three
 * kinds of function are gathered per game in the pages table, which gamePages indexes by registry
 * number.
 */
#include "game_pages.h"
#include "bricklist.h"
#include "brixmoor.h"
#include "dotvor.h"
#include "dotvorgame.h"
#include "floodpass.h"
#include "gamelib.h"
#include "gamemain.h"
#include "gametables.h"
#include "gametanks.h"
#include "goldrift.h"
#include "gtnk.h"
#include "keystate.h"
#include "rockvale.h"
#include "shellmenu.h"
#include "swarmline.h"
#include "tnxplayer.h"
#include "tunnex.h"

namespace {

// The shell is known by the type of the current mode, not by any game's state, so it wins whatever
// the game's globals still hold.
bool inShell() { return dynamic_cast<ShellMenu*>(GameLib::currentMode.get()) != nullptr; }

// A name being typed is none of the pages the table looks for.
Page unlessNaming(const GameMenuPtr& menu, Page page) {
    // A null menu cannot be naming, so the page passes through unchanged.
    return menu && menu->mode == GameMenu::namePage ? Page::other : page;
}

Page brixmoorPage() {
    if (inShell()) return Page::shell;
    if (!Brixmoor::theGame) return Page::other;
    switch (Brixmoor::gameState) {
        // One game state covers both the main and the pause menu, told apart by the paused flag;
        // either can be naming.
        case Brixmoor::menu: return unlessNaming(Brixmoor::mainMenu, Brixmoor::gamePaused ? Page::pause : Page::menu);
        case Brixmoor::scores: return Page::scores;
        case Brixmoor::help: return Page::help;
        case Brixmoor::roundChoice: return Page::list;
        case Brixmoor::play: return Page::play;
        default: return Page::other;
    }
}

GameMenu* brixmoorMenu() {
    // The high-score table is a menu object of its own, so the scores state needs scoreMenu rather
    // than mainMenu.
    return (Brixmoor::gameState == Brixmoor::scores ? Brixmoor::scoreMenu : Brixmoor::mainMenu).get();
}

Page rockvalePage() {
    if (inShell()) return Page::shell;
    if (!Rockvale::theGame) return Page::other;
    if (Rockvale::gameState == Rockvale::playing) return Page::play;
    // Any state besides playing and the menu state (game over, for one) is other, whatever
    // menuMode still holds.
    if (Rockvale::gameState != Rockvale::menuState) return Page::other;
    switch (Rockvale::menuMode) {
        case Rockvale::mainMenu: return unlessNaming(Rockvale::theGame->menu, Page::menu);
        case Rockvale::pauseMenu: return Page::pause;
        case Rockvale::helpPage: return Page::help;
        case Rockvale::scorePage: return Page::scores;
        default: return Page::other;
    }
}

GameMenu* rockvaleMenu() { return Rockvale::theGame ? Rockvale::theGame->menu.get() : nullptr; }

Page dotvorPage() {
    if (inShell()) return Page::shell;
    if (!DotvorGame::game) return Page::other;
    // Play is told by playMode alone, and menuPage is read only when that test fails.
    if (DotvorGame::playMode == 1) return Page::play;
    switch (Dotvor::menuPage) {
        case Dotvor::mainPage: return unlessNaming(GameTables::dotvorMenu, Page::menu);
        case Dotvor::pausePage: return Page::pause;
        case Dotvor::helpPage: return Page::help;
        case Dotvor::scoresPage: return Page::scores;
        case Dotvor::settingsPage:
        // Both the settings and the tables pages count as a list, which is why this game's START
        // can list without a level-list id.
        case Dotvor::tablesPage: return Page::list;
        default: return Page::other;
    }
}

GameMenu* dotvorMenu() { return GameTables::dotvorMenu.get(); }

Page tunnexPage() {
    if (inShell()) return Page::shell;
    if (!Tunnex::theGame) return Page::other;
    switch (Tunnex::state) {
        case Tunnex::play: return Page::play;
        case Tunnex::mainMenu: return unlessNaming(Tunnex::menu, Page::menu);
        case Tunnex::pauseMenu: return Page::pause;
        case Tunnex::levelSelect: return Page::list;
        case Tunnex::highScores: return Page::scores;
        case Tunnex::helpPage: return Page::help;
        default: return Page::other;
    }
}

GameMenu* tunnexMenu() { return Tunnex::menu.get(); }

Page tanksPage() {
    if (inShell()) return Page::shell;
    if (!GameMain::current) return Page::other;
    switch (GameMain::screenState) {
        case GameMain::mainMenu: return unlessNaming(GameMain::itemMenu, Page::menu);
        case GameMain::pauseMenu: return Page::pause;
        case GameMain::highScores: return Page::scores;
        case GameMain::help: return Page::help;
        case GameMain::stageList: return Page::list;
        case GameMain::battle: return Page::play;
        default: return Page::other;
    }
}

// Unlike the other menu functions, this one picks among three menu objects by screen, so the
// scores and help pages get their own menus.
GameMenu* tanksMenu() {
    switch (GameMain::screenState) {
        case GameMain::highScores: return GameMain::scoreMenu.get();
        case GameMain::help: return GameMain::helpMenu.get();
        default: return GameMain::itemMenu.get();
    }
}

Page goldriftPage() {
    if (inShell()) return Page::shell;
    if (!Goldrift::theGame) return Page::other;
    if (Goldrift::gameState == Goldrift::playState) return Page::play;
    if (Goldrift::gameState != Goldrift::menuState) return Page::other;
    switch (Goldrift::menuMode) {
        case Goldrift::mainMode: return unlessNaming(Goldrift::menu, Page::menu);
        case Goldrift::pauseMode: return Page::pause;
        case Goldrift::helpMode: return Page::help;
        case Goldrift::scoresMode: return Page::scores;
        case Goldrift::levelMode: return Page::list;
        default: return Page::other;
    }
}

GameMenu* goldriftMenu() { return Goldrift::menu.get(); }

Page swarmlinePage() {
    if (inShell()) return Page::shell;
    if (!Swarmline::theGame) return Page::other;
    if (Swarmline::gameState == Swarmline::STATE_PLAY) return Page::play;
    if (Swarmline::gameState != Swarmline::STATE_MENU) return Page::other;
    switch (Swarmline::menuMode) {
        case Swarmline::mainMenu: return unlessNaming(Swarmline::menu, Page::menu);
        case Swarmline::pauseMenu: return Page::pause;
        case Swarmline::helpMenu: return Page::help;
        case Swarmline::scoresMenu: return Page::scores;
        default: return Page::other;
    }
}

GameMenu* swarmlineMenu() { return Swarmline::menu.get(); }

Page floodpassPage() {
    if (inShell()) return Page::shell;
    // Here the game's existence is judged by its menu, since no game object is checked.
    if (!Floodpass::menu) return Page::other;
    if (Floodpass::state == Floodpass::playState) return Page::play;
    if (Floodpass::state != Floodpass::menuState) return Page::other;
    switch (Floodpass::page) {
        case Floodpass::mainPage: return unlessNaming(Floodpass::menu, Page::menu);
        case Floodpass::pausePage: return Page::pause;
        case Floodpass::helpPage: return Page::help;
        case Floodpass::scoresPage: return Page::scores;
        case Floodpass::levelPage: return Page::list;
        default: return Page::other;
    }
}

GameMenu* floodpassMenu() { return Floodpass::menu.get(); }

// The ownFlag of the one game with an own item, compared before and after that item is chosen.
bool rockvaleBounds() { return Rockvale::boundsOn; }

void brixmoorEnd(int score) {
    // The score is the hits the bricks took.
    Brixmoor::brickList->hitsTaken = score;
    Brixmoor::theGame->endGame();
}

void rockvaleEnd(int score) {
    Rockvale::theGame->score = score;
    // The delay count is cleared along with the state change, so the game-over path starts from
    // zero.
    Rockvale::theGame->delaySteps = 0;
    Rockvale::gameState = Rockvale::gameOver;
}

void dotvorEnd(int score) {
    DotvorGame::score = score;
    // Lives below zero and a game-over count of one stand in for the player losing the last life.
    DotvorGame::lives = -1;
    DotvorGame::gameOverSteps = 1;
}

void tunnexEnd(int score) {
    Tunnex::player->score = score;
    Tunnex::setState(Tunnex::gameOver);
}

// The last tank lost: the results, then select.
void tanksEnd(int score) {
    // Only a battle that is running can be ended; GameMain::current and its tanks must be set.
    GameTanks& battle = *GameMain::current->tanks;
    battle.score = score;
    battle.player->armour = 0;
    GameMain::screenState = GameMain::results;
    KeyState::fire = true;
}

void goldriftEnd(int score) {
    Goldrift::score = score;
    Goldrift::pauseTime = 0;
    Goldrift::gameState = Goldrift::gameOverState;
}

void swarmlineEnd(int score) {
    Swarmline::score = score;
    Swarmline::stateTimer = 0;
    Swarmline::gameState = Swarmline::STATE_GAME_OVER;
}

void floodpassEnd(int score) {
    Floodpass::score = score;
    Floodpass::setState(Floodpass::overState);
}

// Indexed by registry number, so the order of the rows must match it. Fields run page, menu,
// levelListId, startLists, tablesReturnToPause, ownItem, ownFlag, endWith. For example, dotvor
// lists on START without an id, and its tables do not lead back to pause. Rockvale and swarmline
// do not list at all, and only rockvale has an own item, at Rockvale::boundsItem.
const GamePages pages[8] = {
    {brixmoorPage, brixmoorMenu, &GameTables::brixmoorId, true, true, -1, nullptr, brixmoorEnd},
    {rockvalePage, rockvaleMenu, nullptr, false, true, Rockvale::boundsItem, rockvaleBounds, rockvaleEnd},
    {dotvorPage, dotvorMenu, nullptr, true, false, -1, nullptr, dotvorEnd},
    {tunnexPage, tunnexMenu, &GameTables::tunnexId, true, true, -1, nullptr, tunnexEnd},
    {tanksPage, tanksMenu, &GameTables::tanksId, true, true, -1, nullptr, tanksEnd},
    {goldriftPage, goldriftMenu, &GameTables::goldriftId, true, true, -1, nullptr, goldriftEnd},
    {swarmlinePage, swarmlineMenu, nullptr, false, true, -1, nullptr, swarmlineEnd},
    {floodpassPage, floodpassMenu, &GameTables::floodpassId, true, true, -1, nullptr, floodpassEnd},
};

}  // namespace

const char* pageName(Page page) {
    // The names follow the order of the Page enum, so both must change together.
    static const char* const names[] = {"shell", "menu", "pause menu", "help", "scores", "list", "play", "other"};
    return names[int(page)];
}

const GamePages& gamePages(int game) { return pages[game]; }
