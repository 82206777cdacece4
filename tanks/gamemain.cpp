/*
 * GameMain runs the tank game as a state machine keyed by the static screenState, which both
 * update and paint switch on. start loads resources in stages, builds the three shared menus and
 * the game objects, then shows the main menu. One item menu serves the main, stage-list and pause
 * states, and createMenu sets the state and refills that menu. A level goes through beginLevel
 * into a timed intro, then battle, then results. From results the player either goes on to the
 * next level or is checked against the stored high scores, and name entry is finished later in
 * updateItemMenu.
 */
#include "gamemain.h"
#include <algorithm>
#include "animation.h"
#include "dexception.h"
#include "dgraphics.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "helplayout.h"
#include "imagefont.h"
#include "keystate.h"
#include "menuitems.h"
#include "options.h"
#include "screencanvas.h"
#include "sound.h"
#include "soundoptions.h"
#include "stringmanager.h"
#include "tanktunables.h"
#include "ticks.h"

using dfc::lang::DExceptionPtr;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImageArray;
using dfc::microedition::lcdui::DImagePtr;

// Shared by every instance and by code outside this class; releaseStatics and stop reset or clear
// these statics.
int32_t GameMain::screenState = GameMain::mainMenu;
GameMainPtr GameMain::current;
GameMenuPtr GameMain::itemMenu;
GameMenuPtr GameMain::scoreMenu;
GameMenuPtr GameMain::helpMenu;

namespace {

// Indexed by SoundIndex, so the order must match menuTune, gameLoop, stageTune, shootSound,
// blowSound.
const char16_t* const soundNames[] = {u"/tanks/snd/menu", u"/tanks/snd/game", u"/tanks/snd/musicbcs",
                                      u"/tanks/snd/shoot", u"/tanks/snd/blow"};
// Indexed by Panel in loadPanels, so the order must match sideLeft through bottomRight.
const char16_t* const panelNames[] = {u"/tanks/panel_l.png", u"/tanks/panel_r.png", u"/tanks/panel_bot_l.png",
                                      u"/tanks/panel_bot_m.png", u"/tanks/panel_bot_r.png"};
constexpr int32_t menuShade = -160;
// The same table number is used for every load, insert and save, so all scores share one stored
// table.
constexpr int32_t highScoreTable = 1;
// The value of a kill of each kind on the results screen.
constexpr int32_t killValues[] = {10, 20, 30, 40};
// The screen the results page is laid out for.
constexpr int32_t smallScreenHeight = 220;

}  // namespace

GameMain::GameMain() { current = this; }

// Resets only the statics; unlike stop it leaves splash, tanks, sounds and images alone.
void GameMain::releaseStatics() {
    current = nullptr;
    itemMenu = scoreMenu = helpMenu = nullptr;
    screenState = mainMenu;
}

// ---- Loading ----

void GameMain::start() {
    current = this;
    // The splash image is kept because makeMenus blends it into each menu, so it must be loaded
    // before makeMenus runs.
    splashImage = GameLib::showSplash(u"/tanks/splash.jpg", 20);
    GameLib::loadImageSet(u"/tanks/all");
    GameLib::advanceLoadingBar();
    Sound::loadSounds(soundNames);
    GameLib::advanceLoadingBar();
    StringManager::loadProperties(u"/res");
    loadOptions();
    TankTunables::load();
    GameLib::advanceLoadingBar();
    makeMenus();
    GameLib::advanceLoadingBar();
    loadPanels();
    GameLib::advanceLoadingBar();
    splash = new GameSplash();
    splash->init(this);
    // Needs itemMenu from makeMenus and openLevel from loadOptions, so it must stay after both.
    createMenu(mainMenu);
    tanks = new GameTanks();
    tanks->init(this);
    Sound::play(menuTune, 1);
}

void GameMain::loadOptions() {
    SoundOptions(GameTables::tanksId).load();
    // The range bounds the stored highest stage, and with it the length of the stage list built
    // from openLevel.
    openLevel = Options::load(GameTables::tanksId + u"openlevel", 1, {lowestStage, highestStage});
}

void GameMain::makeMenus() {
    itemMenu = new GameMenu();
    itemMenu->blendImage(splashImage, menuShade);
    scoreMenu = new GameMenu();
    scoreMenu->mode = GameMenu::scorePage;
    scoreMenu->loadHighScores(highScoreTable, GameTables::tanksId);
    scoreMenu->blendImage(splashImage, menuShade);
    helpMenu = new GameMenu();
    helpMenu->mode = GameMenu::helpPage;
    layoutHelp();
    helpMenu->blendImage(splashImage, menuShade);
}

// The help text with its picture, laid out again each time the page opens: leaving the page
// drops the layout.
void GameMain::layoutHelp() {
    DStringArrayPtr picture = new DStringArray(1);
    picture[0] = DStringPtr(u"help");
    helpMenu->layoutText(u"/tanks/help.txt", Animation::AnimationFromNames(picture));
}

void GameMain::loadPanels() {
    panelImages = new DImageArray(panelCount);
    // Code that reads these entries later tests each one for null before use.
    for (int32_t i = 0; i < panelCount; ++i) panelImages[i] = DImage::createImage(DStringPtr(panelNames[i]));
}

void GameMain::stop() {
    if (splash) splash->release();
    if (tanks) tanks->release();
    splash = nullptr;
    tanks = nullptr;
    // The loop walks copies of the three static pointers, so the statics are cleared afterwards.
    for (const GameMenuPtr& menu : {itemMenu, scoreMenu, helpMenu})
        if (menu) menu->detach();
    itemMenu = scoreMenu = helpMenu = nullptr;
    current = nullptr;
    Sound::stopAll();
    Sound::release();
    panelImages = nullptr;
    splashImage = nullptr;
}

// ---- Menus ----

void GameMain::createMenu(int32_t state) {
    // Each call starts the item menu at its first entry, scrolled to the top.
    screenState = state;
    itemMenu->selected = 0;
    itemMenu->firstVisible = 0;
    // Other states leave the item menu's entries as they were.
    if (state == stageList) {
        itemMenu->setItems(MenuItems::levelChoice(openLevel));
    } else if (state == mainMenu || state == pauseMenu) {
        // The list is made once; later only its first and last items change.
        if (menuItems) {
            MenuItems::setEnds(menuItems, state == pauseMenu);
        } else {
            menuItems = new DStringArray(itemCount);
            MenuItems::setStandard(menuItems, state == pauseMenu);
        }
        itemMenu->setItems(menuItems);
    }
    // A close left over from the previous state would otherwise end the new one on its first
    // update.
    itemMenu->closeRequested = false;
}

// Called on each state change so that a key still set in one state does not act in the next.
void GameMain::clearKeys() {
    KeyState::up = KeyState::down = KeyState::left = KeyState::right = KeyState::fire = false;
    KeyState::key0 = KeyState::key1 = KeyState::key3 = KeyState::key7 = KeyState::key9 = false;
    KeyState::star = KeyState::pound = KeyState::leftSoft = KeyState::rightSoft = false;
    KeyState::pauseKey = false;
    KeyState::pointerDown = KeyState::doubleTap = false;
}

void GameMain::saveOpenLevel() {
    // Capping keeps the saved value within the range that loadOptions accepts on the next start.
    openLevel = std::min(openLevel, int32_t(highestStage));
    GameMenu::saveOption(GameTables::tanksId + u"openlevel", openLevel);
}

// ---- States ----

void GameMain::update() {
    switch (screenState) {
        case mainMenu:
        case pauseMenu: updateItemMenu(); break;
        case highScores: updatePage(scoreMenu); break;
        case help: updatePage(helpMenu); break;
        case stageList: updateStageList(); break;
        case intro:
            // The intro lasts a little over introMillis (1500 ms) after beginLevel stamps
            // introTick, and then the battle starts with cleared keys.
            if (millisSince(introTick) > introMillis) {
                screenState = battle;
                clearKeys();
            }
            break;
        case battle: updateBattle(); break;
        case results: updateResults(); break;
        default: break;
    }
}

void GameMain::updateItemMenu() {
    itemMenu->handleKeys();
    if (itemMenu->selectionMade) {
        // The flag is cleared before acting, so one selection triggers one action.
        itemMenu->selectionMade = false;
        chooseItem(itemMenu->selected);
    }
    if (itemMenu->closeRequested) {
        // Returning skips the name-entry check for this frame, because the menu has been left.
        leaveItemMenu();
        return;
    }
    // Finishes the name entry that updateResults began with enterName, once GameMenu reports a
    // name.
    if (itemMenu->mode == GameMenu::namePage && GameMenu::nameEntered) storeEnteredName();
}

void GameMain::chooseItem(int32_t item) {
    switch (item) {
        case startItem:
            clearKeys();
            // In the pause menu the start entry resumes the paused battle and its sounds instead
            // of starting a new game.
            if (screenState == pauseMenu) {
                tanks->paused = false;
                screenState = battle;
                Sound::resumeAll();
            } else {
                startChosen();
            }
            break;
        case scoresItem:
            screenState = highScores;
            scoreMenu->closeRequested = false;
            break;
        case helpItem:
            screenState = help;
            helpMenu->closeRequested = false;
            helpMenu->firstVisible = 0;
            // Laid out again because updatePage clears HelpLayout when the help page is left.
            layoutHelp();
            break;
        case soundItem: changeLevel(SoundOptions::effects); break;
        case musicItem: changeLevel(SoundOptions::music); break;
        default: break;
    }
}

void GameMain::startChosen() {
    tanks->newGame();
    // With only stage 1 open there is nothing to choose, so the stage list is skipped.
    if (openLevel == 1) {
        tanks->levelCounter = 1;
        startLevel();
    } else {
        createMenu(stageList);
    }
}

void GameMain::changeLevel(SoundOptions::Kind kind) {
    const int32_t item = kind == SoundOptions::music ? musicItem : soundItem;
    // The step's result replaces the entry's text, so menuItems must already exist; createMenu
    // builds it for the main or pause menu.
    menuItems[item] = SoundOptions(GameTables::tanksId).step(kind);
}

void GameMain::leaveItemMenu() {
    Sound::stopAll();
    clearKeys();
    // Closing goes back to the shell unless a loaded game is paused. In that case the pause is
    // dropped and the main menu is shown.
    if (!tanks->loaded || !tanks->paused) {
        GameLib::returnToShell();
        return;
    }
    tanks->paused = false;
    createMenu(mainMenu);
}

void GameMain::storeEnteredName() {
    GameMenu::nameEntered = false;
    // The table is reloaded so that the insert works on the stored scores and not on a stale copy.
    scoreMenu->loadHighScores(highScoreTable, GameTables::tanksId);
    scoreMenu->insertHighScore(GameMenu::lastEnteredName, tanks->score);
    scoreMenu->saveHighScores(highScoreTable, GameTables::tanksId);
    screenState = highScores;
    scoreMenu->closeRequested = false;
    itemMenu->mode = GameMenu::listPage;
    clearKeys();
}

void GameMain::updatePage(const GameMenuPtr& menu) {
    menu->handleKeys();
    if (!menu->closeRequested) return;
    menu->closeRequested = false;
    // Only the help page owns a layout to drop; it is rebuilt by layoutHelp when the page is next
    // opened.
    if (menu.get() == helpMenu.get()) HelpLayout::clear();
    // A page opened from the pause menu returns to it while the battle stays paused.
    createMenu(tanks->paused ? pauseMenu : mainMenu);
}

// Its last entry goes back to the main menu only: it is chosen and left at once.
void GameMain::updateStageList() {
    itemMenu->handleKeys();
    const int32_t exitEntry = openLevel;
    if (itemMenu->selectionMade && itemMenu->selected < exitEntry) {
        itemMenu->selectionMade = false;
        // Entries count down from openLevel. With openLevel 3, selection 0 starts level 3,
        // selection 2 starts level 1, and selection 3 or beyond returns to the main menu.
        tanks->levelCounter = openLevel - itemMenu->selected;
        startLevel();
    } else if (itemMenu->selectionMade || itemMenu->closeRequested) {
        itemMenu->selectionMade = false;
        createMenu(mainMenu);
    }
}

void GameMain::startLevel() {
    // On failure beginLevel has already stopped the sounds and shown the main menu, so no music
    // starts.
    if (!beginLevel()) return;
    Sound::stopAll();
    Sound::play(gameLoop, -1);
    Sound::play(stageTune, 1);
}

bool GameMain::beginLevel() {
    tanks->loadLevel();
    if (!tanks->levelLoaded) {
        Sound::stopAll();
        createMenu(mainMenu);
        return false;
    }
    screenState = intro;
    // GetTickCount gives milliseconds, which update compares with introMillis.
    introTick = GetTickCount();
    clearKeys();
    return true;
}

void GameMain::updateBattle() {
    if (!tanks->updateTanks()) {
        screenState = results;
        // Kill points are added once, when the battle ends, because the state leaves battle at
        // once.
        tanks->score += tanks->killPoints();
        clearKeys();
        return;
    }
    if (!pauseRequested()) return;
    clearKeys();
    tanks->paused = true;
    createMenu(pauseMenu);
    // Sounds are paused here and resumed when the pause menu's start entry is chosen.
    Sound::pauseAll();
}

// A soft key, the system's pause, or the stylus on the pause sign of the bottom-left panel.
bool GameMain::pauseRequested() const {
    if (KeyState::leftSoft || KeyState::rightSoft || KeyState::pauseKey) return true;
    const DImagePtr& piece = panelImages[bottomLeft];
    if (!KeyState::pointerDown || !piece) return false;
    const int32_t height = ScreenCanvas::screenHeight;
    // For a 40×20 bottom-left piece on a screen 220 high, a touch hits when x is 0 to 30 and y is
    // 200 to 219.
    return KeyState::pointerX >= 0 && KeyState::pointerX <= piece->getWidth() * 3 / 4 &&
           KeyState::pointerY >= height - piece->getHeight() && KeyState::pointerY < height;
}

void GameMain::updateResults() {
    if (KeyState::fire || KeyState::key0 || KeyState::pointerDown) {
        if (tanks->player->armour > 0) {
            tanks->nextLevel();
            // Goes straight to the next intro without restarting the music, unlike startLevel.
            beginLevel();
        } else {
            Sound::stopAll();
            scoreMenu->loadHighScores(highScoreTable, GameTables::tanksId);
            // When the score ranks, the item menu is switched to name entry, and createMenu then
            // shows it in the main menu state.
            if (scoreMenu->isHighScore(tanks->score)) itemMenu->enterName();
            createMenu(mainMenu);
        }
    }
    // Keys are cleared on every results frame, so only a press that arrives after this frame
    // continues.
    clearKeys();
}

// ---- Painting ----

void GameMain::paint() {
    switch (screenState) {
        case mainMenu:
        case stageList:
        case pauseMenu: itemMenu->paint(); break;
        case highScores: scoreMenu->paint(); break;
        case help: helpMenu->paint(); break;
        case battle: tanks->paint(); break;
        case intro: paintIntro(); break;
        case results: paintResults(); break;
        default: break;
    }
}

// Draws the side panels only when they loaded; it is not called from this file's paint paths.
void GameMain::paintSidePanels() {
    DGraphics& g = *ScreenCanvas::screenGraphics;
    if (panelImages[sideLeft]) g.drawImage(panelImages[sideLeft], 0, 0, DGraphics::TOP | DGraphics::LEFT);
    if (panelImages[sideRight])
        g.drawImage(panelImages[sideRight], ScreenCanvas::screenWidth, 0, DGraphics::TOP | DGraphics::RIGHT);
}

void GameMain::paintIntro() {
    const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
    DGraphics& g = *ScreenCanvas::screenGraphics;
    g.setColor(0x000000);
    g.fillRect(0, 0, width, height);
    const ImageFontPtr hud = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int32_t line = hud->getHeight();
    const int32_t top = height / 2 - 2 * line - 3;
    hud->drawString(StringManager::getText(u"level") + u" " + tanks->levelCounter, width / 2, top,
                    DGraphics::HCENTER | DGraphics::TOP);
    hud->drawString(StringManager::getText(u"score") + u" " + tanks->score, width / 2, top + line + 3,
                    DGraphics::HCENTER | DGraphics::TOP);
}

DStringPtr GameMain::clockText(int64_t millis) {
    // A negative clock shows as zero; 75000 ms gives "1:15" and 5000 ms gives "0:05".
    const int32_t seconds = int32_t(std::max<int64_t>(0, millis) / 1000);
    return DStringPtr(u"") + seconds / 60 + u":" + (seconds % 60 < 10 ? u"0" : u"") + seconds % 60;
}

void GameMain::paintResults() {
    const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
    DGraphics& g = *ScreenCanvas::screenGraphics;
    g.setColor(0x000000);
    g.fillRect(0, 0, width, height);
    const ImageFontPtr hud = ScreenCanvas::font(ScreenCanvas::hudFont1);
    hud->drawString(StringManager::getText(u"score") + u" " + tanks->score, width / 2, 4,
                    DGraphics::HCENTER | DGraphics::TOP);
    // At least 1, so a zero-height icon still gives rows a positive height.
    const int32_t iconHeight = std::max(1, splash->icons[0]->height);
    // One and a half icon heights apart on the small screen; a taller screen spreads the rows
    // in proportion, so that they take the same share of the page.
    const int32_t rowStep = iconHeight * 3 * std::max(height, smallScreenHeight) / (2 * smallScreenHeight);
    // Starts below the score line, which sits 4 pixels from the top, with half an icon and 4 more
    // pixels of room.
    int32_t y = 4 + hud->getHeight() + iconHeight / 2 + 4;
    // Four rows, one for each killValues entry, and each row reads the icons kind and kind + 4.
    for (int32_t kind = 0; kind < 4; ++kind, y += rowStep) paintResultRow(kind, y);
    hud->drawString(StringManager::getText(u"time") + u" " + clockText(tanks->battleClock), width / 2, height - 4,
                    DGraphics::HCENTER | DGraphics::BOTTOM);
}

// Two icons, then "count x value = points", the numbers right-aligned in columns.
void GameMain::paintResultRow(int32_t kind, int32_t y) {
    const ImageFontPtr hud = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const ImageFontPtr digits = ScreenCanvas::font(ScreenCanvas::numberFont0);
    const GameImagePtr& icon = splash->icons[kind];
    // The second icon of a row is at kind + 4, so splash->icons must hold at least eight entries.
    const GameImagePtr& marked = splash->icons[kind + 4];
    const int32_t column = digits->stringWidth(u"999") + 2;
    // The signs keep a blank's room on each side, clear of numbers as wide as the columns.
    const int32_t times = hud->stringWidth(u" x "), equals = hud->stringWidth(u" = ");
    // The 4 covers the 2-pixel gap between the icons and the 2 after them, matching the advance
    // below, so the row is centred on the screen.
    const int32_t rowWidth = icon->width + marked->width + 3 * column + times + equals + 4;
    int32_t x = (ScreenCanvas::screenWidth - rowWidth) / 2;
    const int32_t middle = y + icon->height / 2;
    icon->drawAt(x, y);
    marked->drawAt(x + icon->width + 2, y);
    x += icon->width + marked->width + 4;
    const int32_t count = tanks->kills(kind), value = killValues[kind];
    const int anchor = DGraphics::RIGHT | DGraphics::VCENTER;
    // Each number is right-aligned at the end of its column, so the digits line up from row to
    // row.
    digits->drawString(DStringPtr(u"") + count, x + column, middle, anchor);
    x += column;
    hud->drawString(u"x", x + times / 2, middle, DGraphics::HCENTER | DGraphics::VCENTER);
    x += times;
    digits->drawString(DStringPtr(u"") + value, x + column, middle, anchor);
    x += column;
    hud->drawString(u"=", x + equals / 2, middle, DGraphics::HCENTER | DGraphics::VCENTER);
    x += equals;
    // For example, 3 kills of kind 1 show as 3 x 20 = 60.
    digits->drawString(DStringPtr(u"") + value * count, x + column, middle, anchor);
}
