/*
 * Runs the tunnel game as a state machine of menus, a level intro, play and game over, kept in
 * static members. start loads sounds, pictures and texts, sizes the field from the earth tile,
 * builds the level, player and firebolt, and sets up a new game. update then dispatches each frame
 * by state, and paint draws the same state. During play, tick advances the monsters, the Level
 * rules and the firebolt, scrolls the field, queues the cells around the player for repainting,
 * and turns keys or stylus into a move or a shot. stop drops every picture, object and the game
 * pointer.
 */
#include "tunnex.h"
#include <algorithm>
#include <cstdlib>
#include "animation.h"
#include "damagelog.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dgraphics.h"
#include "firebolt.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "helplayout.h"
#include "imageatlas.h"
#include "imagefont.h"
#include "keystate.h"
#include "menuitems.h"
#include "options.h"
#include "screencanvas.h"
#include "sound.h"
#include "soundoptions.h"
#include "stringmanager.h"
#include "ticks.h"
#include "tnxbag.h"
#include "tnxlevel.h"
#include "tnxmonster.h"
#include "tnxplayer.h"

using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DObjectArray;
using dfc::lang::DString;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

// Set by the constructor and cleared by releaseStatics; updateMenu tests it for null to notice
// that the game has gone back to the shell.
TunnexPtr Tunnex::theGame;
// setState copies state into previousState, which updateHelp returns to when the help page closes.
int32_t Tunnex::state = Tunnex::mainMenu;
int32_t Tunnex::previousState = Tunnex::mainMenu;
int32_t Tunnex::level = 1;
// Highest level the player may pick: loaded in start, raised only by openUpTo and capped at
// lastLevel.
int32_t Tunnex::maxOpenLevel = 1;
bool Tunnex::paused = false;
// Ticks to skip before play and field painting begin; newGame sets it to 1, so the first play
// frame does nothing.
int32_t Tunnex::startDelay = 0;
// Counts frames in update; every third frame is skipped.
int32_t Tunnex::frameCounter = 0;
// When set, paintField repaints the whole field instead of only the queued cells; set when a level
// opens, play resumes or the field scrolls.
bool Tunnex::fullRepaint = false;
DWORD Tunnex::stateTime = 0;
// Replaced by measureField; step stays a fifth of cellSize.
int32_t Tunnex::cellSize = 15;
int32_t Tunnex::step = 3;
// fieldX and fieldY are the field's current screen offset; homeX and homeY are the offset it rests
// at and scrolls back to.
int32_t Tunnex::fieldX = 0, Tunnex::fieldY = 0, Tunnex::homeX = 0, Tunnex::homeY = 0;
int32_t Tunnex::marginX = 0, Tunnex::marginY = 0;
// The offset seen by the previous scroll, compared with the current one to detect a shift.
int32_t Tunnex::lastFieldX = 0, Tunnex::lastFieldY = 0;
DImagePtr Tunnex::splash;
DImagePtr Tunnex::panelTop, Tunnex::panelBottomLeft, Tunnex::panelBottomCentre, Tunnex::panelBottomRight;
DImagePtr Tunnex::panelLeft, Tunnex::panelRight, Tunnex::pauseIcon;
GameImagePtr Tunnex::lifeIcon;
GameMenuPtr Tunnex::menu;
DStringArrayPtr Tunnex::menuItems;
LevelPtr Tunnex::field;
PlayerPtr Tunnex::player;
FireboltPtr Tunnex::firebolt;
MonsterArrayPtr Tunnex::monsters;
BagArrayPtr Tunnex::bags;
GameImagePtr Tunnex::sackImage, Tunnex::fallingSackImage, Tunnex::goldImage;
AnimationPtr Tunnex::wobbleAnimation, Tunnex::breakAnimation;

namespace {

// Handed as one list to Sound::loadSounds during start.
const char16_t* const soundNames[] = {
    u"/tnx/sound/eat crystall", u"/tnx/sound/eat monster2", u"/tnx/sound/drop bag",
    u"/tnx/sound/break bag",    u"/tnx/sound/hero dead",    u"/tnx/sound/Born",
    u"/tnx/sound/shoot",        u"/tnx/sound/menu",         u"/tnx/sound/game"};

constexpr int32_t menuColour = 0xF6B708;
// The shade at which the splash is blended into the menu in start.
constexpr int32_t menuShade = -160;
// The colour the whole screen is filled with on entering play.
constexpr int32_t fieldBackdrop = 0x777777;

// Dereferences the shared screen graphics, so it is only usable once ScreenCanvas has set them.
DGraphics& screen() { return *ScreenCanvas::screenGraphics; }

// A picture of the game's own; null, with a diagnostic, when it cannot be read.
DImagePtr loadPicture(const char16_t* name) {
    try {
        return DImage::createImage(DStringPtr(name));
    } catch (DExceptionPtr& e) {
        // The diagnostic names the path and the reason from DFailureReason; loading goes on and
        // callers cope with the null.
        DamageLog::name(u"Tunnex: no picture " + DStringPtr(name) + u": " + DFailureReason::of(e));
        return nullptr;
    }
}

// 0 for a missing picture, so layout built from these sizes collapses that panel instead of
// failing.
int widthOf(const DImagePtr& image) { return image ? image->getWidth() : 0; }
int heightOf(const DImagePtr& image) { return image ? image->getHeight() : 0; }

// A missing picture is skipped rather than drawn.
void drawPanel(const DImagePtr& image, int x, int y, int anchor) {
    if (image) screen().drawImage(image, x, y, anchor);
}

}  // namespace

// Registers this object as the one game the statics refer to.
Tunnex::Tunnex() { theGame = this; }

// ---- Loading ----

void Tunnex::start() {
    splash = GameLib::showSplash(u"/tnx/splash.jpg", 20);
    // Stored option with default 1, kept within 1..lastLevel.
    maxOpenLevel = Options::load(GameTables::tunnexId + u"openlevel", 1, {1, lastLevel});
    GameLib::advanceLoadingBar();
    Sound::loadSounds(soundNames);
    SoundOptions(GameTables::tunnexId).load();
    GameLib::advanceLoadingBar();
    GameLib::loadImageSet(u"/tnx/all");
    StringManager::loadProperties(u"/res");
    GameLib::advanceLoadingBar();
    // measureField must run before loadPanels, which reads homeX to decide whether side panels are
    // needed.
    measureField();
    makeObjects();
    loadPanels();
    GameLib::advanceLoadingBar();
    newGame();
    GameLib::advanceLoadingBar();
    paused = false;
    // Only when the splash loaded is it blended into the menu.
    if (splash) menu->blendImage(splash, menuShade);
    GameLib::present();
    Sound::play(menuTune, 1);
}

void Tunnex::measureField() {
    // The earth tile's width sets the cell size when it is at least 5.
    const int width = GameImage::load(u"earth_1.png")->width;
    // Without the art the cells are as the screen's art has them, the smallest multiple of 5 whose
    // row fills the screen: a narrower field asks for side panels that neither screen's data has.
    const int filling = (ScreenCanvas::screenWidth + columns - 1) / columns;
    // Example: a 176-wide screen gives filling (176 + 14) / 15 = 12, rounded up to 15; a 240-wide
    // one gives 16, rounded up to 20.
    cellSize = width >= 5 ? width : (filling + 4) / 5 * 5;
    // For a 15-pixel cell, step is 3; touchesActor shrinks boxes by this amount.
    step = cellSize / 5;
    // Centres the field vertically; the offset is negative when the field is taller than the
    // screen.
    homeY = (ScreenCanvas::screenHeight - rows * cellSize) / 2;
    marginX = marginY = 2 * cellSize;
    homeX = 0;
    // Centres the field only when it is narrower than the screen; otherwise it starts at 0 and
    // scroll moves it.
    if (columns * cellSize < ScreenCanvas::screenWidth) homeX = (ScreenCanvas::screenWidth - columns * cellSize) / 2;
    fieldX = lastFieldX = homeX;
    fieldY = lastFieldY = homeY;
}

void Tunnex::makeObjects() {
    lifeIcon = GameImage::load(u"lifeIcon.png");
    // The Level object is kept, while the field itself lives in Level's statics.
    field = new Level();
    firebolt = new Firebolt();
    player = new Player();
    // buildMenu also sets the state to the main menu.
    buildMenu();
}

void Tunnex::loadPanels() {
    panelTop = loadPicture(u"/tnx/panel-top.png");
    panelBottomLeft = loadPicture(u"/tnx/panel-bottom-l.png");
    panelBottomCentre = loadPicture(u"/tnx/panel-bottom-c.png");
    panelBottomRight = loadPicture(u"/tnx/panel-bottom-r.png");
    // Side panels exist only where the field is narrower than the screen.
    if (homeX > 0) {
        panelLeft = loadPicture(u"/tnx/panel-l.png");
        panelRight = loadPicture(u"/tnx/panel-r.png");
    }
    pauseIcon = loadPicture(u"/tnx/pause.png");
}

void Tunnex::buildMenu() {
    menu = new GameMenu();
    menu->backgroundColor = menuColour;
    // Sized to itemCount; setItems fills in the standard entries for the main or pause menu.
    menuItems = new DStringArray(itemCount);
    setItems(false);
    state = mainMenu;
}

void Tunnex::setItems(bool pausing) {
    MenuItems::setStandard(menuItems, pausing);
    menu->setItems(menuItems);
}

void Tunnex::newGame() {
    // Every new game gets fresh bag and monster arrays.
    monsters = new MonsterArray(monsterCount);
    bags = new BagArray(bagCount);
    Level::init();
    player->init();
    firebolt->reset();
    loadBagPictures();
    // The bag pictures are loaded just before the bags are created.
    for (int i = 0; i < bagCount; ++i) bags[i] = new Bag();
    // Monsters are numbered from 1, so no monster's number can equal Level::playerId.
    for (int i = 0; i < monsterCount; ++i) monsters[i] = new Monster(i + 1);
    // Makes tick and paintField skip one frame before the game starts.
    startDelay = 1;
}

void Tunnex::loadBagPictures() {
    // Frame names by index: 0 the still sack, 1 and 2 the wobble, 3 the falling sack, 4 to 6 the
    // break-up, with 6 also the gold.
    const DStringArrayPtr& names = GameTables::tunnexSackFrames;
    sackImage = GameImage::load(names[0]);
    fallingSackImage = GameImage::load(names[3]);
    goldImage = GameImage::load(names[6]);
    DStringArrayPtr wobble = new DStringArray(4);
    // i / 2 shows each wobble picture twice: frames 1, 1, 2, 2.
    for (int i = 0; i < 4; ++i) wobble[i] = DStringPtr(names[1 + i / 2]);
    wobbleAnimation = Animation::AnimationFromNames(wobble);
    wobbleAnimation->delay = 1;
    DStringArrayPtr breakUp = new DStringArray(3);
    for (int i = 0; i < 3; ++i) breakUp[i] = DStringPtr(names[4 + i]);
    breakAnimation = Animation::AnimationFromNames(breakUp);
    breakAnimation->delay = 1;
}

// ---- Rules shared by the field, the player, the monsters and the bags ----

int Tunnex::speed() { return std::min(level / 7 + 1, 10); }

// Rectangles overlap with inclusive edges, so boxes that only share an edge count: x1 = 0, w1 = 15
// and x2 = 15 touch.
bool Tunnex::touches(int x1, int y1, int x2, int y2, int w1, int h1, int w2, int h2) {
    if (y1 + h1 < y2 || y1 > y2 + h2 || x1 + w1 < x2) return false;
    return x1 <= x2 + w2;
}

bool Tunnex::touchesActor(int x, int y, int otherX, int otherY) {
    // The other actor's box is moved in by 1 and shrunk to cellSize - step, for example 12 wide
    // for 15-pixel cells, so a graze at the corners does not count.
    const int inner = cellSize - step;
    return touches(x, y, otherX + 1, otherY + 1, cellSize, cellSize, inner, inner);
}

// The magnitude of -2^31 is 2^31; the product needs 64 bits.
int Tunnex::random(int k) {
    const int32_t draw = GameLib::sharedRandom->nextInt();
    const int64_t magnitude = std::llabs(int64_t(draw));
    // Scales |draw| to 0..k; for k = 10 a draw of 1073741823 gives 4.
    return int(magnitude * k / 2147483647LL);
}

void Tunnex::openUpTo(int reached) {
    // Only ever raises the limit, and saves the option only when it changes.
    if (reached <= maxOpenLevel) return;
    maxOpenLevel = std::min(reached, int(lastLevel));
    GameMenu::saveOption(GameTables::tunnexId + u"openlevel", maxOpenLevel);
}

bool Tunnex::isHighScore(int score) {
    // The table is reloaded first so the score is compared with the stored entries.
    menu->loadHighScores(GameTables::tunnexId, 1);
    return menu->isHighScore(score);
}

void Tunnex::abandon(const DStringPtr& why) {
    // Names the reason, silences every sound and returns to the main menu with no game paused.
    DamageLog::name(why);
    Sound::stopAll();
    paused = false;
    setState(mainMenu);
}

// ---- A new game and the states ----

bool Tunnex::openLevel() {
    // Eight levels share one file: levels 1 to 8 read /tnx/data/1.txt, and level 9 reads 2.txt.
    const DStringPtr name = DStringPtr(u"/tnx/data/") + ((level - 1) / Level::levelsPerFile + 1) + u".txt";
    // On failure the state is left as it was; readLevel has already named the fault.
    if (!Level::readLevel(name)) return false;
    // A level is unlocked only once its file has been read.
    openUpTo(level);
    // The earth style cycles 1 to 4: level 5 uses style 1 again.
    Level::earthStyle = (level - 1) % 4 + 1;
    Level::start(level);
    player->newGame();
    fullRepaint = true;
    Level::setMonsterLimit();
    paused = false;
    return true;
}

void Tunnex::setState(int n) {
    // Each change resets the menu cursor and list mode before the new state sets up its own page.
    previousState = state;
    state = n;
    menu->selected = 0;
    menu->firstVisible = 0;
    menu->mode = GameMenu::listPage;
    switch (n) {
        case play:
            screen().setColor(fieldBackdrop);
            screen().fillRect(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
            Sound::stop(menuTune);
            // Coming back from the pause menu resumes the paused sounds instead of restarting the
            // game tune.
            if (previousState == pauseMenu) {
                Sound::resumeAll();
            } else {
                Sound::play(gameTune, -1);
            }
            break;
        case mainMenu: setItems(false); break;
        case pauseMenu: setItems(true); break;
        case levelSelect: menu->setItems(MenuItems::levelChoice(maxOpenLevel)); break;
        case highScores:
            menu->loadHighScores(GameTables::tunnexId, 1);
            menu->mode = GameMenu::scorePage;
            break;
        case helpPage:
            menu->layoutText(u"/tnx/help.txt", nullptr);
            menu->mode = GameMenu::helpPage;
            break;
        case levelIntro:
        // Both states time their statePause wait from here.
        case gameOver: stateTime = GetTickCount(); break;
        default: break;
    }
    // All keys are cleared so the press that changed state does not act again in the new one.
    KeyState::leftSoft = KeyState::fire = false;
    KeyState::up = KeyState::down = KeyState::left = KeyState::right = false;
    KeyState::key0 = KeyState::key1 = KeyState::key3 = KeyState::key7 = KeyState::key9 = false;
}

void Tunnex::update() {
    // A frame in three goes without an update: what it was shown waits for the next.
    if (++frameCounter >= 3) {
        frameCounter = 0;
        KeyState::leaveUnread();
        return;
    }
    switch (state) {
        case play: tick(); break;
        case mainMenu:
        case pauseMenu: updateMenu(); break;
        case levelSelect: updateLevelSelect(); break;
        case highScores: updateHighScores(); break;
        case gameOver: updateGameOver(); break;
        case helpPage: updateHelp(); break;
        case levelIntro: updateIntro(); break;
        default: break;
    }
}

void Tunnex::updateMenu() {
    menu->handleKeys();
    if (menu->selectionMade) {
        // The flag is cleared before acting so one selection is handled once.
        menu->selectionMade = false;
        chooseItem(menu->selected);
        if (!theGame) return;  // back in the shell
        // Clears fire so the pick does not also shoot on the first play tick.
        KeyState::fire = false;
    }
    // Once a name has been typed on the name page, it is stored in the high-score table.
    if (menu->mode == GameMenu::namePage && GameMenu::nameEntered) storeEnteredName();
}

void Tunnex::chooseItem(int item) {
    // Start resumes a paused game, goes straight to level 1 when only that level is open, and
    // otherwise offers the level choice.
    const bool inPause = state == pauseMenu;
    switch (item) {
        case startItem:
            if (inPause) {
                paused = false;
                setState(play);
                fullRepaint = true;
            } else if (maxOpenLevel < 2) {
                level = 1;
                // The intro is shown only if the level file was read.
                if (openLevel()) setState(levelIntro);
            } else {
                setState(levelSelect);
            }
            break;
        case scoresItem: setState(highScores); break;
        case helpItem:
            setState(helpPage);
            menu->closeRequested = false;
            break;
        case soundItem: changeSoundLevel(SoundOptions::effects); break;
        case musicItem: changeSoundLevel(SoundOptions::music); break;
        case exitItem:
            Sound::stopAll();
            KeyState::fire = false;
            if (!inPause) {
                // Returns at once after handing back to the shell, touching no menu state.
                GameLib::returnToShell();
                return;
            }
            // Exit from the pause menu only ends the game and shows the main menu.
            paused = false;
            setState(mainMenu);
            break;
        default: break;
    }
}

void Tunnex::changeSoundLevel(SoundOptions::Kind kind) {
    const int item = kind == SoundOptions::music ? musicItem : soundItem;
    // The menu label is replaced with the text SoundOptions::step returns for the new level.
    menuItems[item] = SoundOptions(GameTables::tunnexId).step(kind);
    menu->setItems(menuItems);
}

void Tunnex::storeEnteredName() {
    // Cleared first so the name is stored only once; the table is reloaded, merged with the new
    // score and saved before it is shown.
    GameMenu::nameEntered = false;
    menu->loadHighScores(GameTables::tunnexId, 1);
    menu->insertHighScore(GameMenu::lastEnteredName, player->score);
    menu->saveHighScores(GameTables::tunnexId, 1);
    menu->mode = GameMenu::listPage;
    menu->closeRequested = false;
    KeyState::fire = false;
    setState(highScores);
}

void Tunnex::updateLevelSelect() {
    menu->handleKeys();
    if (!menu->selectionMade) return;
    menu->selectionMade = false;
    const int chosen = menu->selected;
    // Item 0 maps to maxOpenLevel, counting down: with 5 open, item 4 is level 1 and item 5 or
    // beyond returns to the main menu.
    if (chosen >= maxOpenLevel) {
        setState(mainMenu);
        return;
    }
    level = maxOpenLevel - chosen;
    if (openLevel()) setState(levelIntro);
}

// The table closes as every menu's table does: select, either soft key or a tap.
void Tunnex::updateHighScores() {
    // Cleared before handling keys so only a request made this frame closes the table.
    menu->closeRequested = false;
    menu->handleKeys();
    if (!menu->closeRequested) return;
    KeyState::pointerDown = false;
    // A table opened from the pause menu returns there.
    setState(paused ? pauseMenu : mainMenu);
}

void Tunnex::updateGameOver() {
    // Game over stays on screen until statePause milliseconds have passed.
    if (millisSince(stateTime) <= statePause) return;
    Sound::stopAll();
    // Checked before the state changes; name entry then opens over the main menu.
    const bool entersTable = isHighScore(player->score);
    paused = false;
    setState(mainMenu);
    if (entersTable) menu->enterName();
}

void Tunnex::updateHelp() {
    menu->handleKeys();
    // Either the left soft key or the menu's own close request leaves the page.
    if (!KeyState::leftSoft && !menu->closeRequested) return;
    menu->closeRequested = false;
    // The laid-out help is dropped with the page.
    HelpLayout::clear();
    // Help can be opened from the main or the pause menu, and returns to whichever one opened it.
    setState(previousState);
}

void Tunnex::updateIntro() {
    // The intro is held for statePause milliseconds, then play begins with a full repaint.
    if (millisSince(stateTime) <= statePause) return;
    setState(play);
    fullRepaint = true;
}

// ---- The play tick ----

void Tunnex::tick() {
    if (startDelay > 0) {
        --startDelay;
        return;
    }
    if (KeyState::numberEntered) {
        enterCode();
        // Entering a level can take the game out of play, so the rest of the tick is skipped then.
        if (state != play) return;
    }
    // Monsters move before the field rules run.
    for (int i = 0; i < monsterCount; ++i) monsters[i]->update(0);
    Level::tick();
    // Level::tick can end play, so the firebolt and input are handled only while still playing.
    if (state != play) return;
    firebolt->update();
    scroll();
    markAroundPlayer();
    if (pauseRequested()) {
        Sound::pauseAll();
        // The soft keys are cleared so the same press does not also act in the pause menu.
        KeyState::leftSoft = KeyState::rightSoft = KeyState::pauseKey = false;
        paused = true;
        setState(pauseMenu);
        return;
    }
    fire();
    // Direction keys take priority; the stylus steers only when no direction key is held.
    if (steerByKeys()) return;
    steerByStylus();
}

// Only the levels that exist may be entered.
void Tunnex::enterCode() {
    KeyState::numberEntered = false;
    const int number = KeyState::enteredNumber;
    // Numbers outside 1..lastLevel are ignored; the flag is already cleared either way.
    if (number < 1 || number > lastLevel) return;
    level = number;
    openLevel();
}

void Tunnex::scroll() {
    const int width = ScreenCanvas::screenWidth;
    // Scrolling jumps rather than slides: moving right past the right margin shows the field's
    // right edge; left or up near the margin snaps back home. Example: 176 wide, 15-pixel cells,
    // fieldX becomes 176 - 225 = -49 once x exceeds 146.
    switch (player->direction) {
        case right:
            if (player->x > width - marginX) fieldX = width - columns * cellSize;
            break;
        case left:
            if (player->x + fieldX < marginX) fieldX = homeX;
            break;
        case up:
            if (player->y + fieldY < marginY) fieldY = homeY;
            break;
        default: break;
    }
    // Any shift of the field forces a full repaint.
    if (fieldX != lastFieldX || fieldY != lastFieldY) fullRepaint = true;
    lastFieldX = fieldX;
    lastFieldY = fieldY;
}

void Tunnex::markAroundPlayer() {
    const int c = player->column, r = player->row;
    // Queues the cells the player's sprite may cover and one beyond on the right and below;
    // markDirty ignores cells off the field, so c + 2 needs no check.
    Level::markDirty(c, r);
    Level::markDirty(c + 1, r);
    if (c < columns - 1 && r < rows - 1) Level::markDirty(c + 1, r + 1);
    Level::markDirty(c + 2, r);
    Level::markDirty(c, r + 2);
    Level::markDirty(c, r + 1);
}

bool Tunnex::pauseRequested() const {
    if (KeyState::leftSoft || KeyState::rightSoft || KeyState::pauseKey) return true;
    if (!KeyState::pointerDown) return false;
    // The hit box matches the pause icon drawn at x = 2 and centred on the bottom-left panel;
    // without the icon its size is 0 and no tap hits it.
    const int iconWidth = widthOf(pauseIcon), iconHeight = heightOf(pauseIcon);
    const int top = ScreenCanvas::screenHeight - heightOf(panelBottomLeft) / 2 - iconHeight / 2;
    const int x = KeyState::pointerX, y = KeyState::pointerY;
    return x > 1 && x <= iconWidth + 2 && y >= top && y < top + iconHeight;
}

void Tunnex::fire() {
    if (!KeyState::fire && !KeyState::doubleTap) return;
    // The shot starts from the player's cell corner, not its pixel position; both flags are
    // cleared even when the player is dead.
    if (!player->dead) firebolt->fire(player->column * cellSize, player->row * cellSize, player->direction);
    KeyState::fire = KeyState::doubleTap = false;
}

bool Tunnex::steerByKeys() {
    // When several keys are held, left wins, then right, up and down.
    int d = none;
    if (KeyState::left) {
        d = left;
    } else if (KeyState::right) {
        d = right;
    } else if (KeyState::up) {
        d = up;
    } else if (KeyState::down) {
        d = down;
    }
    if (d == none) return false;
    player->move(d);
    return true;
}

void Tunnex::steerByStylus() {
    if (!KeyState::pointerDown) return;
    // The pointer is turned into field coordinates so it compares with the player's position.
    const int fx = KeyState::pointerX - fieldX, fy = KeyState::pointerY - fieldY;
    const int x = player->x, y = player->y;
    const bool inRow = y < fy && fy < y + cellSize;
    const bool inColumn = x < fx && fx < x + cellSize;
    const int dx = fx - x, dy = fy - y;
    // A tap on the player does nothing; inside its row or column it moves along that line,
    // otherwise along the larger distance, ties going vertical. Example: dx = 40, dy = -40 moves
    // up; dx = 0 counts as left.
    if (inRow && inColumn) return;
    if (inRow) {
        player->move(dx < 1 ? left : right);
    } else if (inColumn) {
        player->move(dy < 1 ? up : down);
    } else if (std::abs(dx) <= std::abs(dy)) {
        player->move(dy < 1 ? up : down);
    } else {
        player->move(dx < 1 ? left : right);
    }
}

// ---- Drawing ----

void Tunnex::paint() {
    switch (state) {
        case play: paintField(); break;
        case gameOver: paintGameOver(); break;
        case levelIntro: paintIntro(); break;
        default: menu->paint(); break;
    }
}

void Tunnex::paintField() {
    // Nothing is drawn while the start delay lasts.
    if (startDelay != 0) return;
    // Tile drawing goes through ImageAtlas, which must target the screen.
    ImageAtlas::currentGraphics = ScreenCanvas::screenGraphics;
    if (fullRepaint) {
        fullRepaint = false;
        Level::paintAll();
    } else {
        Level::paintDirty();
    }
    // Actors are drawn over the repainted cells, then the firebolt, panels and HUD on top.
    for (int i = 0; i < monsterCount; ++i) monsters[i]->paint();
    player->paint();
    if (state != play) return;
    firebolt->paint();
    paintPanels();
    paintHud();
}

void Tunnex::paintPanels() {
    const int width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
    const int bottomLeft = DGraphics::BOTTOM | DGraphics::LEFT, topLeft = DGraphics::TOP | DGraphics::LEFT;
    drawPanel(panelTop, 0, 0, topLeft);
    drawPanel(panelBottomLeft, 0, height, bottomLeft);
    // Bottom panels are laid left to right by their widths, so a missing one closes up the row.
    drawPanel(panelBottomCentre, widthOf(panelBottomLeft), height, bottomLeft);
    drawPanel(panelBottomRight, widthOf(panelBottomLeft) + widthOf(panelBottomCentre), height, bottomLeft);
    drawPanel(panelLeft, 0, heightOf(panelTop), topLeft);
    // The right side panel is anchored to the screen's right edge.
    drawPanel(panelRight, width, heightOf(panelTop), DGraphics::TOP | DGraphics::RIGHT);
    drawPanel(pauseIcon, 2, height - heightOf(panelBottomLeft) / 2, DGraphics::LEFT | DGraphics::VCENTER);
}

void Tunnex::paintHud() {
    const int width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
    const ImageFontPtr numbers = ScreenCanvas::font(ScreenCanvas::numberFont0);
    const ImageFontPtr label = ScreenCanvas::font(ScreenCanvas::hudFont0);
    // The score is right-aligned and centred on the bottom centre panel.
    numbers->drawString(DString::valueOf(player->score), width - 2,
                        height - numbers->getHeight() / 2 - heightOf(panelBottomCentre) / 2,
                        DGraphics::TOP | DGraphics::RIGHT);
    const int iconX = widthOf(panelBottomLeft);
    const int iconY = height - heightOf(panelTop) / 2 - lifeIcon->height / 2;
    lifeIcon->drawAt(iconX, iconY);
    const int middle = iconY + lifeIcon->height / 2;
    const DStringPtr times = u"x";
    const int timesX = iconX + lifeIcon->width + 1;
    label->drawString(times, timesX, middle - label->getHeight() / 2, DGraphics::TOP | DGraphics::LEFT);
    // Lives below zero are shown as 0.
    numbers->drawString(DString::valueOf(std::max(player->lives, 0)), timesX + label->stringWidth(times) + 2,
                        middle - numbers->getHeight() / 2, DGraphics::TOP | DGraphics::LEFT);
}

void Tunnex::paintGameOver() {
    screen().setColor(0);
    screen().fillRect(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
    const ImageFontPtr banner = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int h = banner->getHeight(), x = ScreenCanvas::screenWidth / 2;
    // Two banner lines, h + 3 apart, start 2h + 3 above the screen middle.
    const int y0 = ScreenCanvas::screenHeight / 2 - 2 * h - 3, anchor = DGraphics::HCENTER | DGraphics::TOP;
    banner->drawString(u"Game over", x, y0, anchor);
    banner->drawString(StringManager::getText(u"score") + u" " + player->score, x, y0 + h + 3, anchor);
}

void Tunnex::paintIntro() {
    screen().setColor(0);
    screen().fillRect(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
    const ImageFontPtr banner = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int h = banner->getHeight(), x = ScreenCanvas::screenWidth / 2;
    const int y0 = ScreenCanvas::screenHeight / 2 - 2 * h - 3, y1 = y0 + h + 3;
    const int anchor = DGraphics::HCENTER | DGraphics::TOP;
    banner->drawString(StringManager::getText(u"level") + u" " + level, x, y0, anchor);
    banner->drawString(StringManager::getText(u"score") + u" " + player->score, x, y1, anchor);
    const AnimationPtr& walk = Player::walk[right];
    // Without walking frames, the life icons are left out.
    if (!walk || !walk->frames || walk->frames->length == 0) return;
    const GameImagePtr icon = walk->frames[0];
    const int lives = std::max(player->lives, 0), spacing = icon->width + 3;
    // Centres the row: three lives with 12-wide icons give spacing 15 and width 42.
    const int rowWidth = lives * spacing - 3;
    ImageAtlas::currentGraphics = ScreenCanvas::screenGraphics;
    for (int i = 0; i < lives; ++i) icon->drawAt((ScreenCanvas::screenWidth - rowWidth) / 2 + i * spacing, y1 + h + 3);
}

// ---- Leaving ----

void Tunnex::stop() {
    // Sound stops and the menu is detached before any object is released.
    Sound::stopAll();
    if (menu) menu->detach();
    HelpLayout::clear();
    releaseGame();
    releaseStatics();
}

void Tunnex::releaseGame() {
    if (player) player->release();
    if (firebolt) firebolt->release();
    Level::release();
    monsters = nullptr;
    bags = nullptr;
    sackImage = fallingSackImage = goldImage = nullptr;
    wobbleAnimation = breakAnimation = nullptr;
}

void Tunnex::releaseStatics() {
    // releaseStatics includes everything releaseGame drops, then clears the panels, menu, objects
    // and states.
    releaseGame();
    panelTop = panelBottomLeft = panelBottomCentre = panelBottomRight = nullptr;
    panelLeft = panelRight = pauseIcon = nullptr;
    splash = nullptr;
    lifeIcon = nullptr;
    menu = nullptr;
    menuItems = nullptr;
    field = nullptr;
    player = nullptr;
    firebolt = nullptr;
    state = previousState = mainMenu;
    paused = false;
    frameCounter = 0;
    // The game pointer is cleared last, which updateMenu reads as having left the game.
    theGame = nullptr;
}
