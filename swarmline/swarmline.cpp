/*
 * Runs a formation shooter whose state is all static, with theGame pointing at the instance. start
 * loads pictures, sounds and animations behind a splash and loading bar, builds the formation and
 * opens the main menu. update and paint dispatch on gameState: the menu state hands keys to the
 * GameMenu, the timed states (level intro, ship lost, game over, level cleared) count stateTimer
 * down and then move on, and play runs one frame of steering, firing, scenery, shots, sway, dives
 * and hit tests. Each level start resets the formation, shots and timers and picks the row kinds
 * by level. stop drops the loaded objects and resets the menu state.
 */
#include "swarmline.h"
#include <algorithm>
#include "alienship.h"
#include "damagelog.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dgraphics.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "helplayout.h"
#include "imagefont.h"
#include "keystate.h"
#include "menuitems.h"
#include "screencanvas.h"
#include "sound.h"
#include "soundoptions.h"
#include "stringmanager.h"

using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DintArray;
using dfc::lang::DintArray2d;
using dfc::lang::DintArray2dPtr;
using dfc::lang::DintArrayPtr;
using dfc::lang::DString;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

// These are size defaults until loading replaces them from the pictures. The ship's come from
// ship.png, the aliens' from the first formation frame of "fly1", and the explosion's from its
// first frame. RUN_ACCEL is set by makeMenu and SHOTS_PER_DIVE by every level start.
int32_t Swarmline::ALIEN_HALF_W = 6;
int32_t Swarmline::ALIEN_HALF_H = 6;
int32_t Swarmline::ALIEN_W = 13;
int32_t Swarmline::ALIEN_H = 12;
int32_t Swarmline::EXPL_HALF_W = 8;
int32_t Swarmline::EXPL_HALF_H = 6;
int32_t Swarmline::RUN_ACCEL = 1200;
int32_t Swarmline::SHOTS_PER_DIVE = 3;
int32_t Swarmline::KIND_W = 8;
int32_t Swarmline::KIND_H = 8;
int32_t Swarmline::SHIP_HALF_W = 8;
int32_t Swarmline::SHIP_W = 18;
int32_t Swarmline::SHIP_H = 21;

// Set by the constructor and cleared by releaseStatics.
SwarmlinePtr Swarmline::theGame;
int32_t Swarmline::gameState = STATE_MENU;
int32_t Swarmline::stateTimer = 0;
int32_t Swarmline::menuMode = mainMenu;
int32_t Swarmline::previousMenuMode = mainMenu;
int32_t Swarmline::level = 1;
int32_t Swarmline::score = 0;
int32_t Swarmline::lives = 4;
int32_t Swarmline::canvasWidth = 0;
int32_t Swarmline::canvasHeight = 0;
int32_t Swarmline::shipX = 0;
int32_t Swarmline::shipY = 0;
int32_t Swarmline::shipMaxX = 0;
bool Swarmline::shipDead = false;
bool Swarmline::shipExplosionDone = false;
int32_t Swarmline::fireTimer = 0;
// Shot slots hold x and y; an x equal to FREE marks the slot as unused.
DintArrayPtr Swarmline::playerShot;
DintArray2dPtr Swarmline::alienShots;
AlienShipArray2dPtr Swarmline::formation;
AlienShipArrayPtr Swarmline::aliens;
// The aliens still counting for the level; killAlien lowers it, and reaching zero clears the
// level.
int32_t Swarmline::aliveCount = 0;
// The formation's sideways shift, moved one pixel a frame by sway within ±(swayLimit + 1).
int32_t Swarmline::swayOffset = 0;
int32_t Swarmline::swayDirection = 0;
int32_t Swarmline::swayLimit = 0;
int32_t Swarmline::alienBottom = 0;
int32_t Swarmline::alienRightLimit = 0;
// diveTimer counts down by TIMER_STEP; each time a dive is due it is reset to diveBase plus a
// random share of diveSpan.
int64_t Swarmline::diveTimer = 0;
int64_t Swarmline::diveBase = 0;
int64_t Swarmline::diveSpan = 0;
int32_t Swarmline::maxDivers = 1;
// Filled by gatherCandidates each time a dive is due; candidateCount tells how many slots are
// current.
AlienShipArrayPtr Swarmline::diveCandidates;
int32_t Swarmline::candidateCount = 0;
int32_t Swarmline::alienShotTimer = 0;
DImagePtr Swarmline::background;
// Kept in 16.16 fixed point, like the star and planet positions.
int32_t Swarmline::backgroundScroll = 0;
DintArray2dPtr Swarmline::stars;
GameImageArrayPtr Swarmline::planets;
int32_t Swarmline::planetIndex = 0;
int32_t Swarmline::planetX = 0;
int32_t Swarmline::planetY = 0;
int32_t Swarmline::planetTimer = 0;
GameImagePtr Swarmline::lifeImage;
GameImagePtr Swarmline::levelImage;
GameImagePtr Swarmline::shipImage;
GameImagePtr Swarmline::bulletImage;
AlienImageTablePtr Swarmline::alienImages;
AlienAnimationArrayPtr Swarmline::flyAnimations;
AnimationPtr Swarmline::shipAnimation;
AnimationPtr Swarmline::shipExplosion;
AnimationPtr Swarmline::shotAnimation;
AnimationPtr Swarmline::alienExplosion;
DImagePtr Swarmline::splashImage;
GameMenuPtr Swarmline::menu;
DStringArrayPtr Swarmline::menuTexts;

namespace {

const char16_t* const soundNames[] = {
    u"/swl/sound/menu",        u"/swl/sound/game",  u"/swl/sound/levelbegin",  u"/swl/sound/enemyshipblow",
    u"/swl/sound/heroblow",    u"/swl/sound/shootbee", u"/swl/sound/shoot",    u"/swl/sound/enemyvilet",
    u"/swl/sound/enemycomeback", u"/swl/sound/supershipblow"};

// The direction pictures of a kind, in direction order: facing down first, then round
// clockwise through left, up and right.
const char16_t* const directionSuffixes[] = {
    u"_1.png_lv", u"_2.png_lv", u"_3.png_lv", u"_4.png_lv", u"_1.png_up", u"_2.png_up", u"_3.png_up", u"_4.png_up",
    u"_1.png",    u"_2.png",    u"_3.png",    u"_4.png",    u"_1.png_dn", u"_2.png_dn", u"_3.png_dn", u"_4.png_dn"};

// The formation animation: flapping, then a look round.
const char16_t* const formationSuffixes[] = {
    u"_1.png", u"_5.png", u"_1.png", u"_5.png", u"_1.png",    u"_5.png",    u"_1.png",    u"_5.png",
    u"_1.png", u"_3.png", u"_1.png_dn", u"_3.png_dn", u"_1.png_lv", u"_3.png_lv", u"_1.png_up", u"_3.png_up"};

// The splash band behind the menus, darkened.
constexpr int32_t menuShade = static_cast<int32_t>(0xFFFFFF60);
// The screen height from which the large layout's tuning applies.
constexpr int32_t largeScreen = 320;
// The swoop's braking and falling on the small and the large screen.
constexpr int32_t smallRunAccel = 1200, largeRunAccel = 500;

// This game keeps its levels under its id followed by "S" and "M".
SoundOptions soundOptions() { return SoundOptions(GameTables::swarmlineId + u"S", GameTables::swarmlineId + u"M"); }

// The animation of a frame list in the loaded properties; an empty one when the list or a
// frame is missing (the look-up has said which), so that play goes on without the picture.
AnimationPtr animationFromList(const char16_t* key, int32_t delay) {
    AnimationPtr animation = Animation::fromProperty(key);
    if (!animation) animation = Animation::AnimationFromCount(0);
    animation->delay = delay;
    return animation;
}

// The first frame of an animation, or an empty picture.
GameImagePtr firstFrame(const AnimationPtr& animation) {
    // Callers centre by the frame's width and height, so an animation with no frames gives an
    // empty picture rather than a read out of range.
    if (animation->frames->length == 0) return new GameImage();
    return animation->frames[0];
}

GameImagePtr currentFrame(const AnimationPtr& animation) {
    // A current index past the last frame also yields an empty picture.
    if (animation->current >= animation->frames->length) return new GameImage();
    return animation->frames[animation->current];
}

int32_t nextRandom() { return GameLib::sharedRandom->nextInt(); }

int32_t randomBelow(int32_t n) { return GameLib::sharedRandom->nextAbsMod(n); }

bool largeLayout() { return ScreenCanvas::screenHeight >= largeScreen; }

}  // namespace

Swarmline::Swarmline() { theGame = this; }

// ---- Loading ----

// Each loading step ends with a step of the bar, shown at once: the mode's own paint would
// draw a menu that is not made yet over the splash.
void Swarmline::start() {
    gameState = STATE_MENU;
    splashImage = GameLib::showSplash(u"/swl/splash.jpg", 10);
    soundOptions().load();
    GameLib::advanceLoadingBar();
    GameLib::loadImageSet(u"/swl/all");
    GameLib::advanceLoadingBar();
    Sound::loadSounds(soundNames);
    GameLib::advanceLoadingBar();
    // The order below is needed. loadShipImages caches the canvas size that loadAnimations uses.
    // The alien pictures and animations must exist before buildFormation hands them to the aliens,
    // and listAliens flattens that formation. makeMenu's menu shows the texts that buildMenuTexts
    // makes. The bar advances ten times in all.
    loadShipImages();
    loadAlienImages();
    loadAnimations();
    buildFormation();
    listAliens();
    buildMenuTexts();
    makeMenu();
    Sound::play(menuTune, 1);
}

void Swarmline::loadShipImages() {
    canvasWidth = ScreenCanvas::screenWidth;
    canvasHeight = ScreenCanvas::screenHeight;
    lifeImage = GameImage::load(u"life.png");
    levelImage = GameImage::load(u"level.png");
    shipImage = GameImage::load(u"ship.png");
    // The ship's sizes come from its picture; the hit tests and the steering limits use them.
    SHIP_W = shipImage->width;
    SHIP_HALF_W = shipImage->width / 2;
    SHIP_H = shipImage->height;
    GameLib::advanceLoadingBar();
    bulletImage = GameImage::load(u"bullet.png");
    // One row of x and y per alien shot; startLevel marks every slot free.
    alienShots = new DintArray2d(ALIEN_SHOTS, 2);
    playerShot = new DintArray(2);
    GameLib::advanceLoadingBar();
}

void Swarmline::loadAlienImages() {
    alienImages = new AlienImageTable(KINDS);
    for (int kind = 0; kind < KINDS; ++kind) {
        GameImageArrayPtr images = new GameImageArray(DIRECTIONS);
        // Example: kind 0, direction 5 loads "fly1_2.png_up".
        const DStringPtr prefix = DStringPtr(u"fly") + (kind + 1);
        for (int d = 0; d < DIRECTIONS; ++d) images[d] = GameImage::load(prefix + directionSuffixes[d]);
        alienImages[kind] = images;
    }
    GameLib::advanceLoadingBar();
}

void Swarmline::loadAnimations() {
    // These properties hold the frame lists that animationFromList reads, so they are loaded
    // before it; "/res" is loaded afterwards for what follows.
    StringManager::loadProperties(u"/swl/anim");
    shipAnimation = animationFromList(u"mainship", SHIP_ANIMATION_DELAY);
    shipExplosion = animationFromList(u"explosion_ship", SHIP_EXPLOSION_DELAY);
    shotAnimation = animationFromList(u"bullet", SHOT_ANIMATION_DELAY);
    shotAnimation->reset();
    alienExplosion = animationFromList(u"explosion_enemy", ALIEN_EXPLOSION_DELAY);
    shipMaxX = canvasWidth - SHIP_HALF_W;
    shipX = canvasWidth / 2;
    // The ship stands above the bottom by its own height plus the flame's first frame, which
    // paintShip draws below it.
    shipY = canvasHeight - firstFrame(shipAnimation)->height - shipImage->height;
    StringManager::loadProperties(u"/res");
    loadFormationAnimations();
    EXPL_HALF_W = firstFrame(alienExplosion)->width / 2;
    EXPL_HALF_H = firstFrame(alienExplosion)->height / 2;
    GameLib::advanceLoadingBar();
}

void Swarmline::loadFormationAnimations() {
    flyAnimations = new AlienAnimationArray(KINDS);
    // There are sixteen frames per kind; for example, kind 2, frame 10 is "fly3_1.png_dn".
    const int32_t frameCount = sizeof formationSuffixes / sizeof formationSuffixes[0];
    for (int kind = 0; kind < KINDS; ++kind) {
        DStringArrayPtr names = new DStringArray(frameCount);
        const DStringPtr prefix = DStringPtr(u"fly") + (kind + 1);
        for (int i = 0; i < frameCount; ++i) names[i] = prefix + formationSuffixes[i];
        AnimationPtr animation = Animation::AnimationFromNames(names);
        animation->delay = FLY_DELAY;
        flyAnimations[kind] = animation;
    }
    const GameImagePtr first = firstFrame(flyAnimations[0]);
    // The kind and alien sizes both come from kind 0's first frame, so every kind is laid out at
    // that size.
    KIND_W = ALIEN_W = first->width;
    KIND_H = ALIEN_H = first->height;
    ALIEN_HALF_W = first->width / 2;
    ALIEN_HALF_H = first->height / 2;
}

// Columns are made from the middle outwards; each level start gives the rows their kinds.
void Swarmline::buildFormation() {
    diveCandidates = new AlienShipArray(DIVE_CANDIDATES);
    const DintArrayPtr sizes = GameTables::swarmlineTableA;
    formation = new AlienShipArray2d(ROWS);
    // Rows are built bottom up. The kind given here is the row's own index, and layOutFormation
    // replaces it by level; the points stay by row.
    for (int row = ROWS - 1; row >= 0; --row) {
        const int32_t size = sizes[row];
        AlienShipArrayPtr aliensOfRow = new AlienShipArray(size);
        for (int column = size / 2; column < size; ++column) aliensOfRow[column] = new AlienShip();
        for (int column = size / 2 - 1; column >= 0; --column) aliensOfRow[column] = new AlienShip();
        for (int column = 0; column < size; ++column) {
            AlienShipPtr alien = aliensOfRow[column];
            alien->setImage(alienImages[row]);
            alien->setAnimations(flyAnimations[row], alienExplosion);
            alien->points = GameTables::swarmlineTableC[row];
            alien->row = row;
            alien->column = column;
        }
        formation[row] = aliensOfRow;
    }
    GameLib::advanceLoadingBar();
}

void Swarmline::listAliens() {
    int32_t total = 0;
    // Aliens are listed row 0 first, column by column; testHits and activeDivers walk them in that
    // order.
    for (int row = 0; row < ROWS; ++row) total += formation[row]->length;
    aliens = new AlienShipArray(total);
    int32_t next = 0;
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < formation[row]->length; ++column) aliens[next++] = formation[row][column];
    aliveCount = total;
}

// The option items show the levels in force.
void Swarmline::buildMenuTexts() {
    DStringArrayPtr keys = GameTables::swarmlineMenuItems;
    keys[soundItem] = GameMenu::soundOptionKey(Sound::getSoundLevel());
    keys[musicItem] = GameMenu::musicOptionKey(Sound::getMusicLevel());
    menuTexts = MenuItems::textsOf(keys);
    GameLib::advanceLoadingBar();
}

void Swarmline::makeMenu() {
    menu = new GameMenu();
    menu->blendImage(splashImage, menuShade);
    createMenu(mainMenu);
    gameState = STATE_MENU;
    // Stars keep x and y in 16.16 fixed point, and scatterStars fills them at each level start.
    stars = new DintArray2d(STAR_LAYERS * STARS_PER_LAYER, 2);
    planets = new GameImageArray(4);
    // Loads "planet_1.png" to "planet_4.png"; movePlanet picks among these four.
    for (int i = 0; i < 4; ++i) planets[i] = GameImage::load(DStringPtr(u"planet_") + (i + 1) + u".png");
    // Set both ways: a later start may be on the other screen.
    RUN_ACCEL = largeLayout() ? largeRunAccel : smallRunAccel;
    GameLib::advanceLoadingBar();
}

// ---- Levels ----

int32_t Swarmline::kindOf(int32_t level, int32_t row) {
    // Each level shifts every kind one row down: row r at level L has the kind that row r − 1 had
    // at level L − 1. C++ % keeps the sign, so level 1, row 0 gives −1, which becomes KINDS − 1.
    const int32_t k = (level - row - 2) % KINDS;
    return k < 0 ? k + KINDS : k;
}

void Swarmline::startLevel() {
    Sound::play(levelBeginSound, 1);
    // Only level 1 resets the score and lives; every other level carries them on.
    if (level == 1) {
        score = 0;
        lives = 4;
    }
    // Past the last level the game ends through endGame, which offers the high-score name entry.
    if (level > LAST_LEVEL) {
        endGame();
        return;
    }
    // Level 1 allows one diver at a time with a base wait of 292; level 10 allows six with a base
    // of 220.
    maxDivers = level / 2 + 1;
    diveTimer = 0;
    diveSpan = diveBase = 300 - 8 * level;
    shipDead = false;
    shipExplosionDone = false;
    // Two shots per dive up to level 3, three from level 4, and four from level 8.
    SHOTS_PER_DIVE = level / 4 + 2;
    gameState = STATE_LEVEL_INTRO;
    stateTimer = LEVEL_INTRO_TIME;
    shipAnimation->reset();
    for (int i = 0; i < ALIEN_SHOTS; ++i) alienShots[i][0] = FREE;
    playerShot[0] = FREE;
    for (int i = 0; i < aliens->length; ++i) aliens[i]->state = AlienShip::IN_FORMATION;
    aliveCount = aliens->length;
    // swarmlineTableB becomes each row's live count, starting from the row sizes in
    // swarmlineTableA; killAlien lowers it and gatherCandidates reads it.
    for (int row = 0; row < ROWS; ++row) GameTables::swarmlineTableB[row] = GameTables::swarmlineTableA[row];
    layOutFormation();
    loadBackground();
    scatterStars();
}

void Swarmline::layOutFormation() {
    int32_t y = (ROW_GAP + KIND_H) * 5 + 4;
    // swayLimit starts at the canvas width so that layOutRow can only lower it.
    swayLimit = canvasWidth;
    alienBottom = canvasHeight;
    alienRightLimit = canvasWidth;
    for (int row = ROWS - 1; row >= 0; --row) {
        const int32_t kind = kindOf(level, row);
        for (int column = 0; column < formation[row]->length; ++column) {
            formation[row][column]->setImage(alienImages[kind]);
            formation[row][column]->setAnimations(flyAnimations[kind], alienExplosion);
        }
        layOutRow(row, y);
        // The rows are stacked by the frame's width.
        y -= KIND_W + ROW_GAP;
    }
}

// The right half from the middle outwards, then the left half; the top row's pair stands
// apart, with its column 0 to the right of column 1.
void Swarmline::layOutRow(int32_t row, int32_t y) {
    const AlienShipArrayPtr aliensOfRow = formation[row];
    const int32_t size = aliensOfRow->length, pitch = COLUMN_GAP + KIND_W;
    // Outside row 0, the right half starts half a pitch right of centre and the left half, below,
    // about half a pitch left of it, so neighbouring columns are a pitch apart across the middle.
    int32_t x = row == 0 ? (canvasWidth - 2 * KIND_W) / 2 : (pitch + canvasWidth) / 2;
    for (int column = size / 2; column < size; ++column) {
        AlienShipPtr alien = aliensOfRow[column];
        alien->x = alien->homeX = x;
        alien->y = alien->homeY = y;
        alien->side = 1;
        x += row == 0 ? 2 * KIND_W : pitch;
    }
    const int32_t secondRow = GameTables::swarmlineTableA[1];
    x = row == 0 ? pitch * secondRow / 4 + canvasWidth / 2 : canvasWidth / 2 - COLUMN_GAP / 2 - KIND_W / 2;
    for (int column = size / 2 - 1; column >= 0; --column) {
        AlienShipPtr alien = aliensOfRow[column];
        alien->x = alien->homeX = x;
        alien->y = alien->homeY = y;
        alien->side = 0;
        // swayLimit ends as the smallest left-half x less an alien's width, which is the room the
        // formation has on its left; sway uses the same bound in both directions.
        swayLimit = std::min(swayLimit, x - ALIEN_W);
        x -= row == 0 ? pitch * secondRow / 2 : pitch;
    }
}

// A level without a background picture plays on black. Level 0, which only the level code
// reaches, has no picture in the game's data: without one it is not drawn, and nothing is named.
void Swarmline::loadBackground() {
    // Backgrounds cycle 1, 2, 3, so level 4 uses 1 again. Level 0 gives −1 % 3 + 1 = 0.
    const int32_t n = (level - 1) % 3 + 1;
    background = nullptr;
    backgroundScroll = 0;
    try {
        background = DImage::createImage(DStringPtr(u"/swl/img/") + n + u".jpg");
    } catch (DExceptionPtr& e) {
        if (n != 0) DamageLog::name(DStringPtr(u"Swarmline: no background ") + n + u": " + DFailureReason::of(e));
    }
    // paintBackground divides by the height, so a picture without one is dropped and the level
    // plays on black.
    if (background && background->getHeight() < 1) background = nullptr;
}

void Swarmline::scatterStars() {
    for (int i = STAR_LAYERS * STARS_PER_LAYER - 1; i >= 0; --i) {
        // Positions are random whole pixels shifted into 16.16 fixed point.
        stars[i][0] = randomBelow(canvasWidth) << 16;
        stars[i][1] = randomBelow(canvasHeight) << 16;
    }
    planetIndex = 0;
    planetX = randomBelow(canvasWidth) << 16;
    // The first planet starts just above the top with no delay, so it drifts in at once.
    planetY = -(planets[0]->height << 16);
    planetTimer = 0;
}

void Swarmline::shipDestroyed() {
    shipDead = true;
    shipExplosionDone = false;
    shipExplosion->reset();
    playerShot[0] = FREE;
    // Because every alien shot is cleared here, the rest of moveAlienShots' loop finds no other
    // shot to hit the lost ship with in the same frame.
    for (int i = 0; i < ALIEN_SHOTS; ++i) alienShots[i][0] = FREE;
    fireTimer = FIRE_DELAY;
    Sound::play(heroBlowSound, 1);
    // lives counts ships in reserve. A loss with some left spends one; a loss with none goes to
    // the ship-lost pause.
    if (lives > 0) {
        lives -= 1;
        return;
    }
    gameState = STATE_SHIP_LOST;
    stateTimer = SHORT_PAUSE;
}

void Swarmline::addPoints(int32_t points) {
    const int32_t before = score;
    score += points;
    // An extra ship comes only when this call takes the score from below EXTRA_SHIP_SCORE to or
    // above it; later points past it give none.
    if (before >= EXTRA_SHIP_SCORE || score < EXTRA_SHIP_SCORE) return;
    lives += 1;
    Sound::play(extraShipSound, 1);
}

// ---- Menus ----

void Swarmline::createMenu(int mode) {
    // The mode being left is kept so that help and scores can return to it.
    previousMenuMode = menuMode;
    menuMode = mode;
    menu->selected = 0;
    menu->firstVisible = 0;
    switch (mode) {
        case mainMenu:
        case pauseMenu:
            MenuItems::setEnds(menuTexts, mode == pauseMenu);
            menu->setItems(menuTexts);
            menu->mode = GameMenu::listPage;
            break;
        case helpMenu:
            menu->layoutText(u"/swl/help.txt", nullptr);
            menu->mode = GameMenu::helpPage;
            menu->closeRequested = false;
            break;
        case scoresMenu:
            menu->loadHighScores(GameTables::swarmlineId, 1);
            menu->mode = GameMenu::scorePage;
            menu->closeRequested = false;
            break;
        default: break;
    }
    // The fire flag is cleared so it is not read again on the new page or in play.
    KeyState::fire = false;
}

void Swarmline::update() {
    switch (gameState) {
        case STATE_MENU: updateMenu(); break;
        case STATE_PLAY: updatePlay(); break;
        default: updateTimed(); break;
    }
}

void Swarmline::updateMenu() {
    menu->handleKeys();
    // Read after the keys, as the name the program takes when it ends comes from them.
    if (menu->mode == GameMenu::namePage && GameMenu::nameEntered) storeEnteredName();
    if (menu->selectionMade && (menuMode == mainMenu || menuMode == pauseMenu)) {
        menu->selectionMade = false;
        chooseItem(menu->selected);
        return;
    }
    if ((menuMode == helpMenu || menuMode == scoresMenu) && menu->closeRequested) leaveMenuPage();
}

void Swarmline::storeEnteredName() {
    menu->loadHighScores(GameTables::swarmlineId, 1);
    menu->insertHighScore(GameMenu::lastEnteredName, score);
    menu->saveHighScores(GameTables::swarmlineId, 1);
    createMenu(scoresMenu);
    // createMenu has just recorded the scores mode, which endGame set for the name page, as the
    // page to go back to. Setting it to the main menu makes closing the scores lead there.
    previousMenuMode = mainMenu;
    KeyState::fire = false;
    KeyState::doubleTap = KeyState::pointerDown = false;
}

void Swarmline::chooseItem(int32_t item) {
    // The same items serve both menus. In the pause menu, start resumes play and exit abandons the
    // game for the main menu; in the main menu, they start a game and leave the program.
    const bool paused = menuMode == pauseMenu;
    switch (item) {
        case startItem:
            if (paused) {
                gameState = STATE_PLAY;
                KeyState::fire = false;
                Sound::resumeAll();
            } else {
                startGame();
            }
            break;
        case scoresItem: createMenu(scoresMenu); break;
        case helpItem: createMenu(helpMenu); break;
        case soundItem: changeLevel(SoundOptions::effects); break;
        case musicItem: changeLevel(SoundOptions::music); break;
        case exitItem:
            if (paused) {
                Sound::stopAll();
                createMenu(mainMenu);
            } else {
                GameLib::returnToShell();
            }
            break;
        default: break;
    }
}

void Swarmline::startGame() {
    level = 1;
    startLevel();
    gameState = STATE_LEVEL_INTRO;
    stateTimer = LEVEL_INTRO_TIME;
    KeyState::fire = false;
    // stopAll also cuts off the level sound that startLevel just began, so that sound is played
    // again with the game tune.
    Sound::stopAll();
    Sound::play(levelBeginSound, 1);
    Sound::play(gameTune, -1);
}

void Swarmline::changeLevel(SoundOptions::Kind kind) {
    const int32_t item = kind == SoundOptions::music ? musicItem : soundItem;
    // The item's text becomes the one that step returns for the stepped level.
    menuTexts[item] = soundOptions().step(kind);
}

void Swarmline::leaveMenuPage() {
    HelpLayout::clear();
    createMenu(previousMenuMode);
    menu->closeRequested = false;
}

void Swarmline::updateTimed() {
    // A timer of 1 or more spends this frame, and the change comes on the first frame it is below
    // 1. Example: a timer of 100 with a framePeriod of 40 runs 100, 60, 20, −20 and changes on the
    // fourth frame.
    if (stateTimer >= 1) {
        stateTimer -= GameLib::framePeriod;
        return;
    }
    switch (gameState) {
        case STATE_LEVEL_INTRO: gameState = STATE_PLAY; break;
        case STATE_GAME_OVER: endGame(); break;
        // A lost ship keeps the play scene for SHORT_PAUSE, then shows the game-over banner for
        // GAME_OVER_TIME, then calls endGame.
        case STATE_SHIP_LOST:
            gameState = STATE_GAME_OVER;
            stateTimer = GAME_OVER_TIME;
            break;
        case STATE_LEVEL_CLEARED:
            level += 1;
            startLevel();
            break;
        default: break;
    }
}

void Swarmline::endGame() {
    Sound::stopAll();
    gameState = STATE_MENU;
    // menuMode is set first so that createMenu records the main menu as the page the scores return
    // to.
    menuMode = mainMenu;
    createMenu(scoresMenu);
    if (menu->isHighScore(score))
        menu->enterName();
    else
        createMenu(mainMenu);
}

// ---- Play ----

void Swarmline::updatePlay() {
    // A number entered in play jumps to that level; startLevel resets the score only when that
    // level is 1.
    if (KeyState::numberEntered) {
        KeyState::numberEntered = false;
        level = KeyState::enteredNumber;
        startLevel();
        return;
    }
    // A pause ends the frame: nothing that follows may override the menu.
    if (pauseRequested()) {
        KeyState::pauseKey = false;
        createMenu(pauseMenu);
        gameState = STATE_MENU;
        Sound::pauseAll();
        return;
    }
    // steerShip's double-tap result feeds fireShot. The scenery and the fire timer move on even
    // while the ship explodes, and waitForShip then stops the rest of the frame.
    fireShot(steerShip());
    scrollScenery();
    if (fireTimer > 0) fireTimer -= TIMER_STEP;
    // The frame that ends the wait only resets the aliens; play moves again on the next frame.
    if (waitForShip()) return;
    movePlayerShot();
    moveAlienShots();
    sway();
    scheduleDives();
    for (int i = 0; i < aliens->length; ++i) aliens[i]->update();
    testHits();
}

bool Swarmline::pauseRequested() const {
    if (KeyState::leftSoft || KeyState::rightSoft || KeyState::pauseKey) return true;
    const DImagePtr& icon = GameMenu::pauseImage;
    // A pointer press over the pause icon in the top-left corner also pauses, edges included.
    return icon && KeyState::pointerDown && KeyState::pointerX <= icon->getWidth() &&
           KeyState::pointerY <= icon->getHeight();
}

bool Swarmline::steerShip() {
    bool shot = false;
    int32_t toStylus = 0;
    // A drag steers, a double tap fires without steering, and a held pointer steers. The drag and
    // double-tap flags are used up here; the held one is not.
    if (KeyState::pointerDragged) {
        KeyState::pointerDragged = false;
        toStylus = KeyState::pointerX - shipX;
    } else if (KeyState::doubleTap) {
        KeyState::doubleTap = KeyState::pointerDragged = KeyState::pointerDown = false;
        shot = true;
    } else if (KeyState::pointerDown) {
        toStylus = KeyState::pointerX - shipX;
    }
    // Input is read and used up even while the ship explodes, and a double tap still returns its
    // shot.
    if (shipDead) return shot;
    // The ship moves only when the pointer is more than 3 pixels off its centre, and right wins
    // when both ways are asked. Example: shipX 100 and a pointer at 102 give 2, so there is no
    // move.
    if (KeyState::right || toStylus > 3 || KeyState::minusOneKey) {
        // The clamp keeps the ship's whole width on screen: shipX stays between SHIP_HALF_W and
        // canvasWidth − SHIP_HALF_W.
        if (shipX < shipMaxX) shipX = std::min(shipX + PLAYER_SPEED, shipMaxX);
    } else if (KeyState::left || toStylus < -3 || KeyState::minusTwoKey) {
        if (shipX > SHIP_HALF_W) shipX = std::max(shipX - PLAYER_SPEED, SHIP_HALF_W);
    }
    return shot;
}

// The shot may leave while the ship still explodes; it waits there until the ship is back.
void Swarmline::fireShot(bool stylusShot) {
    // Only one player shot flies at a time, and none leaves until fireTimer is below 1.
    if (!(KeyState::fire || KeyState::up || stylusShot) || playerShot[0] != FREE || fireTimer >= 1) return;
    Sound::play(shootSound, 1);
    playerShot[0] = shipX;
    // The shot starts at the ship's x, its top a bullet's height above the ship's top.
    playerShot[1] = shipY - bulletImage->height;
}

void Swarmline::scrollScenery() {
    if (background) {
        // The scroll moves one pixel a frame in 16.16, and paintBackground draws from minus this
        // offset, so the picture moves down. Example: with a height of 200, a scroll of 0 wraps to
        // 199 and is drawn at y = −199, then at −198.
        backgroundScroll -= 65536;
        if (backgroundScroll < 0) backgroundScroll += background->getHeight() << 16;
    }
    moveStars();
    movePlanet();
}

void Swarmline::moveStars() {
    for (int i = 0; i < STAR_LAYERS * STARS_PER_LAYER; ++i) {
        // Each layer falls at its own 16.16 speed from swarmlineTableD; a star past the bottom
        // comes back at the top at a new x.
        stars[i][1] += GameTables::swarmlineTableD[i / STARS_PER_LAYER];
        if ((stars[i][1] >> 16) <= canvasHeight) continue;
        stars[i][0] = randomBelow(canvasWidth) << 16;
        stars[i][1] = 0;
    }
}

// A planet that has passed waits above the screen for the delay, then drifts in.
void Swarmline::movePlanet() {
    if (planetTimer >= 1) {
        planetTimer -= TIMER_STEP;
        return;
    }
    // Once the planet's top is below the screen, a new one of the four is chosen, centred on a
    // random x, and placed just above the top to wait out the delay.
    if ((planetY >> 16) > canvasHeight) {
        planetTimer = PLANET_DELAY;
        planetIndex = randomBelow(4);
        const GameImagePtr planet = planets[planetIndex];
        planetX = (randomBelow(canvasWidth) - planet->width / 2) << 16;
        planetY = -(planet->height << 16);
    }
    planetY += PLANET_SPEED;
}

bool Swarmline::waitForShip() {
    if (!shipDead) return false;
    if (!shipExplosionDone) return true;
    // The explosion has ended, as paintShip read from the animation. Aliens still exploding are
    // finished off, and every other alien goes back to its home in formation, shifted by the
    // current sway.
    shipDead = shipExplosionDone = false;
    playerShot[0] = FREE;
    for (int i = 0; i < aliens->length; ++i) {
        AlienShipPtr alien = aliens[i];
        if (alien->state == AlienShip::EXPLODING) alien->state = AlienShip::GONE;
        if (alien->state == AlienShip::GONE) continue;
        alien->state = AlienShip::IN_FORMATION;
        alien->x = alien->homeX + swayOffset;
        alien->y = alien->homeY;
        alien->direction = 0;
    }
    return true;
}

void Swarmline::movePlayerShot() {
    if (playerShot[0] == FREE) return;
    playerShot[1] -= PLAYER_SHOT_SPEED;
    // Past the top, the slot is freed and the fire delay begins.
    if (playerShot[1] >= 0) return;
    playerShot[0] = FREE;
    fireTimer = FIRE_DELAY;
}

void Swarmline::moveAlienShots() {
    for (int i = 0; i < ALIEN_SHOTS; ++i) {
        if (alienShots[i][0] == FREE) continue;
        alienShots[i][1] += ALIEN_SHOT_SPEED;
        const int32_t x = alienShots[i][0], y = alienShots[i][1];
        // The ship is hit by a shot at or below its top and within its half width on either side.
        if (y >= shipY && x >= shipX - SHIP_HALF_W && x <= shipX + SHIP_HALF_W) {
            alienShots[i][0] = FREE;
            shipDestroyed();
        } else if (y > canvasHeight) {
            alienShots[i][0] = FREE;
        }
    }
}

void Swarmline::sway() {
    if (swayDirection == 0) {
        swayOffset -= 1;
        // The offset runs to −(swayLimit + 1) and +(swayLimit + 1) before turning; with a limit of
        // 10 it turns at −11 and 11.
        if (-swayOffset > swayLimit) swayDirection = 1;
    } else {
        swayOffset += 1;
        if (swayOffset > swayLimit) swayDirection = 0;
    }
}

// Returning aliens count as divers until only a few are left.
int32_t Swarmline::activeDivers() const {
    int32_t active = 0;
    for (int i = 0; i < aliens->length; ++i) {
        const int32_t state = aliens[i]->state;
        if (state == AlienShip::LOOPING || state == AlienShip::ATTACKING ||
            (state == AlienShip::RETURNING && aliveCount > FEW_ALIENS))
            ++active;
    }
    return active;
}

void Swarmline::scheduleDives() {
    const int32_t active = activeDivers();
    diveTimer -= TIMER_STEP;
    // Nothing starts while the diver limit is reached or the timer has time left. Once FEW_ALIENS
    // or fewer remain, the limit rises to FEW_ALIENS until the next level start.
    if (active >= maxDivers || diveTimer > 0) return;
    if (aliveCount <= FEW_ALIENS) maxDivers = FEW_ALIENS;
    nextRandom();
    const int32_t count = gatherCandidates();
    if (count > 0) {
        // Scales a factor from 1 to 16 over the candidates, so the last one is the rarest pick.
        // Example: with 5 candidates, factors 1 to 3 pick index 0 and only 16 picks index 4.
        const int32_t i = std::clamp((((nextRandom() & 15) + 1) * (count - 1)) >> 4, 0, count - 1);
        AlienShipPtr alien = diveCandidates[i];
        // A candidate already out is not started again, and a returning one is started only when
        // few aliens are left. The timer is reset either way.
        if (alien->state == AlienShip::IN_FORMATION ||
            (alien->state == AlienShip::RETURNING && aliveCount <= FEW_ALIENS))
            alien->startDive();
    }
    // Example: b = 63 with a diveSpan of 292 gives (64 × 292) >> 8 = 73, so the next dive is due
    // after 73 + 292 = 365.
    const int64_t b = nextRandom() >> 24;
    diveTimer = (((b + 1) * diveSpan) >> 8) + diveBase;
}

// Rows 3 and 4 always send divers; row 2 unless both are whole; rows 1 and 0 once the rows
// below them are empty, or when only a few aliens are left.
int32_t Swarmline::gatherCandidates() {
    const DintArrayPtr alive = GameTables::swarmlineTableB, sizes = GameTables::swarmlineTableA;
    const bool few = aliveCount <= FEW_ALIENS;
    const bool admitted[ROWS] = {
        few || (alive[1] == 0 && alive[2] == 0 && alive[3] == 0 && alive[4] == 0),
        few || (alive[2] == 0 && alive[3] == 0 && alive[4] == 0),
        !(alive[3] >= sizes[3] && alive[4] >= sizes[4]),
        true,
        true};
    candidateCount = 0;
    for (int row = 0; row < ROWS; ++row) {
        if (!admitted[row]) continue;
        const AlienShipArrayPtr aliensOfRow = formation[row];
        // Aliens away on a dive still count as available; scheduleDives decides whether they can
        // start.
        const auto available = [&](int column) {
            const int32_t state = aliensOfRow[column]->state;
            return state != AlienShip::EXPLODING && state != AlienShip::GONE;
        };
        // Each admitted row offers its leftmost and rightmost available alien. A row with a single
        // available alien lists it twice, and an empty row lists none.
        for (int column = 0; column < aliensOfRow->length; ++column) {
            if (!available(column)) continue;
            diveCandidates[candidateCount++] = aliensOfRow[column];
            break;
        }
        for (int column = aliensOfRow->length - 1; column >= 0; --column) {
            if (!available(column)) continue;
            diveCandidates[candidateCount++] = aliensOfRow[column];
            break;
        }
    }
    return candidateCount;
}

// An alien the shot has just hit does not ram the ship as well, and a ship already lost is
// not lost again in the same frame.
void Swarmline::testHits() {
    // The loop stops as soon as the level's last alien is counted down.
    for (int i = 0; i < aliens->length && aliveCount > 0; ++i) {
        AlienShipPtr alien = aliens[i];
        if (alien->state == AlienShip::EXPLODING || alien->state == AlienShip::GONE) continue;
        if (testShot(alien)) continue;
        testRam(alien);
    }
    if (aliveCount > 0) return;
    // The play scene stays drawn for SHORT_PAUSE, and then updateTimed starts the next level.
    gameState = STATE_LEVEL_CLEARED;
    stateTimer = SHORT_PAUSE;
}

bool Swarmline::testShot(const AlienShipPtr& alien) {
    if (playerShot[0] == FREE ||
        !alien->hitTest(playerShot[0], playerShot[1], bulletImage->width, bulletImage->height))
        return false;
    addPoints(alien->points);
    playerShot[0] = FREE;
    fireTimer = FIRE_DELAY;
    killAlien(alien);
    return true;
}

void Swarmline::testRam(const AlienShipPtr& alien) {
    // The ship's box has its left edge SHIP_HALF_W left of shipX and its top at shipY. A ram also
    // scores the alien's points before the ship is lost.
    if (shipDead || !alien->hitTest(shipX - SHIP_HALF_W, shipY, SHIP_W, SHIP_H)) return;
    addPoints(alien->points);
    killAlien(alien);
    shipDestroyed();
}

void Swarmline::killAlien(const AlienShipPtr& alien) {
    // Only the counts change here: the row's live count drives gatherCandidates, and aliveCount
    // reaching zero ends the level.
    GameTables::swarmlineTableB[alien->row] -= 1;
    aliveCount -= 1;
}

// ---- Drawing ----

void Swarmline::paint() {
    switch (gameState) {
        case STATE_MENU: menu->paint(); break;
        case STATE_LEVEL_INTRO: paintIntro(); break;
        case STATE_GAME_OVER: paintGameOver(); break;
        // Ship lost and level cleared also draw the play scene, which update does not move in
        // those states.
        default: paintPlay(); break;
    }
}

void Swarmline::paintPlay() {
    paintBackground();
    paintStars();
    // The planet is hidden while it waits above the screen.
    if (planetTimer < 1) planets[planetIndex]->drawAt(planetX >> 16, planetY >> 16);
    paintShip();
    paintShots();
    for (int i = 0; i < aliens->length; ++i) aliens[i]->paint();
    paintHud();
}

void Swarmline::paintBackground() {
    const DGraphicsPtr& g = ScreenCanvas::screenGraphics;
    if (!background) {
        g->setColor(0x000000);
        g->fillRect(0, 0, canvasWidth, canvasHeight);
        return;
    }
    const int32_t width = background->getWidth(), height = background->getHeight();
    // scrollScenery keeps the scroll within [0, height), so the first tile row starts at or above
    // the top and the tiles cover the screen down to the bottom.
    for (int32_t y = -((backgroundScroll >> 16) % height); y < canvasHeight; y += height)
        for (int32_t x = 0; x < canvasWidth; x += width)
            g->drawImage(background, x, y, DGraphics::LEFT | DGraphics::TOP);
}

void Swarmline::paintStars() {
    const DGraphicsPtr& g = ScreenCanvas::screenGraphics;
    for (int i = 0; i < STAR_LAYERS * STARS_PER_LAYER; ++i) {
        g->setColor(GameTables::swarmlineColours[i / STARS_PER_LAYER]);
        const int32_t x = stars[i][0] >> 16, y = stars[i][1] >> 16;
        // A line from a point to itself draws one pixel.
        g->drawLine(x, y, x, y);
    }
}

void Swarmline::paintShip() {
    if (shipDead) {
        const GameImagePtr frame = currentFrame(shipExplosion);
        shipExplosion->paint(shipX - frame->width / 2, shipY - frame->height / 2);
        // Painting drives the end of the explosion: waitForShip reads this flag on the next
        // update.
        shipExplosionDone = shipExplosion->finished;
        return;
    }
    shipImage->drawAt(shipX - SHIP_HALF_W, shipY);
    const GameImagePtr flame = currentFrame(shipAnimation);
    shipAnimation->paint(shipX - flame->width / 2, shipY + shipImage->height);
}

void Swarmline::paintShots() {
    // While fire is ready, a bullet is shown on the ship's nose; it disappears while a shot flies
    // or the delay runs.
    if (playerShot[0] == FREE && fireTimer < 1 && !shipDead)
        bulletImage->drawAt(shipX - bulletImage->width / 2, shipY - bulletImage->height);
    for (int i = 0; i < ALIEN_SHOTS; ++i)
        if (alienShots[i][0] != FREE) bulletImage->drawAt(alienShots[i][0] - bulletImage->width / 2, alienShots[i][1]);
    if (playerShot[0] == FREE) return;
    const GameImagePtr frame = currentFrame(shotAnimation);
    shotAnimation->paint(playerShot[0] - frame->width / 2, playerShot[1]);
}

void Swarmline::paintHud() {
    const DImagePtr& icon = GameMenu::pauseImage;
    const int32_t scoreX = icon ? icon->getWidth() + 2 : 0;
    // The score starts two pixels right of the pause icon, or at the left edge when there is no
    // icon.
    ScreenCanvas::font(ScreenCanvas::numberFont0)->drawString(DString::valueOf(score), scoreX, 0, 0);
    // Level and life icons are laid out from the right edge leftwards, with the lives on the row
    // below the level icons.
    for (int i = 0; i < level; ++i) levelImage->drawAt(canvasWidth - (i + 1) * levelImage->width, 0);
    for (int i = 0; i < lives; ++i) lifeImage->drawAt(canvasWidth - (i + 1) * lifeImage->width, levelImage->height);
    if (icon) ScreenCanvas::screenGraphics->drawImage(icon, 0, 0, DGraphics::LEFT | DGraphics::TOP);
}

void Swarmline::paintIntro() {
    const DGraphicsPtr& g = ScreenCanvas::screenGraphics;
    g->setColor(0x000000);
    g->fillRect(0, 0, canvasWidth, canvasHeight);
    const ImageFontPtr banner = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int32_t h = banner->getHeight(), anchor = DGraphics::HCENTER | DGraphics::TOP;
    // Three lines are placed around the middle: a banner height of 10 on a screen 320 high puts
    // them at 137, 150 and 163.
    const int32_t y1 = canvasHeight / 2 - 2 * h - 3, y2 = y1 + h + 3, y3 = y2 + h + 3;
    banner->drawString(StringManager::getText(u"level") + u" " + level, canvasWidth / 2, y1, anchor);
    banner->drawString(StringManager::getText(u"score") + u" " + score, canvasWidth / 2, y2, anchor);
    const int32_t step = shipImage->width + 3;
    // The lives row, one ship picture each with 3 pixels between them, is centred.
    for (int i = 0; i < lives; ++i) shipImage->drawAt((canvasWidth - step * lives) / 2 + i * step, y3);
}

void Swarmline::paintGameOver() {
    const DGraphicsPtr& g = ScreenCanvas::screenGraphics;
    g->setColor(0x000000);
    g->fillRect(0, 0, canvasWidth, canvasHeight);
    const ImageFontPtr banner = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int32_t h = banner->getHeight(), anchor = DGraphics::HCENTER | DGraphics::TOP;
    banner->drawString(StringManager::getText(u"gameover"), canvasWidth / 2, canvasHeight / 2 - 2 * h - 3, anchor);
    banner->drawString(StringManager::getText(u"score") + u" " + score, canvasWidth / 2, canvasHeight / 2 - h, anchor);
}

// ---- Leaving ----

void Swarmline::stop() {
    Sound::stopAll();
    if (menu) menu->detach();
    releaseStatics();
}

// Everything loaded is dropped and the menu state is reset, so a later start builds from scratch.
void Swarmline::releaseStatics() {
    planets = nullptr;
    background = nullptr;
    menu = nullptr;
    playerShot = nullptr;
    alienShots = nullptr;
    stars = nullptr;
    aliens = nullptr;
    lifeImage = levelImage = shipImage = bulletImage = nullptr;
    shipAnimation = shipExplosion = shotAnimation = alienExplosion = nullptr;
    menuTexts = nullptr;
    formation = nullptr;
    alienImages = nullptr;
    diveCandidates = nullptr;
    flyAnimations = nullptr;
    splashImage = nullptr;
    gameState = STATE_MENU;
    menuMode = previousMenuMode = mainMenu;
    swayOffset = swayDirection = 0;
    fireTimer = alienShotTimer = 0;
    theGame = nullptr;
}
