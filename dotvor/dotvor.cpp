/*
 * Runs the maze game's menus and switches between menu frames and play frames. start loads the
 * sounds, pictures, board and texts, then shows the main page. From then on, update sends each
 * frame either to the game, on every second frame while playMode is 1, or to the shared game menu.
 * The menu's page handlers start, continue or pause the game, change the sound and music levels,
 * the map order and the game mode, and show the high-score tables. All the menu state is static
 * and shared with DotvorGame. stop and releaseStatics put it back to its starting values so the
 * mode can be started again.
 */
#include "dotvor.h"
#include "dgraphics.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "helplayout.h"
#include "keystate.h"
#include "mazerules.h"
#include "menuitems.h"
#include "screencanvas.h"
#include "sound.h"
#include "soundoptions.h"
#include "stringmanager.h"

using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

// stepToggle alternates 0 and 1 during play; the game steps only on 0. menuPage and previousPage
// give the page shown now and the one to go back to. highScoreTable is the mode whose scores the
// scores page shows.
int32_t Dotvor::stepToggle = 0;
int32_t Dotvor::menuPage = Dotvor::mainPage;
int32_t Dotvor::previousPage = Dotvor::mainPage;
int32_t Dotvor::highScoreTable = 0;
DStringArrayPtr Dotvor::mainTexts;
DStringArrayPtr Dotvor::settingsTexts;
DStringArrayPtr Dotvor::tableTexts;
DImagePtr Dotvor::splash;
bool Dotvor::gamePaused = false;

namespace {

GameMenuPtr menu() { return GameTables::dotvorMenu; }

DStringPtr text(const char16_t* key) { return StringManager::getProperty(key); }

// Masking the mode with 3 keeps the index between 0 and 3. For example, a mode of 5 picks
// "modefruit".
const char16_t* modeKey(int32_t mode) {
    static const char16_t* const keys[] = {u"modeoriginal", u"modefruit", u"modetime", u"modekill"};
    return keys[mode & 3];
}

}  // namespace

Dotvor::Dotvor() : game(new DotvorGame()) {}

// ---- Loading ----

void Dotvor::start() {
    // The static pointer lets the game's own code and updateMenu reach this game.
    DotvorGame::game = game;
    splash = GameLib::showSplash(u"/dtv/splash.jpg", 10);
    SoundOptions(GameTables::dotvorId).load();
    GameLib::advanceLoadingBar();
    GameLib::loadImageSet(u"/dtv/all");
    GameLib::advanceLoadingBar();
    GameLib::diagnose(u"Begin buildBoard....");
    game->init();
    GameLib::diagnose(u"End buildBoard....");
    GameLib::advanceLoadingBar();
    StringManager::loadProperties(u"/res");
    // The two option labels are written into the main items before buildTexts copies those items,
    // so the first page shows the saved levels.
    GameTables::dotvorMainItems[soundItem] = GameMenu::soundOptionKey(Sound::getSoundLevel());
    GameTables::dotvorMainItems[musicItem] = GameMenu::musicOptionKey(Sound::getMusicLevel());
    buildTexts();
    GameLib::advanceLoadingBar();
    // Both fields are set to main first, because showMenuPage copies menuPage into previousPage.
    menuPage = previousPage = mainPage;
    showMenuPage(mainPage);
    // The menu frames are shown until a game starts, and the maze size comes from MazeRules.
    DotvorGame::playMode = 0;
    DotvorGame::mapWidth = MazeRules::width;
    DotvorGame::mapHeight = MazeRules::height;
    // The menu is the game-wide one, made before a game that ended could drop the shared pictures.
    GameMenu::loadArrowImages();
    menu()->blendImage(splash, menuShade);
    Sound::play(DotvorGame::menuTune, 1);
}

void Dotvor::buildTexts() {
    settingsTexts = MenuItems::textsOf(GameTables::dotvorStartItems);
    mainTexts = MenuItems::textsOf(GameTables::dotvorMainItems);
    // There are four mode names and then "exit". chooseTable treats any item of 4 or more as that
    // exit.
    tableTexts = new DStringArray(5);
    for (int i = 0; i < 4; ++i) tableTexts[i] = StringManager::getProperty(GameTables::dotvorModeItems[i]);
    tableTexts[4] = text(u"exit");
}

// ---- Menu pages ----

void Dotvor::showMenuPage(int32_t page) {
    const GameMenuPtr gameMenu = menu();
    // The page being left is remembered, so the help and scores pages can return to it.
    previousPage = menuPage;
    menuPage = page;
    // Every page opens with its first item chosen and scrolled to the top.
    gameMenu->selected = 0;
    gameMenu->firstVisible = 0;
    gameMenu->mode = GameMenu::listPage;
    switch (page) {
        case mainPage:
        case pausePage: {
            // Leaving a pause for the main page ends the paused game's sound.
            if (page == mainPage && gamePaused) leavePausedGame();
            if (page == pausePage) gamePaused = true;
            // A fresh array is made each time, so the array given to the menu and passed to
            // setEnds is never mainTexts itself.
            DStringArrayPtr items = new DStringArray(mainTexts->length);
            for (int i = 0; i < items->length; ++i) items[i] = DStringPtr(mainTexts[i]);
            MenuItems::setEnds(items, page == pausePage);
            gameMenu->setItems(items);
            break;
        }
        case settingsPage:
            // The levels item shows the flag as it is: a new start clears it.
            settingsTexts[orderItem] = text(DotvorGame::levelsRandom ? u"levelsrandom" : u"levelsoriginal");
            settingsTexts[modeItem] = text(modeKey(DotvorGame::gameMode));
            gameMenu->setItems(settingsTexts);
            break;
        case helpPage:
            gameMenu->layoutText(u"/dtv/help.txt", nullptr);
            gameMenu->mode = GameMenu::helpPage;
            break;
        case scoresPage:
            gameMenu->loadHighScores(highScoreTable, GameTables::dotvorId);
            gameMenu->mode = GameMenu::scorePage;
            break;
        case tablesPage: gameMenu->setItems(tableTexts); break;
        default: break;
    }
    // The help, scores and tables pages all start without an old close request, so they do not
    // shut again on the first frame.
    if (page >= helpPage) gameMenu->closeRequested = false;
    // The fire press that chose this page is cleared so it is not read again as a choice on the
    // new page.
    KeyState::fire = false;
}

// A paused game left for the menu: its sounds stop and the speaker is unpaused, else the
// next game would be silent.
void Dotvor::leavePausedGame() {
    gamePaused = false;
    Sound::stopAll();
    Sound::resumeAll();
}

// ---- Frames ----

void Dotvor::update() {
    // Marking a new frame lets readDirection ignore a pointer that is held still.
    DotvorGame::newFrame = true;
    // While a game is on, the menu is not updated at all.
    if (DotvorGame::playMode == 1) {
        // The game steps on every second frame; what the other was shown waits for the step.
        if (stepToggle == 0)
            game->update();
        else
            KeyState::leaveUnread();
        // This flips the toggle. From 0, (0 - 1) & 1 gives 1, and from 1, (1 - 1) & 1 gives 0.
        stepToggle = (stepToggle - 1) & 1;
        return;
    }
    updateMenu();
}

void Dotvor::updateMenu() {
    const GameMenuPtr gameMenu = menu();
    // A chosen item is acted on once, and only on the page that showed it.
    gameMenu->handleKeys();
    if (gameMenu->selectionMade) {
        gameMenu->selectionMade = false;
        const int32_t item = gameMenu->selected;
        switch (menuPage) {
            case mainPage:
            case pausePage: chooseItem(item); break;
            case settingsPage: chooseSetting(item); break;
            case tablesPage: chooseTable(item); break;
            default: break;
        }
        if (!DotvorGame::game) return;  // left for the shell
    }
    // The help and scores pages go back to the page they were opened from. This does not happen
    // while a name is being entered, which also uses the menu.
    if ((menuPage == helpPage || menuPage == scoresPage) && gameMenu->closeRequested &&
        gameMenu->mode != GameMenu::namePage) {
        HelpLayout::clear();
        showMenuPage(previousPage);
        gameMenu->closeRequested = false;
    }
    // A name finished on the entry page is saved into the table for the current mode.
    if (gameMenu->mode == GameMenu::namePage && GameMenu::nameEntered) storeEnteredName();
}

void Dotvor::chooseItem(int32_t item) {
    switch (item) {
        // The first item resumes the game on the pause page and opens the game settings on the
        // main page.
        case firstItem:
            if (menuPage == pausePage) {
                continueGame();
            } else {
                showMenuPage(settingsPage);
            }
            break;
        case tablesItem: showMenuPage(tablesPage); break;
        case helpItem: showMenuPage(helpPage); break;
        case soundItem: changeLevel(SoundOptions::effects); break;
        case musicItem: changeLevel(SoundOptions::music); break;
        // The last item goes back to the main page from a pause, which stops the paused game's
        // sound. From the main page it leaves the game.
        case lastItem:
            if (menuPage == pausePage) {
                showMenuPage(mainPage);
            } else {
                GameLib::returnToShell();
            }
            break;
        default: break;
    }
}

void Dotvor::continueGame() {
    // The unpaused game starts again from a screen filled with its background colour instead of
    // the menu picture.
    gamePaused = false;
    DotvorGame::playMode = 1;
    KeyState::fire = false;
    DotvorGame::fillScreen(game->backgroundColour);
    Sound::resumeAll();
}

// The label stays with the texts the pages are made from.
void Dotvor::changeLevel(SoundOptions::Kind kind) {
    // Each call steps the chosen kind on to its next level, then shows the returned label.
    const int32_t item = kind == SoundOptions::music ? musicItem : soundItem;
    const DStringPtr label = SoundOptions(GameTables::dotvorId).step(kind);
    // Both the menu shown now and the texts that later pages are built from are updated, so the
    // new label stays after moving between pages.
    menu()->items[item] = label;
    mainTexts[item] = label;
}

void Dotvor::chooseSetting(int32_t item) {
    switch (item) {
        case startItem: startGame(); break;
        case orderItem:
            DotvorGame::levelsRandom = !DotvorGame::levelsRandom;
            menu()->items[orderItem] = text(DotvorGame::levelsRandom ? u"levelsrandom" : u"levelsoriginal");
            KeyState::fire = false;
            break;
        case modeItem:
            // The mode cycles through 0 to 3 and then wraps, for example from 3 back to 0.
            DotvorGame::gameMode = (DotvorGame::gameMode + 1) % 4;
            menu()->items[modeItem] = text(modeKey(DotvorGame::gameMode));
            break;
        case backItem: showMenuPage(mainPage); break;
        default: break;
    }
}

// A maze that cannot be played keeps the menu up (the game said why).
void Dotvor::startGame() {
    KeyState::fire = false;
    // If newGame refuses, the game has already logged the reason.
    if (!game->newGame()) {
        DotvorGame::playMode = 0;
        showMenuPage(mainPage);
        return;
    }
    DotvorGame::playMode = 1;
    // The toggle is reset so that the very first play frame runs a game step.
    stepToggle = 0;
    Sound::stop(DotvorGame::menuTune);
    Sound::play(DotvorGame::gameTune, -1);
}

void Dotvor::chooseTable(int32_t item) {
    // Item 4, the "exit" entry, goes back to the main page instead of to a table.
    if (item >= 4) {
        showMenuPage(mainPage);
        return;
    }
    highScoreTable = item;
    showMenuPage(scoresPage);
}

void Dotvor::storeEnteredName() {
    const GameMenuPtr gameMenu = menu();
    // The score belongs to the table of the mode that was just played. The table is loaded fresh
    // before the name goes in, then saved.
    const int32_t table = DotvorGame::gameMode;
    gameMenu->loadHighScores(table, GameTables::dotvorId);
    gameMenu->insertHighScore(GameMenu::lastEnteredName, DotvorGame::score);
    gameMenu->saveHighScores(table, GameTables::dotvorId);
    highScoreTable = table;
    showMenuPage(scoresPage);
    // This is set after showMenuPage, which stored the name page's menuPage, so closing the scores
    // leads to the main page.
    previousPage = mainPage;
    KeyState::fire = false;
}

// ---- Drawing ----

void Dotvor::paint() {
    if (DotvorGame::playMode == 1) {
        game->paint();
    } else {
        menu()->paint();
    }
}

// ---- Leaving ----

void Dotvor::stop() {
    // Sound is stopped and then unpaused, as leavePausedGame does, so a later start is not left
    // silent.
    Sound::stopAll();
    Sound::resumeAll();
    // The menu may already be gone, so it is only detached when present.
    if (menu()) menu()->detach();
    releaseStatics();
}

void Dotvor::releaseStatics() {
    DotvorGame::releaseStatics();
    // Clearing these lets the texts, splash and menu background go. showMenuPage cannot be used
    // again until start has rebuilt the texts.
    mainTexts = settingsTexts = tableTexts = nullptr;
    splash = nullptr;
    if (GameMenuPtr gameMenu = menu()) gameMenu->backgroundImage = nullptr;
    stepToggle = 0;
    menuPage = previousPage = mainPage;
    highScoreTable = 0;
    gamePaused = false;
}
