/*
 * Plays the maze game: loading pictures and sounds, starting games and levels, the step run on
 * each play frame, and drawing. Every piece of state is static. Dotvor's menu code reads and sets
 * playMode, gameMode, levelsRandom and score, and this code calls Dotvor::showMenuPage to hand
 * control back. A game goes through newGame, then loadLevel (which loads the map and prepares the
 * level), then update steps. Those steps check for a pause, game over and the level rules, count
 * down the intro, move the fruit and run the actors. paint shows the intro, the game-over screen
 * or the play view, chosen from the same counters.
 */
#include "dotvorgame.h"
#include <algorithm>
#include "damagelog.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dotvor.h"
#include "drawingtarget.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "imagefont.h"
#include "keystate.h"
#include "screencanvas.h"
#include "sound.h"
#include "stringmanager.h"
#include "ticks.h"

using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImagePtr;

// releaseStatics puts most of these back to their starting values. It does not touch gameMode, the
// map and cell sizes, the speeds, wallSet, the view offset or newFrame.
DotvorGamePtr DotvorGame::game;
int32_t DotvorGame::playMode = 0;
int32_t DotvorGame::gameMode = DotvorGame::classic;
bool DotvorGame::levelsRandom = false;
int32_t DotvorGame::mapWidth = 0, DotvorGame::mapHeight = 0;
int32_t DotvorGame::cellWidth = 0, DotvorGame::cellHeight = 0;
int32_t DotvorGame::score = 0;
int32_t DotvorGame::lives = 0;
int32_t DotvorGame::fruitsEaten = 0;
int32_t DotvorGame::ghostsEaten = 0;
bool DotvorGame::ghostTouchEats = false;
bool DotvorGame::levelEnded = false;
int32_t DotvorGame::introSteps = 0, DotvorGame::levelEndSteps = 0, DotvorGame::gameOverSteps = 0;
int32_t DotvorGame::fruitDelay = 0;
int32_t DotvorGame::frightenSteps = 0;
int64_t DotvorGame::timeLimit = 0, DotvorGame::timeElapsed = 0, DotvorGame::pelletMoveTimer = 0;
int32_t DotvorGame::animTick = 0;
DWORD DotvorGame::animStamp = 0;
bool DotvorGame::animChanged = false;
int32_t DotvorGame::wallSet = 0;
int32_t DotvorGame::viewX = 0, DotvorGame::viewY = 0;
bool DotvorGame::newFrame = false;
int32_t DotvorGame::lastPointerX = -1, DotvorGame::lastPointerY = -1;
// These are the speeds used when cells are 9 pixels wide or less. setSpeeds sets them again from
// the cell size.
int32_t DotvorGame::playerSpeed = 3, DotvorGame::ghostSpeedNormal = 3, DotvorGame::ghostSpeedKill = 3,
        DotvorGame::ghostSpeedFrightened = 2, DotvorGame::ghostSpeedEyes = 4, DotvorGame::fruitSpeed = 10;
MapBasePtr DotvorGame::map;
DotvorBasePtr DotvorGame::player;
SpookyBasePtr DotvorGame::ghosts[4];
FruitBasePtr DotvorGame::fruit;
SpriteBasePtr DotvorGame::sprites[spriteSlots];
vector_3dPtr DotvorGame::ghostStartA, DotvorGame::ghostStartB, DotvorGame::ghostStartC, DotvorGame::ghostStartD;
GameImageArrayPtr DotvorGame::playerImages, DotvorGame::poweredImages, DotvorGame::ghostImages,
    DotvorGame::scoreImages;
AnimationPtr DotvorGame::deathFrames, DotvorGame::changeFrames;
AnimationPtr DotvorGame::fruitFrames[fruitKinds + 1];

namespace {

const char16_t* const soundNames[] = {
    u"/dtv/sound/eat the dot",   u"/dtv/sound/restart a ghost", u"/dtv/sound/newlevel",
    u"/dtv/sound/die",           u"/dtv/sound/eat the fruit",   u"/dtv/sound/eat the ghost",
    u"/dtv/sound/move the fruit", u"/dtv/sound/got the life",   u"/dtv/sound/menu",
    u"/dtv/sound/eat the super dot", u"/dtv/sound/game"};
const char16_t* const fruitNames[] = {u"cherry", u"vine", u"orange", u"plum", u"apple", u"pear", u"strawberries"};
const char16_t* const ghostColours[] = {u"red", u"green", u"orange", u"yellow"};
const char16_t* const ghostExtras[] = {u"eye1.png", u"eye2.png", u"eye3.png_mr", u"eye3.png",
                                       u"eyeD.png", u"eyeU.png", u"eyeR.png", u"eyeR.png_mr"};
// loadPictures reads one entry for each sprite slot, so this table must have at least spriteSlots
// entries.
const int32_t scorePoints[] = {200, 400, 800, 1000, 1600, 2000, 3000, 4000, 5000};
// The tile set of each map.
constexpr int32_t mapWallSets[] = {3, 1, 2, 3, 0, 1, 3, 2, 0, 1, 1, 1, 0};

// loadPictures fills slots 0 to 23: four pictures for each of the four colours, then the eight
// extras.
constexpr int32_t ghostTableSlots = 44;
// The maze clock ticks this often (milliseconds).
constexpr int32_t animMillis = 200;

// The map number is padded to two digits. For example, 3 gives "/dtv/maps/map03.txt" and 12 gives
// "/dtv/maps/map12.txt".
DStringPtr mapName(int32_t index) {
    return DStringPtr(index < 10 ? u"/dtv/maps/map0" : u"/dtv/maps/map") + index + u".txt";
}

}  // namespace

// The level number lives in the shared counters. The counter beside it at index 1 is reset
// together with it.
int32_t& DotvorGame::level() { return GameTables::dotvorCounters[0]; }

// ---- Set-up ----

void DotvorGame::init() {
    // A loading failure is logged and set-up carries on. A game cannot start later if the floor
    // tile is missing.
    try {
        Sound::loadSounds(soundNames);
        StringManager::loadProperties(u"/dtv/dotvor_anim");
        loadPictures();
        MapBase::loadTiles();
    } catch (DExceptionPtr& e) {
        DamageLog::name(DStringPtr(u"Can't create dotvor game ") + DFailureReason::of(e));
    }
    // Cells are square and take the first floor tile's width. Without that tile the size is 0,
    // which newGame refuses.
    const GameImagePtr& floor = MapBase::tiles[0][0];
    cellWidth = cellHeight = floor ? floor->width : 0;
    setSpeeds();
    introSteps = levelEndSteps = gameOverSteps = 0;
    level() = 0;
    GameTables::dotvorCounters[1] = 0;
    fruitsEaten = ghostsEaten = 0;
    levelsRandom = false;
}

void DotvorGame::loadPictures() {
    playerImages = new GameImageArray(16);
    const char16_t* const sides[] = {u"right", u"left", u"top", u"bottom"};
    // The pictures are indexed by side * 4 + frame. The file numbers run (i + 1) % 4 + 1, which
    // gives 2, 3, 4, 1 for frames 0 to 3.
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 4; ++i)
            playerImages[side * 4 + i] =
                GameImage::load(DStringPtr(u"dotvor_") + sides[side] + ((i + 1) % 4 + 1) + u".png");
    poweredImages = new GameImageArray(16);
    const char16_t* const letters[] = {u"R", u"L", u"U", u"D"};
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 4; ++i) {
            // Right and left use the same 2, 3, 4, 1 order. Up and down run 1 to 4.
            const int number = side < 2 ? (i + 1) % 4 + 1 : i + 1;
            poweredImages[side * 4 + i] = GameImage::load(DStringPtr(u"dotvor_m_") + letters[side] + number + u".png");
        }
    deathFrames = Animation::fromProperty(u"dotvor-death");
    changeFrames = Animation::fromProperty(u"dotvor-change");
    ghostImages = new GameImageArray(ghostTableSlots);
    for (int colour = 0; colour < 4; ++colour) {
        const DStringPtr base = ghostColours[colour];
        // Each colour takes four slots in a row, starting at colour * 4.
        ghostImages[colour * 4] = GameImage::load(base + u"_forward.png");
        ghostImages[colour * 4 + 1] = GameImage::load(base + u"_upward.png");
        ghostImages[colour * 4 + 2] = GameImage::load(base + u"_right.png_mr");
        ghostImages[colour * 4 + 3] = GameImage::load(base + u"_right.png");
    }
    for (int i = 0; i < 8; ++i) ghostImages[16 + i] = GameImage::load(ghostExtras[i]);
    // Slot 0 stays empty so that a fruit's kind, from 1 to fruitKinds, indexes this array
    // directly.
    for (int kind = 1; kind <= fruitKinds; ++kind) fruitFrames[kind] = Animation::fromProperty(fruitNames[kind - 1]);
    scoreImages = new GameImageArray(spriteSlots);
    for (int i = 0; i < spriteSlots; ++i)
        scoreImages[i] = GameImage::load(DStringPtr(u"cipher") + scorePoints[i] + u".png");
    for (SpriteBasePtr& slot : sprites) slot = nullptr;
}

void DotvorGame::setSpeeds() {
    const int32_t s = cellWidth;
    // Speeds scale with the cell width. For example, a width of 18 gives a player speed of 6, a
    // frightened speed of 4, an eyes speed of 8 and a fruit speed of 20. The fixed values below
    // are the same ones a width of 9 would give.
    if (s > 9) {
        playerSpeed = ghostSpeedNormal = ghostSpeedKill = s / 3;
        ghostSpeedFrightened = 2 * s / 9;
        ghostSpeedEyes = 4 * s / 9;
        fruitSpeed = 10 * s / 9;
    } else {
        playerSpeed = ghostSpeedNormal = ghostSpeedKill = 3;
        ghostSpeedFrightened = 2;
        ghostSpeedEyes = 4;
        fruitSpeed = 10;
    }
}

void DotvorGame::release() {
    playerImages = nullptr;
    ghostImages = nullptr;
    for (SpriteBasePtr& slot : sprites) slot = nullptr;
    player = nullptr;
    for (SpookyBasePtr& ghost : ghosts) ghost = nullptr;
    map = nullptr;
}

int32_t DotvorGame::randomInt(int32_t n) { return GameLib::sharedRandom->nextAbsMod(n); }

int32_t DotvorGame::randomPercent() { return GameLib::sharedRandom->nextAbsMod(100); }

// ---- Games and levels ----

bool DotvorGame::newGame() {
    // A cell size of zero comes from init not finding a floor picture.
    if (cellWidth < 1 || cellHeight < 1) return refuse(u"no floor picture gives the cell size");
    // Each game gets a new map of the size Dotvor set.
    map = new MapBase(mapWidth, mapHeight, cellWidth, cellHeight);
    level() = 0;
    GameTables::dotvorCounters[1] = 0;
    score = 0;
    levelEndSteps = 0;
    lives = 5;
    fruitsEaten = ghostsEaten = 0;
    levelEnded = false;
    // With levelEndSteps at 0, loadLevel goes straight to level 1. If the map fails, it has
    // already ended the game.
    if (!loadLevel(-1)) return false;
    centreView();
    return true;
}

bool DotvorGame::refuse(const DStringPtr& why) {
    DamageLog::name(DStringPtr(u"Dotvor cannot be played: ") + why);
    return false;
}

bool DotvorGame::loadLevel(int32_t) {
    // After a finished level, each call uses up one step of the wait and answers false until the
    // wait runs out. For example, with a wait of 3, the third call loads the next map. The
    // argument is ignored.
    if (levelEndSteps != 0) {
        levelEndSteps -= 1;
        if (levelEndSteps != 0) return false;
    }
    level() += 1;
    if (!loadMap(mapIndex(level()))) {
        endGame();
        return false;
    }
    prepareLevel();
    return true;
}

void DotvorGame::prepareLevel() {
    // The energiser and the ghost starts are placed before startLevel, because startLevel puts the
    // ghosts on those start vectors.
    placeEnergiser();
    placeGhostsAtRandom();
    pelletMoveTimer = 0;
    timeElapsed = 0;
    startLevel();
    fruitsEaten = 0;
}

int32_t DotvorGame::mapIndex(int32_t levelNumber) {
    // In random order, the map comes from a percentage. For example, with 13 maps, a percentage of
    // 99 gives 99 * 12 / 100 = 11.
    if (levelsRandom) return randomPercent() * (mapCount - 1) / 100;
    // In order, level 1 uses map 0 and the maps then repeat. A level of 0 or below gives -1 or
    // less here, which is turned into 0.
    const int32_t index = (levelNumber - 1) % mapCount;
    return index < 0 ? 0 : index;
}

bool DotvorGame::loadMap(int32_t index) {
    const DStringPtr name = mapName(index);
    try {
        map->load(name);
    } catch (DExceptionPtr& e) {
        return refuse(DFailureReason::of(e));
    }
    // The tile set has to be in MapBase before chooseTiles runs.
    wallSet = mapWallSets[index];
    MapBase::tileSet = wallSet;
    map->chooseTiles();
    return true;
}

// Random places come only from cells the player can reach: an energiser or a ghost shut
// away would make the level impossible.
bool DotvorGame::drawCell(const MapBase::Cells& cells, int32_t* x, int32_t* y) {
    // When there are no cells, the output values are left unchanged and the caller skips the
    // placement.
    if (cells.empty()) return false;
    const auto& chosen = cells[randomInt(int32_t(cells.size()))];
    *x = chosen.first;
    *y = chosen.second;
    return true;
}

void DotvorGame::placeEnergiser() {
    energiserCell = nullptr;
    // Only the time run has an energiser. In other modes energiserCell stays null, which
    // applyLevelRules checks.
    if (gameMode != timeRun) return;
    int32_t x, y;
    if (!drawCell(map->reachableEmptyCells(), &x, &y)) return;
    energiserCell = map->getCell(x, y);
    energiserCell->content = CellBase::energiser;
}

void DotvorGame::placeGhostsAtRandom() {
    if (gameMode != ghostHunt) return;
    // The ghost hunt scatters the ghosts over empty cells away from the start. The shared start
    // vectors are moved in place, in pixels, as cell times cell size.
    const MapBase::Cells cells = map->emptyCellsAwayFromStart(huntRestartMoves);
    for (const vector_3dPtr& start : {ghostStartA, ghostStartB, ghostStartC, ghostStartD}) {
        int32_t x, y;
        if (drawCell(cells, &x, &y)) start->set(x * cellWidth, y * cellHeight);
    }
}

void DotvorGame::startLevel() {
    Sound::play(newLevelSound, 1);
    levelEnded = false;
    for (SpriteBasePtr& slot : sprites) slot = nullptr;
    frightenSteps = 0;
    player = new DotvorBase();
    player->setPosition(map->playerStart->x, map->playerStart->y);
    // The ghosts are released 5, 15, 30 and 45 seconds after the level starts.
    constexpr int32_t kinds[] = {0, 1, 3, 2};
    const int32_t delays[] = {5 * stepsPerSecond, 15 * stepsPerSecond, 2 * 15 * stepsPerSecond,
                              3 * 15 * stepsPerSecond};
    const vector_3dPtr starts[] = {ghostStartA, ghostStartB, ghostStartC, ghostStartD};
    for (int i = 0; i < 4; ++i) {
        ghosts[i] = new SpookyBase(kinds[i], delays[i]);
        ghosts[i]->setPosition(starts[i]->x, starts[i]->y);
    }
    fruit = nullptr;
    // Fruit first appears after 3 seconds in the fruit hunt and after 30 seconds otherwise.
    fruitDelay = (gameMode == fruitHunt ? 3 : 30) * stepsPerSecond;
    // The intro, the wait after a finished level and the game-over pause each last two seconds.
    introSteps = levelEndSteps = gameOverSteps = 2 * stepsPerSecond;
    if (gameMode == ghostHunt) {
        // In the hunt, the ghosts start frightened and free straight away. A ghost from 1 to 3 is
        // already back to normal once that many ghosts have been eaten, for example two eaten
        // leaves ghosts 1 and 2 normal.
        frightenSteps = INT32_MAX;
        for (const SpookyBasePtr& ghost : ghosts) {
            ghost->startDelay = 0;
            ghost->frightened = true;
        }
        for (int i = 1; i <= 3; ++i)
            if (ghostsEaten >= i) ghosts[i]->frightened = false;
        // The hunt allows 61 minus the level in seconds, for example 60000 ms on level 1, and
        // never less than shortestKillTime.
        timeLimit = std::max<int64_t>((61 - level()) * 1000LL, shortestKillTime);
    }
    // The time run allows 30 seconds more for each level: 60000 ms on level 1 and 90000 ms on
    // level 2.
    if (gameMode == timeRun) timeLimit = (level() + 1) * 30000LL;
}

// ---- The step ----

void DotvorGame::update() {
    // An entered 0 toggles ghostTouchEats. Any other number n jumps to level n, because the level
    // is set to n - 1 and loadLevel adds one.
    if (KeyState::numberEntered) {
        KeyState::numberEntered = false;
        if (KeyState::enteredNumber == 0) {
            ghostTouchEats = !ghostTouchEats;
        } else {
            levelEnded = true;
            level() = KeyState::enteredNumber - 1;
            loadLevel(-1);
            if (playMode == 0) return;
        }
    }
    // The game pauses on either soft key, on the pause key, or on a press inside the pause sign's
    // area at the top right corner. When there is no sign, that area is empty.
    const DImagePtr& sign = GameMenu::pauseImage;
    const int signWidth = sign ? sign->getWidth() : 0, signHeight = sign ? sign->getHeight() : 0;
    if (KeyState::leftSoft || KeyState::rightSoft || KeyState::pauseKey ||
        (KeyState::pointerDown && KeyState::pointerX > ScreenCanvas::screenWidth - signWidth &&
         KeyState::pointerY < signHeight)) {
        KeyState::leftSoft = KeyState::rightSoft = KeyState::pauseKey = false;
        KeyState::pointerDown = false;
        Sound::pauseAll();
        Dotvor::showMenuPage(Dotvor::pausePage);
        playMode = 0;
        return;
    }
    // Once the game-over screen has run its course, it hands over to the menu, so nothing else
    // runs in that step.
    if (checkGameOver()) return;
    applyLevelRules();
    // A finished level waits here until loadLevel's countdown brings in the next map.
    if (levelEnded && !loadLevel(-1)) return;
    // During the intro, only the countdown moves. The step on which it reaches zero carries on
    // into play.
    if (introSteps > 0) {
        introSteps -= 1;
        if (introSteps != 0) return;
    }
    stepFruit();
    // The animation advances by wall-clock time every animMillis, whatever the step rate.
    if (millisSince(animStamp) > animMillis) {
        animTick += 1;
        animStamp = GetTickCount();
        animChanged = true;
    }
    stepActors();
}

bool DotvorGame::checkGameOver() {
    // This only applies once lives have run below zero. It counts down the game-over pause, and a
    // pause already at zero never ends the game from here.
    if (!player || lives >= 0 || gameOverSteps == 0) return false;
    gameOverSteps -= 1;
    if (gameOverSteps != 0) return false;
    Sound::stopAll();
    playMode = 0;
    player = nullptr;
    // A negative score is stored as 0 before the high-score check.
    if (score < 0) score = 0;
    GameMenuPtr menu = GameTables::dotvorMenu;
    menu->loadHighScores(gameMode, GameTables::dotvorId);
    if (menu->isHighScore(score)) {
        menu->enterName();
    } else {
        Dotvor::showMenuPage(Dotvor::mainPage);
    }
    return true;
}

// The clocks stand still while a finished level waits for the next map: a time-out then
// must neither cost a life nor undo the level.
void DotvorGame::applyLevelRules() {
    // A level ends when its dots are gone. In the fruit hunt it also ends after three fruits for
    // each level number, for example six on level 2.
    if (map->dotsLeft < 1) levelEnded = true;
    if (gameMode == fruitHunt && fruitsEaten >= level() * 3) levelEnded = true;
    if (levelEnded || (gameMode != timeRun && gameMode != ghostHunt)) return;
    // The clock only moves while the game is being played, by one step's worth of milliseconds.
    if (playMode == 1) timeElapsed += stepMillis;
    if (gameMode == ghostHunt) {
        // Two ghosts can be eaten in one step.
        if (ghostsEaten >= 4) {
            levelEnded = true;
            ghostsEaten = 0;
        } else if (timeElapsed >= timeLimit) {
            // A hunt that runs out of time costs a life and starts the level again while lives
            // remain.
            timeElapsed = 0;
            lives -= 1;
            if (lives >= 0) startLevel();
        }
        return;
    }
    // Without an energiser, which happens when no reachable cell was free, the time run has no
    // clock.
    if (!energiserCell) return;
    if (timeElapsed < timeLimit) {
        // The timer starts at 0, so the energiser moves on the first step and then every 30000 ms.
        // When time runs out, the level ends without costing a life.
        if (pelletMoveTimer <= 0) {
            pelletMoveTimer = 30000;
            moveEnergiser();
        }
    } else {
        levelEnded = true;
    }
    pelletMoveTimer -= stepMillis;
}

void DotvorGame::moveEnergiser() {
    int32_t x, y;
    // If there is no free cell, the energiser stays where it is.
    if (!drawCell(map->reachableEmptyCells(), &x, &y)) return;
    // The old cell is only cleared if it still holds the energiser. Its pixel area gives the cell
    // coordinates that clearCell needs.
    if (energiserCell->content == CellBase::energiser) {
        energiserCell->content = CellBase::empty;
        const rectanglePtr& area = energiserCell->area;
        map->clearCell(area->left / cellWidth, area->top / cellHeight);
    }
    energiserCell = map->getCell(x, y);
    energiserCell->content = CellBase::energiser;
}

// A fruit starts on a tunnel cell, or anywhere the player can go in a maze without one.
void DotvorGame::stepFruit() {
    // A fruit appears once the delay has run out and there is none on the board. Until then the
    // delay counts down, and it keeps counting below zero while a fruit is out.
    if (!fruit && fruitDelay < 1) {
        MapBase::Cells cells = map->tunnelCells();
        if (cells.empty()) cells = map->reachableEmptyCells();
        int32_t x, y;
        if (drawCell(cells, &x, &y)) {
            fruit = new FruitBase();
            // The kind runs from 1 to fruitKinds, to match the fruitFrames slots.
            fruit->kind = 1 + randomInt(fruitKinds);
            fruit->setPosition(x * cellWidth, y * cellHeight);
        }
    } else {
        fruitDelay -= 1;
    }
    // The fruit is held in a local while it updates, because updating it may clear the shared
    // pointer.
    if (FruitBasePtr current = fruit) current->update();
}

void DotvorGame::stepActors() {
    if (lives >= 0) {
        // The player may start the level again, which replaces it: it is held while it steps.
        if (DotvorBasePtr current = player) {
            current->update();
        } else {
            GameLib::diagnose(u"Error player is null!");
        }
    }
    // Each ghost is held the same way while it steps.
    for (int i = 0; i < 4; ++i)
        if (SpookyBasePtr ghost = ghosts[i]) ghost->update();
    for (SpriteBasePtr& slot : sprites)
        if (slot) slot->update();
}

// A map that cannot be played ends the game with a diagnostic; back to the main page.
void DotvorGame::endGame() {
    Sound::stopAll();
    playMode = 0;
    player = nullptr;
    Dotvor::showMenuPage(Dotvor::mainPage);
}

// ---- Drawing ----

void DotvorGame::paint() {
    if (!map) return;
    // Once the dots are cleared and the level waits for its next map, nothing is drawn, so the
    // last frame stays on screen.
    if (map->dotsLeft < 1 && levelEndSteps != 0) return;
    if (introSteps > 0) {
        paintIntro();
    } else if (lives < 0) {
        paintGameOver();
    } else {
        paintPlay();
    }
}

void DotvorGame::paintIntro() {
    fillScreen(backgroundColour);
    const ImageFontPtr title = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int x = ScreenCanvas::screenWidth / 2, line = title->getHeight() + 3;
    const int anchor = DGraphics::HCENTER | DGraphics::TOP;
    int y = (ScreenCanvas::screenHeight - 30) / 2;
    title->drawString(StringManager::getText(u"level") + u" " + level(), x, y, anchor);
    y += line;
    title->drawString(StringManager::getText(u"score") + u" " + score, x, y, anchor);
    y += line;
    // The row of lives uses slot 2, a frame facing right.
    const GameImagePtr picture = playerImages ? GameImagePtr(playerImages[2]) : GameImagePtr();
    if (!picture || lives <= 0) return;
    // The row is centred. For example, 3 lives with 18-pixel cells gives a spacing of 22 and a row
    // width of 62, starting 31 pixels left of the centre.
    const int spacing = cellWidth + 4, rowWidth = lives * spacing - 4;
    const DrawingTarget target(screen());
    for (int i = 0; i < lives; ++i) drawAt(picture, x - rowWidth / 2 + i * spacing, y);
}

void DotvorGame::paintGameOver() {
    fillScreen(backgroundColour);
    const ImageFontPtr title = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int x = ScreenCanvas::screenWidth / 2, line = title->getHeight() + 3;
    const int anchor = DGraphics::HCENTER | DGraphics::TOP;
    const int y = ScreenCanvas::screenHeight / 2 - 2 * title->getHeight() - 3;
    title->drawString(StringManager::getProperty(u"gameover"), x, y, anchor);
    title->drawString(StringManager::getText(u"score") + u" " + score, x, y + line, anchor);
}

void DotvorGame::paintPlay() {
    const int screenWidth = ScreenCanvas::screenWidth;
    // The maze is counted two cells wider than the map when deciding whether it must scroll.
    const int mazeWidth = (mapWidth + 2) * cellWidth;
    if (mazeWidth > screenWidth && player) {
        const int half = screenWidth / 2, centre = player->position->x + cellWidth / 2;
        // The view keeps the player centred, but not past either edge. For a 240-pixel screen and
        // a 400-pixel maze, a centre of 100 gives 0, 200 gives -80, and 350 gives -160.
        viewX = centre <= half ? 0 : centre < mazeWidth - half ? half - centre : screenWidth - mazeWidth;
    }
    map->paint(viewX, viewY, wallSet, backgroundColour);
    paintActors();
    paintCounter();
    // A missing pause sign is not drawn.
    if (const DImagePtr& sign = GameMenu::pauseImage)
        screen()->drawImage(sign, screenWidth, 0, DGraphics::RIGHT | DGraphics::TOP);
}

void DotvorGame::paintActors() {
    const DrawingTarget target(screen());
    if (fruit) fruit->paint(viewX, viewY);
    for (const SpookyBasePtr& ghost : ghosts)
        if (ghost) ghost->paint(viewX, viewY);
    if (player && lives >= 0) player->paint(viewX, viewY);
    for (const SpriteBasePtr& slot : sprites)
        if (slot) slot->paint(viewX, viewY);
}

void DotvorGame::paintCounter() {
    int64_t shown;
    if (gameMode == timeRun || gameMode == ghostHunt) {
        // The timed modes show whole seconds left. The fruit hunt shows the fruits still needed.
        // The classic mode shows no counter, and a negative value is shown as 0.
        shown = (timeLimit - timeElapsed) / 1000;
    } else if (gameMode == fruitHunt) {
        shown = level() * 3 - fruitsEaten;
    } else {
        return;
    }
    ScreenCanvas::font(ScreenCanvas::numberFont1)
        ->drawString(DStringPtr(u"") + int(std::max<int64_t>(shown, 0)), 2, viewY, DGraphics::LEFT | DGraphics::TOP);
}

void DotvorGame::centreView() {
    const int screenWidth = ScreenCanvas::screenWidth, screenHeight = ScreenCanvas::screenHeight;
    const int width = map->pixelWidth(), height = map->pixelHeight();
    // The maze is centred on the screen first.
    viewX = (screenWidth - width) >> 1;
    viewY = (screenHeight - height) >> 1;
    // A maze narrower than the screen stays centred, moved 7 pixels to the left.
    if (width <= screenWidth) {
        viewX -= 7;
        return;
    }
    if (!player) return;
    // A wider maze is shifted so the player sits between 20% and 80% of the screen in each
    // direction. For example, on a 240-pixel screen that is between 48 and 192.
    const int low = 20 * screenWidth / 100, high = 80 * screenWidth / 100;
    const int x = player->position->x + viewX;
    if (x > high) viewX -= x - high;
    if (x < low) viewX += low - x;
    const int lowY = 20 * screenHeight / 100, highY = 80 * screenHeight / 100;
    const int y = player->position->y + viewY;
    if (y > highY) viewY -= y - highY;
    if (y < lowY) viewY += lowY - y;
}

// ---- Steering ----

int32_t DotvorGame::readDirection() {
    // The codes are 0 for left, 1 for right, 2 for up, 3 for down, 4 for fire, and -1 for no
    // direction. Keys win over the pointer, in that order.
    if (KeyState::right) return 1;
    if (KeyState::left) return 0;
    if (KeyState::up) return 2;
    if (KeyState::down) return 3;
    if (KeyState::fire || KeyState::rightSoft) return 4;
    if (!KeyState::pointerDown) return -1;
    // A pointer held in one place is read once. On each new frame the same position gives -1,
    // while a pointer that has moved is read and clears newFrame.
    if (newFrame && KeyState::pointerX == lastPointerX && KeyState::pointerY == lastPointerY) return -1;
    newFrame = false;
    lastPointerX = KeyState::pointerX;
    lastPointerY = KeyState::pointerY;
    if (!player) return -1;
    const int sx = KeyState::pointerX - viewX, sy = KeyState::pointerY - viewY;
    const int px = player->position->x, py = player->position->y;
    const bool inRow = py < sy && sy < py + cellHeight, inColumn = px < sx && sx < px + cellWidth;
    // A press on the player's own cell gives no direction and is used up.
    if (inRow && inColumn) {
        KeyState::pointerDown = false;
        return -1;
    }
    // A press in the player's row or column moves straight along it. Otherwise the longer of the
    // two distances wins. For example, a press 60 pixels right and 5 pixels down goes right.
    if (inRow) return sx - px < 1 ? 0 : 1;
    if (inColumn) return sy - py > 0 ? 3 : 2;
    const int dx = sx - px, dy = sy - py;
    if (std::abs(dy) < std::abs(dx)) return dx < 1 ? 0 : 1;
    return dy > 0 ? 3 : 2;
}

// ---- Drawing routines and helpers ----

void DotvorGame::drawAt(const GameImagePtr& image, int x, int y) {
    if (image) image->drawAt(x, y);
}

void DotvorGame::drawCentred(const GameImagePtr& image, int x, int y) {
    if (image) image->drawAt(x - image->width / 2, y - image->height / 2);
}

void DotvorGame::fillScreen(int32_t colour) {
    screen()->setColor(colour);
    screen()->fillRect(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
}

const DGraphicsPtr& DotvorGame::screen() { return ScreenCanvas::screenGraphics; }

int32_t DotvorGame::frameCount(const AnimationPtr& animation) {
    return animation && animation->frames ? animation->frames->length : 0;
}

GameImagePtr DotvorGame::frame(const AnimationPtr& animation, int32_t index) {
    // A missing animation, or an index outside its frames, gives null rather than failing.
    if (index < 0 || index >= frameCount(animation)) return nullptr;
    return animation->frames[index];
}

// game->release runs before game is cleared. gameMode is left alone, so the chosen mode lasts the
// whole run.
void DotvorGame::releaseStatics() {
    if (game) game->release();
    game = nullptr;
    map = nullptr;
    player = nullptr;
    fruit = nullptr;
    for (SpookyBasePtr& ghost : ghosts) ghost = nullptr;
    for (SpriteBasePtr& slot : sprites) slot = nullptr;
    ghostStartA = ghostStartB = ghostStartC = ghostStartD = nullptr;
    playerImages = poweredImages = ghostImages = scoreImages = nullptr;
    deathFrames = changeFrames = nullptr;
    for (AnimationPtr& frames : fruitFrames) frames = nullptr;
    MapBase::releaseStatics();
    playMode = 0;
    levelsRandom = ghostTouchEats = levelEnded = false;
    score = lives = fruitsEaten = ghostsEaten = 0;
    introSteps = levelEndSteps = gameOverSteps = 0;
    frightenSteps = fruitDelay = 0;
    timeLimit = timeElapsed = pelletMoveTimer = 0;
    lastPointerX = lastPointerY = -1;
    animTick = 0;
    animStamp = 0;
    animChanged = false;
}
