/*
 * Runs the rock-field game behind GameInterface: start loads the splash, sounds, images, texts,
 * star field and ship and opens the main menu, update either drives the menu pages or takes one
 * game step, and paint draws whichever is active. A game step runs only once stepMillis have
 * passed since lastStepTime; it counts down delaySteps toward the next change of state and moves
 * effects, shots and rockets, and while playing it also moves the ship, saucers and rocks and
 * settles their collisions. collide is the hub of the physics: it damages or splits both sides of
 * a hit, and otherwise returns a report on the nearest element, which saucerStep hands to
 * steerSaucer. Progress lives in the statics, which stop clears through releaseStatics, and in the
 * member arrays that setupWave refills for each wave.
 */
#include "rockvale.h"
#include <cstdlib>
#include "ce_system.h"
#include "dgraphics.h"
#include "dimage.h"
#include "dstringarray.h"
#include "flyingo.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "helplayout.h"
#include "imagefont.h"
#include "keystate.h"
#include "menuitems.h"
#include "options.h"
#include "screencanvas.h"
#include "ship.h"
#include "sound.h"
#include "soundoptions.h"
#include "starfield.h"
#include "stringmanager.h"
#include "ticks.h"

using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DString;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DImagePtr;

// These statics outlive the instance; releaseStatics puts gameState, menuMode, previousMenuMode,
// ship and theGame back to their starting values.
int32_t Rockvale::gameState = Rockvale::menuState;
DWORD Rockvale::lastStepTime = 0;
int32_t Rockvale::currentWave = 1;
bool Rockvale::boundsOn = false;
bool Rockvale::invulnerable = false;
int32_t Rockvale::menuMode = Rockvale::mainMenu;
int32_t Rockvale::previousMenuMode = Rockvale::mainMenu;
ShipPtr Rockvale::ship;
// Set by the constructor and cleared by releaseStatics; updateMenu takes a null here after a menu
// choice as the sign that the game was left.
RockvalePtr Rockvale::theGame;

namespace {

// start loads these in this order, so each index must match the SoundIndex enumerator passed to
// Sound::play.
const char16_t* const soundNames[] = {u"/rkv/sound/menu",      u"/rkv/sound/game",   u"/rkv/sound/shoot",
                                      u"/rkv/sound/explose",   u"/rkv/sound/hit",    u"/rkv/sound/rocket",
                                      u"/rkv/sound/rockethit", u"/rkv/sound/limit"};

// The splash behind the menus, darkened.
constexpr int32_t menuShade = -160;
// A saucer turns away from something this near (squared pixels).
constexpr int32_t evadeDistance = 50000;
// The ship fires at most every this many steps.
constexpr int32_t fireEvery = 4;

int screenWidth() { return ScreenCanvas::screenWidth; }
int screenHeight() { return ScreenCanvas::screenHeight; }

// Index 2 of a collide report is the squared distance; a null report, which collide returns after
// a hit, counts as farAway (60000), which is above evadeDistance.
int distanceOf(const DintArrayPtr& report) { return report ? report[2] : Rockvale::farAway; }

}  // namespace

// Registers the instance as theGame at once; shots is made here with shotSlots (7) entries, while
// rocks, saucers and rockets are made anew by setupWave.
Rockvale::Rockvale() : effects(new Explosions()), shots(new FlyingOArray(shotSlots)) { theGame = this; }

// ---- Loading ----

void Rockvale::start() {
    gameState = menuState;
    // The splash is kept so that, once loading ends, it can be blended behind the menus, darkened
    // by menuShade.
    const DImagePtr splash = GameLib::showSplash(u"/rkv/splash.jpg", 20);
    // Seeded from the tick count, so wave layouts differ between runs.
    GameLib::sharedRandom->setSeed(GetTickCount());
    // Options come before createMenu, which writes boundsOn into the bounds item.
    loadOptions();
    Sound::loadSounds(soundNames);
    GameLib::advanceLoadingBar();
    GameLib::loadImageSet(u"/rkv/all");
    effects->loadImages();
    GameLib::advanceLoadingBar();
    menu = new GameMenu();
    // Texts must be loaded before createMenu and the getProperty calls below read them.
    StringManager::loadProperties(u"/res");
    Ship::requireShotSpeeds();
    createMenu(mainMenu);
    // createMenu copied the old menuMode into previousMenuMode, so it is set back to the main menu
    // here.
    previousMenuMode = mainMenu;
    youWinText = StringManager::getProperty(u"youwin");
    gameOverText = StringManager::getProperty(u"gameover");
    levelText = StringManager::getText(u"level");
    lifePanel = GameImage::load(u"lifePanel");
    GameLib::advanceLoadingBar();
    StarField::create();
    StarField::loadBackdrops();
    ship = new Ship();
    ship->loadImages();
    ship->reset();
    GameLib::advanceLoadingBar();
    menu->blendImage(splash, menuShade);
    Sound::play(menuTune, 1);
}

void Rockvale::loadOptions() {
    // Stored under the game id plus B, the key flipBounds saves to, with default 0 and allowed
    // values 0 and 1; any non-zero value means on.
    boundsOn = Options::load(GameTables::rockvaleId + u"B", 0, {0, 1}) != 0;
    SoundOptions(GameTables::rockvaleId).load();
}

// ---- Menus ----

void Rockvale::createMenu(int mode) {
    // Recording the page being left lets the help and score pages return to it when closed.
    previousMenuMode = menuMode;
    menuMode = mode;
    // Selection and scrolling start at the top of each new page.
    menu->selected = 0;
    menu->firstVisible = 0;
    if (mode == mainMenu || mode == pauseMenu) {
        DStringArrayPtr items = new DStringArray(itemCount);
        MenuItems::setStandard(items, mode == pauseMenu);
        // Written after the standard items, so the bounds item shows the current setting.
        items[boundsItem] = StringManager::getProperty(boundsOn ? u"boundson" : u"boundsoff");
        menu->setContent(items, nullptr);
        menu->mode = GameMenu::listPage;
    } else if (mode == helpPage) {
        menu->layoutText(u"/rkv/help.txt", nullptr);
        menu->mode = GameMenu::helpPage;
    } else if (mode == scorePage) {
        menu->setContent(nullptr, nullptr);
        menu->loadHighScores(1, GameTables::rockvaleId);
        menu->mode = GameMenu::scorePage;
    }
    // Both flags are cleared so that a close request or fire press made on the page just left does
    // not act on the new one.
    menu->closeRequested = false;
    KeyState::fire = false;
}

void Rockvale::update() {
    // Menu and game never both run in one call; the game step keeps its own timing.
    if (gameState == menuState) {
        updateMenu();
        return;
    }
    gameStep();
}

void Rockvale::updateMenu() {
    menu->handleKeys();
    if (menu->selectionMade) {
        // leftSoft also asks for a pause in pauseRequested, so the press that chose an item is
        // spent here.
        KeyState::leftSoft = false;
        // Help and score pages have no items, so a selection there chooses nothing.
        if (menuMode == mainMenu || menuMode == pauseMenu) chooseItem(menu->selected);
        if (!theGame) return;  // left for the shell
    }
    if ((menuMode == helpPage || menuMode == scorePage) && menu->closeRequested) {
        // The help text is laid out anew each time the page opens.
        HelpLayout::clear();
        createMenu(previousMenuMode);
    }
    // Name entry, opened by endGame, ends here once the menu reports a name.
    if (menu->mode == GameMenu::namePage && GameMenu::nameEntered) storeEnteredName();
}

void Rockvale::chooseItem(int item) {
    // Both menus share one item list, so the start and exit items act according to whether the
    // game is paused.
    const bool paused = menuMode == pauseMenu;
    switch (item) {
        case startItem:
            if (paused) {
                gameState = playing;
                // With no delay pending, the next step goes straight on in play.
                delaySteps = 0;
                Sound::resumeAll();
            } else {
                startGame();
            }
            break;
        case scoresItem: createMenu(scorePage); break;
        case helpItem: createMenu(helpPage); break;
        case soundItem: changeLevel(SoundOptions::effects); break;
        case musicItem: changeLevel(SoundOptions::music); break;
        case boundsItem: flipBounds(); break;
        case exitItem:
            if (paused) {
                // From the pause menu, exit drops the game and its sounds and shows the main menu;
                // gameState is already menuState from pause.
                Sound::stopAll();
                createMenu(mainMenu);
            } else {
                GameLib::returnToShell();
            }
            break;
        // Any item outside the list leaves for the shell, as exit does from the main menu.
        default: GameLib::returnToShell(); break;
    }
}

void Rockvale::startGame() {
    // setupWave below also sets the score to 0; lastBonusScore must be cleared here so extra lives
    // count from the new score.
    score = 0;
    lastBonusScore = 0;
    currentWave = 1;
    newGameLives();
    setupWave(1, 0);
    // The first 10 steps show the wave banner, and countDown then switches to playing.
    gameState = waveIntro;
    Sound::stopAll();
    Sound::play(limitSound, 1);
    delaySteps = 10;
    Sound::play(gameTune, -1);
}

void Rockvale::newGameLives() { ship->lives = StringManager::getInt(u"Lives", 3, fewestLives, mostLives); }

void Rockvale::changeLevel(SoundOptions::Kind kind) {
    // The new level's label replaces the matching item's text in place, so the menu is not
    // rebuilt.
    const int item = kind == SoundOptions::music ? musicItem : soundItem;
    menu->items[item] = SoundOptions(GameTables::rockvaleId).step(kind);
}

void Rockvale::flipBounds() {
    boundsOn = !boundsOn;
    menu->items[boundsItem] = StringManager::getProperty(boundsOn ? u"boundson" : u"boundsoff");
    // Saved as 1 or 0 under the same key loadOptions reads.
    GameMenu::saveOption(GameTables::rockvaleId + u"B", boundsOn ? 1 : 0);
}

void Rockvale::storeEnteredName() {
    // The table is loaded again before inserting, so the save writes back the full table with the
    // new name.
    menu->loadHighScores(1, GameTables::rockvaleId);
    menu->insertHighScore(GameMenu::lastEnteredName, score);
    menu->saveHighScores(1, GameTables::rockvaleId);
    menu->mode = GameMenu::listPage;
    score = 0;
    lastBonusScore = 0;
    currentWave = 1;
    gameState = menuState;
    // createMenu records the page before it as previousMenuMode, so that value is overwritten
    // afterwards to make the score page close onto the main menu.
    createMenu(scorePage);
    previousMenuMode = mainMenu;
    KeyState::fire = false;
}

// ---- The game step ----

void Rockvale::gameStep() {
    // A step time ahead of the clock (one left from an earlier run) holds nothing up.
    const int32_t since = millisSince(lastStepTime);
    if (since >= 0 && since < stepMillis) {
        // What this frame was shown waits for the step.
        KeyState::leaveUnread();
        return;
    }
    // A wave chosen by number takes the place of the whole step.
    if (takeNumberEntry()) return;
    // While delaySteps is above zero the current state holds; at zero each step calls countDown,
    // which does nothing during play.
    if (delaySteps > 0)
        --delaySteps;
    else
        countDown();
    // Effects, shots and rockets keep moving during the wave banner and the end messages, not only
    // in play.
    effects->updateParticles();
    effects->updateExplosions();
    moveShots();
    moveRockets();
    if (gameState == playing) playStep();
    // Stamped after the step's work, so the work's own length does not shorten the wait; readKeys
    // stamps it again for any key it acts on.
    lastStepTime = GetTickCount();
    // Checked again because playStep may have just ended the wave or the game.
    if (gameState == playing) readKeys();
}

// Two digits after the code: 01 to 20 start that wave with the lives in hand, 00 makes the
// ship immune or mortal again; other numbers are no wave.
bool Rockvale::takeNumberEntry() {
    // The entry flag is consumed whether or not the number starts a wave.
    if (!KeyState::numberEntered) return false;
    KeyState::numberEntered = false;
    const int number = KeyState::enteredNumber;
    if (number == 0) {
        // Toggling immunity lets the rest of the step run as usual.
        invulnerable = !invulnerable;
        return false;
    }
    // Numbers above lastWave (20) are ignored, and the step goes on.
    if (number > lastWave) return false;
    currentWave = number;
    // The score is kept, while setupWave rebuilds the field for the chosen wave.
    setupWave(number, score);
    announceWave();
    // Restamped so the next step waits a full stepMillis.
    lastStepTime = GetTickCount();
    return true;
}

void Rockvale::countDown() {
    // Runs only once delaySteps reaches zero, so each change follows its delay: 10 steps of
    // banner, or 30 after clearing or losing.
    if (gameState == waveIntro) {
        gameState = playing;
    } else if (gameState == gameOver || (gameState == waveCleared && currentWave >= lastWave)) {
        endGame();
    } else if (gameState == waveCleared) {
        nextWave();
    }
}

void Rockvale::endGame() {
    Sound::stopAll();
    menu->loadHighScores(1, GameTables::rockvaleId);
    // Only a score that makes the table opens name entry; storeEnteredName finishes it from
    // updateMenu.
    if (menu->isHighScore(score)) {
        if (gameState == gameOver) StarField::background = nullptr;
        menu->enterName();
    } else {
        score = 0;
        currentWave = 1;
        createMenu(mainMenu);
    }
    // Set in both branches, so the next update serves the menu or the name page.
    gameState = menuState;
}

void Rockvale::nextWave() {
    // The score carries over into the next wave.
    currentWave += 1;
    setupWave(currentWave, score);
    announceWave();
}

void Rockvale::announceWave() {
    gameState = waveIntro;
    delaySteps = 10;
    Sound::play(limitSound, 1);
}

bool Rockvale::outside(const FlyingOPtr& o) const {
    // Only a position more than outerMargin (26) past an edge counts, so objects can sit just off
    // screen.
    return o->x < -outerMargin || o->x > screenWidth() + outerMargin || o->y < -outerMargin ||
           o->y > screenHeight() + outerMargin;
}

void Rockvale::moveShots() {
    // last tracks the highest slot still holding a live shot.
    int last = -1;
    for (int i = 0; i < shotCount; ++i) {
        FlyingOPtr s = shots[i];
        if (!s) continue;
        if (s->energy > 0 && !outside(s)) {
            s->move();
            last = i;
        } else {
            // Spent or far-off shots free their slot for fire.
            shots[i] = nullptr;
        }
    }
    // shotCount becomes one past the highest live shot; live shots in slots 0 and 3 give 4, so
    // fire and paintObjects look no further.
    if (last + 1 != 0) shotCount = last + 1;
}

void Rockvale::moveRockets() {
    // rockets is null until the first wave is set up.
    if (!rockets) return;
    for (int i = 0; i < rockets->length; ++i) {
        FlyingOPtr r = rockets[i];
        if (!r) continue;
        if (r->energy <= 0 || outside(r)) {
            rockets[i] = nullptr;
            continue;
        }
        r->move();
        // A null report from collide means the rocket met a shot, which removes it; a rocket whose
        // energy ran out is removed too.
        if (!collide(shots, r, i) || r->energy <= 0) rockets[i] = nullptr;
    }
}

void Rockvale::playStep() {
    // fireCooldown counts steps of play, and readKeys fires only once it reaches fireEvery (4).
    fireCooldown += 1;
    ship->move();
    rocketsOnShip();
    moveSaucers();
    moveRocks();
    // Counted after all the moves, so removals and splits made in this step are included.
    saucersAlive = countAlive(saucers);
    rocksAlive = countAlive(rocks);
    if (saucersAlive + rocksAlive == 0) {
        delaySteps = 30;
        gameState = waveCleared;
    }
    // Checked after the cleared test, so losing the last life on the step that clears the wave
    // still ends the game.
    if (ship->lives <= 0) {
        delaySteps = 30;
        gameState = gameOver;
    }
}

void Rockvale::rocketsOnShip() {
    for (int i = 0; i < rockets->length; ++i) {
        FlyingOPtr r = rockets[i];
        // A rocket strikes the ship when its distance is under its hitSize plus 240; the rocket is
        // removed, and 200 points are still added.
        if (!r || r->distanceTo(ship->x, ship->y) >= r->hitSize + 240) continue;
        Sound::play(rocketHitSound, 1);
        ship->hit();
        effects->open(ship->x, ship->y, r->x, r->y);
        rockets[i] = nullptr;
        gain(200);
    }
}

void Rockvale::moveSaucers() {
    for (int i = 0; i < saucers->length; ++i)
        if (saucers[i]) saucerStep(i);
}

bool Rockvale::saucerStep(int i) {
    const FlyingOPtr saucer = saucers[i];
    const bool shooting = saucer->kind == FlyingO::shootingSaucer;
    saucer->move();
    // A null report means the saucer met a rock.
    const DintArrayPtr rockReport = collide(rocks, saucer, i);
    if (!rockReport) {
        // A shooting saucer survives a rock unless it is out of energy, with its rocket timer
        // restarted; any other saucer is removed without points.
        if (shooting) saucer->rocketTimer = 0;
        if (!shooting || saucer->energy <= 0) {
            saucers[i] = nullptr;
            return false;
        }
    }
    DintArrayPtr shotReport;
    // Shots are checked only while any are in flight.
    if (shotCount > 0) {
        shotReport = collide(shots, saucer, i);
        if (!shotReport) {
            // A shot removes a saucer whose hitSize is under 251, or one with no energy left, for
            // 200 points; a larger one survives, but its step ends here, skipping the ship check,
            // steering and firing.
            if (saucer->hitSize < 251 || saucer->energy <= 0) {
                saucers[i] = nullptr;
                gain(200);
                return false;
            }
            return true;
        }
    }
    DintArrayPtr rocketReport;
    // Rockets hit only saucers that do not shoot, and such a hit removes the saucer for 200
    // points.
    if (!shooting) {
        rocketReport = collide(rockets, saucer, i);
        if (!rocketReport) {
            Sound::play(rocketHitSound, 1);
            saucers[i] = nullptr;
            gain(200);
            return false;
        }
    }
    // On touching the ship, the ship is hit and the saucer loses one energy; a shooting saucer is
    // removed, for 500 points, only when that was its last.
    if (saucer->distanceTo(ship->x, ship->y) < saucer->hitSize + 200) {
        Sound::play(hitSound, 1);
        ship->hit();
        saucer->energy -= 1;
        effects->open(saucer->x, saucer->y);
        if (!shooting) {
            saucers[i] = nullptr;
            gain(200);
            return false;
        }
        saucer->rocketTimer = 0;
        if (saucer->energy <= 0) {
            saucers[i] = nullptr;
            gain(500);
            return false;
        }
    }
    // Once steerCounter passes 9, the reports gathered above decide whether to swerve, and the
    // counter starts over.
    if (saucer->steerCounter > 9) {
        steerSaucer(saucer, rockReport, shotReport, rocketReport);
        saucer->steerCounter = 0;
    }
    saucer->rocketTimer += 1;
    // The timer restarts at 0 after each launch, so after 30 more steps it reaches 30, passes 29,
    // and the saucer fires again.
    if (shooting && saucer->rocketTimer > 29) aimRocket(i);
    return true;
}

// The nearest of the three reports, rocks first; a report that is missing is far away.
void Rockvale::steerSaucer(const FlyingOPtr& saucer, const DintArrayPtr& rockReport, const DintArrayPtr& shotReport,
                           const DintArrayPtr& rocketReport) {
    DintArrayPtr nearest = rockReport;
    if (distanceOf(shotReport) < distanceOf(nearest)) nearest = shotReport;
    if (distanceOf(rocketReport) < distanceOf(nearest)) nearest = rocketReport;
    // With no report, or with the nearest thing at evadeDistance (50000) or more, the saucer keeps
    // its course.
    if (!nearest || nearest[2] >= evadeDistance) return;
    // Indices 3 and 4 hold the velocity, so something standing still is not evaded.
    if (nearest[3] != 0 || nearest[4] != 0) saucer->evade(nearest);
}

void Rockvale::aimRocket(int i) {
    const FlyingOPtr saucer = saucers[i];
    // The rocket is aimed along the line from the saucer to the ship.
    if (launchRocket(i, saucer->x, saucer->y, ship->x - saucer->x, ship->y - saucer->y)) {
        Sound::play(rocketSound, 1);
        saucer->rocketTimer = 0;
    } else {
        // A failed launch sets the timer to 31, so on the next step it reaches 32 and tries again.
        saucer->rocketTimer = 31;
    }
}

bool Rockvale::launchRocket(int saucerIndex, int x, int y, int dx, int dy) {
    const int adx = std::abs(dx), ady = std::abs(dy);
    DStringPtr name;
    int vx = 0, vy = 0;
    // Nearly level lines (dy within 1) and nearly upright ones (dx within 1) get speed 4 on one
    // axis, which is doubled below.
    if (ady <= 1) {
        name = dx < 1 ? u"rocket0_up" : u"rocket0_dn";
        vx = dx < 1 ? -4 : 4;
    } else if (adx <= 1) {
        name = dy < 1 ? u"rocket0" : u"rocket0_lv";
        vy = dy < 1 ? -4 : 4;
    } else {
        static constexpr int slopes[] = {4, 10, 24};
        static constexpr int speeds[][2] = {{2, 3}, {2, 2}, {3, 2}};
        const int q = adx * 10 / ady;
        int line = -1;
        for (int c = 0; c < 3 && line < 0; ++c)
            if (slopes[c] - 1 <= q && q <= slopes[c] + 1) line = c;
        // Any other slope, say q 7, gives no rocket and returns false.
        if (line < 0) return false;
        const int px = speeds[line][0], py = speeds[line][1];
        if ((dx < 0) == (dy < 0)) {
            name = DStringPtr(u"rocket") + (3 - line) + (dx < 0 ? u"_up" : u"_dn");
            vx = dx < 0 ? -px : px;
            vy = dx < 0 ? -py : py;
        } else {
            name = DStringPtr(u"rocket") + (line + 1) + (dx < 0 ? u"_lv" : u"");
            vx = dx < 0 ? -px : px;
            vy = dx < 0 ? py : -py;
        }
    }
    // rockets has one slot per shooting saucer, so a full array refuses the launch.
    const int slot = firstEmpty(rockets);
    if (slot < 0) return false;
    // The table speeds are doubled to give the rocket's velocity.
    rockets[slot] = new FlyingO(x, y, 2 * vx, 2 * vy, 1, 50, 50, name, 0);
    saucers[saucerIndex]->rocketTimer = 0;
    return true;
}

void Rockvale::moveRocks() {
    for (int i = 0; i < rocks->length; ++i)
        if (rocks[i]) rockStep(i);
}

// Once a collision has split or removed the rock, its step is over: the slot may hold a
// fragment now, which must not be hit or scored again for the same blow.
void Rockvale::rockStep(int i) {
    const FlyingOPtr rock = rocks[i];
    rock->move();
    rock->advanceName();
    // A hitSize below 250 counts as small, and a hit removes such a rock; a larger rock's slot is
    // left as collide left it.
    const bool small = rock->hitSize < 250;
    // Shots are tried first, and rockets only when no shot hit, so each blow is counted once.
    if ((shotCount > 0 && !collide(shots, rock, i)) || !collide(rockets, rock, i)) {
        if (small) rocks[i] = nullptr;
        gain(200);
        return;
    }
    // Touching the ship needs the distance plus 40 to stay under the rock's hitSize.
    if (rock->distanceTo(ship->x, ship->y) + 40 >= rock->hitSize) return;
    Sound::play(hitSound, 1);
    ship->hit();
    effects->open(rock->x, rock->y);
    // A big rock (hitSize 350) splits on the ship for 100 points here and 100 more in splitRock;
    // any other rock vanishes for 200.
    if (rock->hitSize == 350) {
        gain(100);
        splitRock(rock->x, rock->y, i);
    } else {
        rocks[i] = nullptr;
        gain(200);
    }
}

DintArrayPtr Rockvale::collide(const FlyingOArrayPtr& array, const FlyingOPtr& obj, int objIndex) {
    if (!obj) return nullptr;
    // Starts at farAway with zero position and velocity, so with no live element the report says
    // that nothing is near.
    DintArrayPtr report = new DintArray(5, 0, 0, farAway, 0, 0);
    for (int j = 0; j < array->length; ++j) {
        const FlyingOPtr e = array[j];
        // Elements parked at or beyond -outerMargin on x or y are skipped.
        if (!e || e->x <= -outerMargin || e->y <= -outerMargin) continue;
        const int d = e->distanceTo(obj->x, obj->y);
        if (d < report[2]) {
            report[0] = e->x;
            report[1] = e->y;
            report[2] = d;
            report[3] = e->vx;
            report[4] = e->vy;
        }
        // The two hitSizes are summed, plus 50 for a shooting saucer; sizes 150 and 50 give 200,
        // so d 180 is a hit, and a sum of 700 or more never hits.
        const int limit = obj->hitSize + e->hitSize + (obj->kind == FlyingO::shootingSaucer ? 50 : 0);
        if (d > limit || limit >= 700) continue;
        // obj loses one energy when it is small (hitSize under 230) or of even kind; otherwise the
        // rock at objIndex is split.
        if (obj->hitSize < 230 || obj->kind % 2 == 0)
            obj->energy -= 1;
        else
            splitRock(obj->x, obj->y, objIndex);
        effects->open(obj->x, obj->y);
        // The element splits the same way when its hitSize is above 229 and its kind is odd;
        // otherwise it loses one energy and leaves the array at zero.
        if (e->hitSize > 229 && e->kind % 2 == 1) {
            splitRock(e->x, e->y, j);
        } else {
            e->energy -= 1;
            if (e->energy <= 0) array[j] = nullptr;
        }
        // The first hit ends the search: later elements are not tested in this call, and the
        // caller gets null instead of a report.
        return nullptr;
    }
    return report;
}

void Rockvale::splitRock(int x, int y, int index) {
    // The explosion sounds even when the slot is already empty, and then nothing else happens.
    Sound::play(exploseSound, 1);
    if (!rocks[index]) return;
    gain(100);
    const bool big = rocks[index]->hitSize == 350;
    // Only a big rock (hitSize 350) may give medium pieces (size 2), when nextInt is not a
    // multiple of 3; everything else breaks into small pieces (size 3).
    const int size = big && GameLib::sharedRandom->nextInt() % 3 != 0 ? 2 : 3;
    FlyingOPtr first = fragment(size, x, y);
    // The first piece takes over the broken rock's slot.
    rocks[index] = first;
    int sumVx = first->vx, sumVy = first->vy;
    // A big rock breaking into small pieces gets a second piece with its vy mirrored, if a slot is
    // free.
    if (size == 3 && big) {
        FlyingOPtr second = fragment(size, x, y);
        second->vy = -second->vy;
        const int slot = firstEmpty(rocks);
        if (slot >= 0) {
            rocks[slot] = second;
            rocksAlive += 1;
            sumVx += second->vx;
            sumVy += second->vy;
        }
    }
    // The array never grows, so the last piece needs a slot freed earlier; without one it is
    // dropped.
    const int slot = firstEmpty(rocks);
    if (slot < 0) return;
    const int variant = GameLib::sharedRandom->nextAbsMod(2) + 1;
    // The last piece flies against the sum of the others so that the velocities cancel: pieces at
    // (3, -2) and (1, 2) give (-4, 0).
    rocks[slot] = new FlyingO(x, y, -sumVx, -sumVy, 1, size, variant, nullptr, -1);
    rocksAlive += 1;
}

FlyingOPtr Rockvale::fragment(int size, int x, int y) {
    const int variant = GameLib::sharedRandom->nextAbsMod(2) + 1;
    return new FlyingO(x, y, FlyingO::randomLaunch, 0, 1, size, variant, nullptr, -1);
}

int Rockvale::firstEmpty(const FlyingOArrayPtr& array) const {
    for (int i = 0; i < array->length; ++i)
        if (!array[i]) return i;
    return -1;
}

int Rockvale::countAlive(const FlyingOArrayPtr& array) const {
    int alive = 0;
    for (int i = 0; i < array->length; ++i)
        if (array[i]) ++alive;
    return alive;
}

void Rockvale::gain(int points) {
    score += points;
    checkExtraLife();
}

void Rockvale::checkExtraLife() {
    // Each extraLifeEvery (5000) points since the last bonus give a life; a bonus at 5100 puts the
    // next at 10100. fire's cost is subtracted without this check, so the gap is measured on the
    // score as it stands.
    if (score - lastBonusScore < extraLifeEvery) return;
    lastBonusScore = score;
    ship->lives += 1;
}

// ---- Waves ----

void Rockvale::setupWave(int wave, int newScore) {
    StarField::setBackground(wave);
    ship->reset();
    score = newScore;
    fireCooldown = 0;
    placeRocks();
    // placeSaucers also makes the rockets array, with one slot per shooting saucer.
    placeSaucers(wave);
    effects->clear();
    shotCount = 0;
    delaySteps = 0;
    // Every shot slot is cleared, so moveShots and fire start from an empty array.
    for (int i = 0; i < shots->length; ++i) shots[i] = nullptr;
}

// Up to six units of rock: a big rock counts four, a medium two, a small one.
void Rockvale::placeRocks() {
    // From 0 to 6 units, with one array slot per unit, which is enough because each rock takes at
    // least one unit.
    const int units = GameLib::sharedRandom->nextAbsMod(7);
    rocks = new FlyingOArray(units);
    int placed = 0;
    for (int slot = 0; placed < units; ++slot) {
        const int r = GameLib::sharedRandom->nextInt();
        const int left = units - placed;
        // Size 1 is big, 2 medium and 3 small; r may be negative, so with 4 or more units left r %
        // 2 + 2 gives any size from 1 to 3, with 2 or 3 left the abs gives big or medium, and with
        // 1 left the rock is small.
        const int size = left >= 4 ? r % 2 + 2 : left >= 2 ? std::abs(r % 2) + 1 : 3;
        const int variant = size == 3 ? r % 2 + 2 : std::abs(r % 2) + 1;
        FlyingOPtr rock =
            new FlyingO(FlyingO::randomPlace, 0, FlyingO::randomLaunch, 0, 1, size, variant, nullptr, -1);
        // The first five rocks are turned so that their vy is not positive.
        if (slot < 5 && rock->vy > 0) rock->vy = -rock->vy;
        rocks[slot] = rock;
        placed += size == 1 ? 4 : size == 2 ? 2 : 1;
    }
    rocksAlive = countAlive(rocks);
}

// Plain saucers come one to three a wave, fast ones from wave 4, shooting ones from wave 7.
void Rockvale::placeSaucers(int wave) {
    // Wave 10 gives 1 plain, 2 fast and 1 shooting saucer, and wave 20 gives 2, 3 and 2; every
    // wave has at least one plain saucer, so an empty rock field does not clear it at once.
    const int counts[] = {wave % 3 == 0 ? 3 : wave % 3, wave >= 4 ? (wave - 4) / 6 + 1 : 0,
                          wave >= 7 ? (wave - 7) / 9 + 1 : 0};
    saucers = new FlyingOArray(counts[0] + counts[1] + counts[2]);
    rockets = new FlyingOArray(counts[2]);
    int slot = 0;
    for (int type = 1; type <= 3; ++type)
        for (int n = 0; n < counts[type - 1]; ++n) {
            FlyingOPtr saucer = new FlyingO(FlyingO::randomPlace, 0, FlyingO::randomLaunch, 0, 1, 150, 150,
                                            DStringPtr(u"ufo") + type, -1);
            // The first two saucers of each type start with a vy that is not positive.
            if (n < 2 && saucer->vy > 0) saucer->vy = -saucer->vy;
            saucers[slot++] = saucer;
        }
    saucersAlive = countAlive(saucers);
}

// ---- Keys and stylus ----

void Rockvale::readKeys() {
    // Each key acted on restamps lastStepTime, so after input the next step waits a full
    // stepMillis from now.
    const DWORD now = GetTickCount();
    if (KeyState::right || KeyState::minusOneKey) {
        ship->turnRight();
        effects->addExhaust(true);
        lastStepTime = now;
    }
    if (KeyState::left || KeyState::minusTwoKey) {
        ship->turnLeft();
        effects->addExhaust(false);
        lastStepTime = now;
    }
    if (KeyState::pointerDown) {
        steerTo(KeyState::pointerX, KeyState::pointerY);
        lastStepTime = now;
    }
    // doubleTap is spent at once, while a held fire key repeats every fireEvery steps through the
    // cooldown.
    if (KeyState::fire || KeyState::doubleTap || KeyState::rightSoft) {
        KeyState::doubleTap = false;
        if (fireCooldown >= fireEvery) fire();
        lastStepTime = now;
    }
    if (KeyState::up) {
        ship->thrust();
        // Exhaust is shown only while thrust is below its maximum.
        if (ship->thrustLevel < ship->maxThrust) {
            effects->addExhaust(false);
            effects->addExhaust(true);
        }
        lastStepTime = now;
    }
    if (pauseRequested()) {
        pause();
        lastStepTime = now;
    }
}

// A soft key, the pause key, or the stylus on the pause sign in the top right corner (no
// sign, no place to tap).
bool Rockvale::pauseRequested() const {
    if (KeyState::leftSoft || KeyState::rightSoft || KeyState::pauseKey) return true;
    const DImagePtr& sign = GameMenu::pauseImage;
    const int width = sign ? sign->getWidth() : 0, height = sign ? sign->getHeight() : 0;
    return KeyState::pointerDown && KeyState::pointerX > screenWidth() - width && KeyState::pointerY < height;
}

void Rockvale::pause() {
    Sound::pauseAll();
    KeyState::leftSoft = false;
    createMenu(pauseMenu);
    gameState = menuState;
}

void Rockvale::fire() {
    // shotVector fills the two entries with the velocity given to the shot.
    DintArrayPtr vector = new DintArray(2);
    ship->shotVector(vector);
    FlyingOPtr shot = new FlyingO(ship->x, ship->y, vector[0], vector[1], 4, 50, 50,
                                  DStringPtr(u"bb") + ship->step + ship->facingSuffix, 0);
    score -= shotCost;
    int slot = -1;
    // Only the first shotCount slots are searched for a free one, and a shot sitting at x =
    // -outerMargin counts as free; otherwise shotCount grows up to shotSlots (7), and with all 7
    // taken the shot is lost without a sound.
    if (shotCount == 0) {
        slot = 0;
        shotCount = 1;
    } else {
        for (int i = 0; i < shotCount && slot < 0; ++i)
            if (!shots[i] || shots[i]->x == -outerMargin) slot = i;
        if (slot < 0 && shotCount < shotSlots) slot = shotCount++;
    }
    if (slot >= 0) {
        shots[slot] = shot;
        Sound::play(shootSound, 1);
    }
    // The cooldown restarts even when no slot was found.
    fireCooldown = 0;
}

void Rockvale::steerTo(int px, int py) {
    const int dx = px - ship->x, dy = py - ship->y;
    // Quadrant of the stylus point as seen from the ship: 0 up-left, 1 down-left, 2 up-right, 3
    // down-right.
    const int target = (dx < 0 ? 0 : 2) + (dy < 0 ? 0 : 1);
    static constexpr int facingOfQuarter[] = {2, 0, 1, 3};
    const int facing = facingOfQuarter[ship->quarter() & 3];
    auto left = [&] {
        ship->turnLeft();
        effects->addExhaust(false);
    };
    auto right = [&] {
        ship->turnRight();
        effects->addExhaust(true);
    };
    // XOR 3 marks the opposite quadrant; any other different quadrant lies next to the facing one,
    // and a single turn toward it is made this step.
    if (facing != target && (facing ^ target) != 3) {
        const bool turnLeft = (facing == 0 && target == 1) || (facing == 1 && target == 3) ||
                              (facing == 2 && target == 0) || (facing == 3 && target == 2);
        if (turnLeft) left();
        else right();
        return;
    }
    int wanted = 4;
    if (dx != 0) {
        // r is |dy/dx| times 65536: dx 100 and dy 50 give 32768, which is under 43790, so wanted
        // is 1; quadrants 0 and 3 mirror it to 4 - wanted, so target 3 wants 3, and dx 0 wants 4.
        const int64_t r = std::llabs(int64_t(65536) * dy / dx);
        wanted = r < 43790 ? 1 : r <= 98080 ? 2 : 3;
        if (target == 0 || target == 3) wanted = 4 - wanted;
    }
    // In the target quadrant the ship turns until its step matches wanted, then thrusts unless it
    // is within 10 px on both axes.
    if (facing == target) {
        if (wanted < ship->step) {
            right();
        } else if (wanted > ship->step) {
            left();
        } else if (std::abs(dx) > 10 || std::abs(dy) > 10) {
            ship->thrust();
            effects->addExhaust(false);
            effects->addExhaust(true);
        }
    } else if (wanted < ship->step) {
        left();
    } else {
        right();
    }
}

// ---- Drawing ----

void Rockvale::paint() {
    if (gameState == menuState) {
        menu->paint();
        return;
    }
    StarField::paint();
    // After a loss or a cleared wave, only the ship, the effects, the message and the HUD are
    // drawn.
    if (gameState == gameOver) {
        paintOverlay(gameOverText);
    } else if (gameState == waveCleared) {
        paintOverlay(youWinText);
    } else {
        paintObjects(shots, shotCount);
        paintObjects(rockets, rockets->length);
        paintObjects(rocks, rocks->length);
        paintSaucers();
        if (gameState == waveIntro)
            paintOverlay(DStringPtr(u"**") + levelText + u" " + currentWave + u"**");
        else
            paintOverlay(nullptr);
    }
    // The pause sign is drawn last, in the top right corner where pauseRequested looks for a tap.
    if (GameMenu::pauseImage)
        ScreenCanvas::screenGraphics->drawImage(GameMenu::pauseImage, screenWidth(), 0,
                                                DGraphics::TOP | DGraphics::RIGHT);
}

void Rockvale::paintObjects(const FlyingOArrayPtr& array, int count) {
    // count bounds the loop as well as the array length, so shots past shotCount are not drawn.
    for (int i = 0; i < count && i < array->length; ++i) {
        const FlyingOPtr o = array[i];
        if (!o || !o->imageName) continue;
        const GameImagePtr image = GameImage::load(o->imageName);
        o->paint(image, image->width, image->height);
    }
}

// The shooting saucer wears a blinking light and, as it loses energy, its damage.
void Rockvale::paintSaucers() {
    for (int i = 0; i < saucers->length; ++i) {
        const FlyingOPtr s = saucers[i];
        if (!s) continue;
        const bool shooting = s->kind == FlyingO::shootingSaucer;
        // Saucers that do not shoot show an animation frame appended to their name, while shooting
        // saucers use the name as it is.
        const GameImagePtr image = GameImage::load(shooting ? s->imageName : s->imageName + s->frame);
        // Overlays follow only for a shooting saucer whose own paint returned true.
        if (!s->paint(image, image->width, image->height) || !shooting) continue;
        const GameImagePtr blink = GameImage::load(DStringPtr(u"ufo3_blink") + (s->frame % 2));
        s->paint(blink, blink->width, blink->height);
        // Damage marks are placed from the blink image's top left corner, with one more mark for
        // each energy below 4.
        const int left = s->x - blink->width / 2, top = s->y - blink->height / 2;
        if (s->energy < 4) GameImage::load(u"ufo3_damaged3")->drawAt(left + 17, top + 27);
        if (s->energy < 3) GameImage::load(u"ufo3_damaged2")->drawAt(left + 24, top + 4);
        if (s->energy < 2) GameImage::load(u"ufo3_damaged1")->drawAt(left + 2, top + 15);
    }
}

void Rockvale::paintOverlay(const DStringPtr& text) {
    // The ship and effects go under the message, and the HUD is drawn last, on top.
    ship->paint();
    effects->paint();
    if (text) paintMessage(text, screenWidth() / 2, screenHeight() / 2);
    paintHud();
}

void Rockvale::paintHud() {
    lifePanel->drawAt(0, 0);
    const ImageFontPtr numbers = ScreenCanvas::font(ScreenCanvas::numberFont1);
    // The score is right-aligned at x 105 and the lives at x 40, both 3 px down, beside the life
    // panel.
    numbers->drawString(DString::valueOf(score), 105, 3, DGraphics::TOP | DGraphics::RIGHT);
    numbers->drawString(DString::valueOf(ship->lives), 40, 3, DGraphics::TOP | DGraphics::RIGHT);
}

void Rockvale::paintMessage(const DStringPtr& text, int x, int y) {
    ScreenCanvas::font(ScreenCanvas::hudFont1)->drawString(text, x, y, DGraphics::HCENTER | DGraphics::VCENTER);
}

// ---- Leaving ----

void Rockvale::stop() {
    // The menu is detached before the statics are released, which drops the reference to it.
    if (menu) menu->detach();
    Sound::stopAll();
    releaseStatics();
}

void Rockvale::releaseStatics() {
    // Static, so it runs without an instance; afterwards theGame is null, which updateMenu reads
    // as the game having been left.
    if (theGame) {
        theGame->menu = nullptr;
        theGame->effects = nullptr;
        theGame->shots = theGame->rockets = theGame->saucers = theGame->rocks = nullptr;
        theGame->shotCount = 0;
    }
    StarField::release();
    ship = nullptr;
    gameState = menuState;
    menuMode = previousMenuMode = mainMenu;
    theGame = nullptr;
}
