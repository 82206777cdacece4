/*
 * Runs one tank battle: it loads the pictures, builds a level's field from a level record,
 * advances bullets, the player and the enemies on each step, handles bonuses, and paints the field
 * and the bottom panel. A shared grid holds everything in units, four to a tile block, as bits
 * plus owner indices; the owner of an item bit is its slot in items, and the owner of a tank bit
 * is an enemy index or playerOwner. The starts table holds one start point per row: x, y and
 * direction in columns 0 to 2, row 0 for the player. init must run before newGame or nextLevel,
 * those before loadLevel, and loadLevel before updateTanks and paint. A unit becomes tile / 4
 * pixels on the field image, images[0], and the panel is drawn into images[1].
 */
#include "gametanks.h"
#include <algorithm>
#include "damagelog.h"
#include "dfailurereason.h"
#include "dgraphics.h"
#include "dioexception.h"
#include "drawingtarget.h"
#include "gamelib.h"
#include "gamemain.h"
#include "gametables.h"
#include "imageatlas.h"
#include "imagefont.h"
#include "keystate.h"
#include "screencanvas.h"
#include "screencover.h"
#include "sound.h"
#include "stringmanager.h"
#include "tanktunables.h"
#include "ticks.h"

using dfc::io::DIOExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DintArray2d;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImageArray;
using dfc::microedition::lcdui::DImagePtr;

namespace {

// Sound numbers passed to Sound::play for a shot and for a burst.
constexpr int32_t shootSound = 3, blowSound = 4;
// The largest ring of blocks round the base.
constexpr int32_t baseWallRows = 9;
// Draws before a bonus is left where it fell.
constexpr int32_t bonusDraws = 64;

// The ground bit of a tile's ground number 1-5; 0 for none.
int32_t groundBit(int32_t ground) { return ground >= 1 && ground <= 5 ? 1 << (ground - 1) : 0; }

// Adding 4 keeps the sum positive for by = -1: direction 0 turned by -1 gives (0 - 1 + 4) % 4 = 3.
int32_t turned(int32_t direction, int32_t by) { return (direction + by + 4) % 4; }

}  // namespace

// ---- Setting up ----

void GameTanks::init(GameMain* main) {
    gameMain = main;
    levelCounter = score = killCounters = 0;
    levelOverX = ScreenCanvas::screenWidth / 2;
    // The objects must exist before anything can be placed or drawn; the images come after them.
    makeObjects();
    loadImages();
    loaded = true;
}

void GameTanks::makeObjects() {
    // Each enemy has one bullet slot with the same index; enemy i fires only enemyBullets[i].
    player = new GTNK();
    enemies = new GTNKArray(enemyCount);
    enemyBullets = new GBULArray(enemyCount);
    playerBullets = new GBULArray(playerBulletCount);
    for (int32_t i = 0; i < enemyCount; ++i) {
        enemies[i] = new GTNK();
        enemyBullets[i] = new GBUL();
    }
    for (int32_t i = 0; i < playerBulletCount; ++i) playerBullets[i] = new GBUL();
    // Slot 0 holds the field picture and slot 1 the bottom panel; both are created on first use.
    images = new DImageArray(2);
    starts = new DintArray2d(startRows, 3);
    // One row per recorded wall round the base: the item index in column 0 and its original kind
    // in column 1, so fortifyBase(false) can restore the kind.
    baseWalls = new DintArray2d(baseWallRows, 2);
}

GameImageArrayPtr GameTanks::numbered(const char16_t* prefix, int32_t count) {
    GameImageArrayPtr result = new GameImageArray(count);
    // Appends the index to the prefix: "expl" with count 4 loads expl0 to expl3.
    for (int32_t i = 0; i < count; ++i) result[i] = GameImage::load(DStringPtr(prefix) + i);
    return result;
}

// Index: animation offset (0 or 4) + type x 8 + direction. Pictures face left; on tiles wider
// than 16 pixels the up and down views are pictures of their own.
GameImageArrayPtr GameTanks::tankImages(const char16_t* prefix, int32_t types) {
    // The width of the player's first picture decides the naming scheme for enemies as well.
    const bool separate = GameImage::load(u"ptnk00")->width > 16;
    GameImageArrayPtr result = new GameImageArray(types * 8);
    for (int32_t type = 0; type < types; ++type)
        for (int32_t frame = 0; frame < 2; ++frame) {
            // Frame then type: prefix etnk, frame 1, type 3 gives etnk13; the large name has no
            // frame digit.
            const DStringPtr name = DStringPtr(prefix) + frame + type;
            const DStringPtr large = DStringPtr(prefix) + u"x" + type;
            // Frame 1 of type 2 starts at 4 + 16 = 20, and the four direction views follow from
            // there.
            const int32_t index = frame * 4 + type * 8;
            result[index + GTNK::LEFT] = GameImage::load(name);
            result[index + GTNK::RIGHT] = GameImage::load(name + u"_mr");
            result[index + GTNK::UP] = GameImage::load(separate ? large + u"-dn" : name + u"_dn");
            result[index + GTNK::DOWN] = GameImage::load(separate ? large + u"-up" : name + u"_up");
        }
    return result;
}

void GameTanks::loadImages() {
    yogImage = GameImage::load(u"yog");
    // All field pixel sizes come from this: a unit is tile / 4 pixels, and the floor of 4 keeps
    // that at least 1.
    tile = std::max(4, yogImage->width);
    enemyImages = tankImages(u"etnk", 8);
    playerImages = tankImages(u"ptnk", 4);
    panelIcons = numbered(u"stnk", 4);
    bonusImages = numbered(u"bonus", 6);
    arrivalImages = numbered(u"etsp", 2);
    shieldImages = numbered(u"ptsh", 2);
    explosionImages = numbered(u"expl", 4);
    waterImages = numbered(u"water", 2);
    blockImages = numbered(u"block", 2);
    houseImages = new GameImageArray(6);
    for (int32_t i = 0; i < 3; ++i) {
        houseImages[i] = GameImage::load(DStringPtr(u"house0") + i);
        houseImages[3 + i] = GameImage::load(DStringPtr(u"house1") + i);
    }
    bulletImages = new GameImageArray(4);
    bulletImages[GTNK::LEFT] = GameImage::load(u"bullet");
    bulletImages[GTNK::UP] = GameImage::load(u"bullet_dn");
    bulletImages[GTNK::RIGHT] = GameImage::load(u"bullet_mr");
    bulletImages[GTNK::DOWN] = GameImage::load(u"bullet_up");
    // Index 0 is drawn where a cell has no ground bit, and index bit + 1 for the lowest ground bit
    // set; lookOf replaces water0 with the animated water frames.
    const char16_t* grounds[] = {u"road", u"grass", u"water0", u"ruine", u"icebg", u"spice"};
    groundImages = new GameImageArray(6);
    for (int32_t i = 0; i < 6; ++i) groundImages[i] = GameImage::load(grounds[i]);
    maskImage = GameImage::load(u"mask");
    baseImage = GameImage::load(u"gerb_OK");
    baseLostImage = GameImage::load(u"gerb_GO");
    lifeIcon = GameImage::load(u"ptnk00");
}

void GameTanks::release() {
    // The grid object stays; only its contents are released.
    if (grid) grid->release();
    if (player) player->deactivate();
    player = nullptr;
    enemies = nullptr;
    playerBullets = enemyBullets = nullptr;
    images = nullptr;
    drawnCells.clear();
    items = nullptr;
    enemyImages = playerImages = panelIcons = bonusImages = arrivalImages = shieldImages = nullptr;
    bulletImages = explosionImages = groundImages = waterImages = blockImages = houseImages = nullptr;
    yogImage = maskImage = baseImage = baseLostImage = lifeIcon = nullptr;
    gameMain = nullptr;
    loaded = false;
}

void GameTanks::newGame() {
    levelOver = levelWon = paused = levelLoaded = playerDead = false;
    // Makes resetPlayer give the player 3 lives for the new game.
    newGameStarted = true;
    redrawPanel = true;
    bonusTimer = 0;
    levelEndTick = 0;
    levelCounter = 1;
    score = 0;
    player->active = false;
    for (int32_t i = 0; i < playerBulletCount; ++i) playerBullets[i]->active = false;
    for (int32_t i = 0; i < enemyCount; ++i) enemyBullets[i]->active = false;
}

void GameTanks::nextLevel() {
    // Only a won level moves on; after a loss the same level number is played again.
    if (levelWon) {
        ++levelCounter;
        // The highest level reached is stored through gameMain as soon as it grows.
        if (gameMain && levelCounter > gameMain->openLevel) {
            gameMain->openLevel = levelCounter;
            gameMain->saveOpenLevel();
        }
    }
    redrawPanel = true;
    bonusTimer = 0;
    levelEndTick = 0;
    playerDead = levelOver = paused = newGameStarted = levelWon = levelLoaded = false;
    for (int32_t i = 0; i < playerBulletCount; ++i) playerBullets[i]->active = false;
    for (int32_t i = 0; i < enemyCount; ++i) enemyBullets[i]->active = false;
}

void GameTanks::endLevel(bool won) {
    levelWon = won;
    levelOver = true;
    // The panel is repainted before the tick is taken; updateTanks keeps the battle running for
    // gameTimeLast milliseconds after levelEndTick.
    paintPanel();
    levelEndTick = GetTickCount();
}

// ---- The field ----

void GameTanks::loadLevel() {
    // Cleared first, so a level that fails to read stays marked as not loaded.
    levelLoaded = false;
    spawnCountdown = TankTunables::newUnitTime;
    bonusTimer = 0;
    freezeTimer = 0;
    // The player starts each level shielded.
    shieldTimer = TankTunables::shieldAtStart;
    spadeTimer = 0;
    battleClock = 0;
    const DStringPtr name = u"/tanks/dat/mapbcl.bin";
    TankLevelRecordPtr record;
    try {
        record = TankLevelRecord::read(GameLib::openResource(name), levelCounter, GameLib::servingEntry(name));
    } catch (DIOExceptionPtr& e) {
        // A level that cannot be read is logged and leaves levelLoaded false.
        DamageLog::name(DStringPtr(u"Tanks: level ") + levelCounter + u" cannot be played: " + DFailureReason::of(e));
        return;
    }
    buildField(record);
    // Made here, not by the first paint, so that a step never runs without it.
    makeFieldImage();
    // Paints the whole field at water frame 0, without the panel.
    redraw(false, 0);
    levelLoaded = true;
}

void GameTanks::buildField(const TankLevelRecordPtr& record) {
    // -1 in column 0 marks a start row that the level does not use.
    for (int32_t row = 0; row < startRows; ++row) starts[row][0] = starts[row][1] = starts[row][2] = -1;
    spawnPoints = 0;
    baseX = baseY = -1;
    // Each tile of the record becomes a 4 by 4 block of units.
    grid->init(record->widthTiles * 4, record->heightTiles * 4);
    grid->clear();
    // One item slot for each tile, enough for an item on every tile.
    items = new GITMArray(record->widthTiles * record->heightTiles);
    for (int32_t row = 0; row < record->heightTiles; ++row)
        for (int32_t column = 0; column < record->widthTiles; ++column)
            placeTile(record->tile(column, row), column * 4, row * 4);
    // Set after all tiles are placed, at the position of the base tile.
    grid->setBits(GameGrid::base, baseX, baseY);
    collectBaseWalls();
    // Each enemy takes its type from the record, by index.
    for (int32_t i = 0; i < enemyCount; ++i) enemies[i]->init(record->type(i));
    killCounters = 0;
    resetPlayer();
    // Enemies that start on the field are chosen from the top: start row 1 gets the last enemy,
    // row 2 the one before it.
    for (int32_t row = 1; row < startRows; ++row)
        if (starts[row][0] != -1) placeEnemy(enemyCount - row, row);
}

void GameTanks::placeTile(int32_t tileByte, int32_t x, int32_t y) {
    // The low 3 bits give the ground number, 1 to 5, and the rest give the code; a tile byte of 26
    // has ground 2 and code 3.
    grid->setBits(groundBit(tileByte & 7), x, y);
    const int32_t code = tileByte >> 3;
    if (code == TankLevelRecord::coverCode) {
        grid->setBits(GameGrid::cover, x, y);
    } else if (code >= TankLevelRecord::firstWallCode && code <= TankLevelRecord::lastWallCode) {
        // 0x04 equals groundBit(3), so the ground under a wall is drawn from groundImages[3].
        grid->clearBits(0x0F, x, y);
        grid->setBits(0x04, x, y);
        addItem(code - TankLevelRecord::firstWallCode, x, y);
    } else if (code == TankLevelRecord::playerStart) {
        addStart(0, x, y, GTNK::UP);
    } else if (code == TankLevelRecord::enemyStart) {
        // Enemy starts fill rows 1, 2 and onward in the order they are met.
        addStart(spawnPoints + 1, x, y, GTNK::DOWN);
    } else if (code == TankLevelRecord::baseCode) {
        baseX = x;
        baseY = y;
    } else if (code >= TankLevelRecord::firstCrateCode) {
        addItem(code - 5, x, y);
    }
}

void GameTanks::addItem(int32_t kind, int32_t x, int32_t y) {
    int32_t index = 0;
    while (index < items->length && items[index]) ++index;
    if (index == items->length) return;
    items[index] = new GITM();
    items[index]->init(kind, x, y);
    // The grid remembers the slot index as the block's item owner; lookOf and updateBullet look
    // the item up through it.
    grid->setBlockOwner(GameGrid::item, index, x, y);
}

// Row 0 is the player's; the enemies' rows count up to 5.
void GameTanks::addStart(int32_t row, int32_t x, int32_t y, int32_t direction) {
    starts[row][0] = x;
    starts[row][1] = y;
    starts[row][2] = direction;
    // spawnPoints ends as the highest enemy row filled.
    if (row > 0) spawnPoints = row;
}

void GameTanks::resetPlayer() {
    // An active player keeps its type and speed into the next level; lives are set to 3 only on a
    // new game.
    if (!player->active || newGameStarted) {
        if (newGameStarted) player->armour = 3;
        player->speed = 2;
        player->type = 0;
        newGameStarted = false;
    }
    player->place(starts[0][0], starts[0][1], starts[0][2]);
    player->active = true;
}

void GameTanks::placeEnemy(int32_t enemy, int32_t row) {
    const GTNKPtr& tank = enemies[enemy];
    tank->place(starts[row][0], starts[row][1], starts[row][2]);
    tank->setState(GTNK::BORN);
    // Claims the start block at once, so nothing else moves onto an arriving tank.
    grid->setBlockOwner(GameGrid::tank, enemy, tank->x, tank->y);
}

void GameTanks::collectBaseWalls() {
    baseWallCount = 0;
    // Visits the eight blocks around the base, four units apart; at most 8 rows are filled, which
    // fits the 9 rows of baseWalls.
    for (int32_t dy = -4; dy <= 4; dy += 4)
        for (int32_t dx = -4; dx <= 4; dx += 4) {
            const int32_t x = baseX + dx, y = baseY + dy;
            if ((dx == 0 && dy == 0) || !grid->blockInside(x, y)) continue;
            const int32_t index = grid->ownerAt(GameGrid::item, x, y);
            if (index < 0 || index >= items->length || !items[index]) continue;
            baseWalls[baseWallCount][0] = index;
            baseWalls[baseWallCount][1] = items[index]->kind;
            ++baseWallCount;
        }
}

// A block a tank stands on is left alone: walling it in would hold the tank for good.
void GameTanks::fortifyBase(bool on) {
    // When on is true, each wall becomes a full block; when it is false, it returns to the kind it
    // had when the level was built.
    for (int32_t row = 0; row < baseWallCount; ++row) {
        const GITMPtr& wall = items[baseWalls[row][0]];
        if (grid->testBlock(GameGrid::tank, wall->x, wall->y)) continue;
        wall->init(on ? GITM::wallBlock : baseWalls[row][1], wall->x, wall->y);
        // Releasing and then owning the block again restores the item bit even for a wall that was
        // shot away.
        grid->releaseBlock(GameGrid::item, wall->x, wall->y);
        grid->setBlockOwner(GameGrid::item, baseWalls[row][0], wall->x, wall->y);
        repaintBlock(wall->x, wall->y);
    }
}

void GameTanks::makeFieldImage() {
    // A field 13 tiles wide has a grid 52 units wide, and with a tile of 16 that is 52 * 16 / 4 =
    // 208 pixels.
    const int32_t width = grid->width * tile / 4, height = grid->height * tile / 4;
    const DImagePtr& field = images[0];
    // The field image is kept for the next level when the size matches.
    if (!field || field->getWidth() != width || field->getHeight() != height)
        images[0] = DImage::createImage(width, height);
}

// Drawn only when the block's pictures differ from those it was last drawn with.
void GameTanks::paintCell(int32_t x, int32_t y, int32_t waterFrame) {
    // Counts whole blocks, rounding a partial block up.
    const int32_t across = (grid->width + 3) / 4, down = (grid->height + 3) / 4;
    drawnCells.follow(images[0], across * down);
    const DrawnCells::Look look = lookOf(x, y, waterFrame);
    // The index is the block's row times the blocks across plus its column.
    if (!drawnCells.change(y / 4 * across + x / 4, look)) return;
    const int32_t px = x * tile / 4, py = y * tile / 4;
    // Drawn in this order, so the item sits on the emblem and the emblem on the ground; drawAt
    // draws into the DrawingTarget that the caller opened on the field image.
    for (const GameImagePtr* picture : {&look.ground, &look.emblem, &look.item})
        if (*picture) (*picture)->drawAt(px, py);
}

DrawnCells::Look GameTanks::lookOf(int32_t x, int32_t y, int32_t waterFrame) const {
    DrawnCells::Look look;
    const int32_t cell = grid->at(x, y);
    const int32_t ground = cell & GameGrid::groundBits;
    look.ground = groundImages[0];
    // The lowest ground bit wins: bits 0x06 pick bit 1, the water, which uses waterFrame so that
    // it changes between frames.
    for (int32_t bit = 0; bit < 5; ++bit)
        if (ground & (1 << bit)) {
            look.ground = bit == 1 ? waterImages[waterFrame & 1] : groundImages[bit + 1];
            break;
        }
    // The base shows its lost picture only after the level ends in a loss.
    if (cell & GameGrid::base) look.emblem = levelOver && !levelWon ? baseLostImage : baseImage;
    const int32_t index = grid->ownerAt(GameGrid::item, x, y);
    if (index < 0 || index >= items->length || !items[index]) return look;
    const GITMPtr& item = items[index];
    // Houses show wear by hit points: a second house with 1 hit point uses houseImages[(2 - 1) * 3
    // + 0] = houseImages[3].
    const int32_t wear = std::clamp(item->hitPoints - 1, 0, 2);
    if (item->kind == GITM::wallBlock) look.item = blockImages[item->hitPoints >= GITM::wallHitPoints ? 0 : 1];
    else if (item->kind <= GITM::secondHouse) look.item = houseImages[(item->kind - 1) * 3 + wear];
    else look.item = yogImage;
    return look;
}

void GameTanks::repaintBlock(int32_t x, int32_t y) {
    // Does nothing before the images are loaded or the field image is made.
    if (!images[0] || !groundImages) return;
    // Makes the field image the drawing target for paintCell's drawAt calls while this object
    // lives.
    const DrawingTarget field(images[0]->getGraphics());
    paintCell(x, y, 0);
}

void GameTanks::redraw(bool withPanel, int32_t waterFrame) {
    if (withPanel) paintPanel();
    if (!groundImages || !grid->created) return;
    makeFieldImage();
    const DrawingTarget field(images[0]->getGraphics());
    for (int32_t y = 0; y < grid->height; y += 4)
        for (int32_t x = 0; x < grid->width; x += 4) paintCell(x, y, waterFrame);
}

// ---- The battle step ----

// In 64 bits: tunables edited large must not overflow at a high level.
int32_t GameTanks::rollRange() const {
    // aiLevel plus aiPerLevel times the level; the clamp keeps the range at least 1 for
    // nextAbsMod.
    const int64_t range = int64_t(TankTunables::aiLevel) + int64_t(TankTunables::aiPerLevel) * levelCounter;
    return int32_t(std::clamp<int64_t>(range, 1, INT32_MAX));
}

void GameTanks::countKill(int32_t kind) {
    // Four 8-bit counters share killCounters, one for each kind & 3; a count of 256 wraps to 0
    // within its own byte.
    const int32_t shift = 8 * (kind & 3);
    const int32_t count = ((killCounters >> shift) & 0xFF) + 1;
    // For kind 1 the shift is 8: counters 0x0200 become 0x0300.
    killCounters = (killCounters & ~(0xFF << shift)) | ((count & 0xFF) << shift);
}

// Kinds 0 to 3 score 10, 20, 30 and 40 points each: two kills of kind 0 and one of kind 3 give 10
// * (2 + 4) = 60.
int32_t GameTanks::killPoints() const { return 10 * (kills(0) + 2 * kills(1) + 3 * kills(2) + 4 * kills(3)); }

bool GameTanks::updateTanks() {
    // Returns whether the battle should go on; a paused game keeps going without changing.
    if (paused) return true;
    battleClock += GTNK::stepMillis;
    // A timer stops counting once it is negative, so negative means not running; freezeTimer < 0
    // lets enemies move.
    for (int64_t* timer : {&shieldTimer, &freezeTimer, &spadeTimer, &bonusTimer})
        if (*timer >= 0) *timer -= GTNK::stepMillis;
    spawnCountdown -= GTNK::stepMillis;
    stepBullets();
    // The player's update decides whether the player can act this step.
    const bool playerReady = player->update();
    int32_t destroyed = 0;
    for (int32_t i = 0; i < enemyCount; ++i) {
        const GTNKPtr& enemy = enemies[i];
        enemy->update();
        if (enemy->isDestroyed) ++destroyed;
    }
    // The level is won once every enemy is destroyed.
    if (destroyed == enemyCount && !levelOver) endLevel(true);
    arrivals();
    // The player still acts after a won level but not after a lost one.
    if (playerReady && player->active && !playerDead && (!levelOver || levelWon)) playerTurn();
    if (!levelOver && freezeTimer < 0) enemiesTurn();
    if (!levelOver) return true;
    // After the level ends, this step reports true until gameTimeLast milliseconds have passed
    // since the end.
    return millisSince(levelEndTick) <= TankTunables::gameTimeLast;
}

void GameTanks::stepBullets() {
    // Opened on the field image, or on the atlas graphics before the field exists, for drawing
    // done while the bullets step.
    const DrawingTarget field(images[0] ? images[0]->getGraphics() : ImageAtlas::currentGraphics);
    auto stepOne = [this](const GBULPtr& bullet) {
        // Only a bullet that has stepped and is still flying is tested for hits; a false result
        // from updateBullet ends it.
        if (!bullet->active || !bullet->step() || bullet->state == GBUL::BURSTING) return;
        if (!updateBullet(bullet)) bullet->active = false;
    };
    for (int32_t i = playerBulletCount - 1; i >= 0; --i) stepOne(playerBullets[i]);
    for (int32_t i = 0; i < enemyCount; ++i) stepOne(enemyBullets[i]);
}

void GameTanks::arrivals() {
    int32_t onField = 0;
    for (int32_t i = 0; i < enemyCount; ++i)
        if (enemies[i]->hasBeenBorn && !enemies[i]->isDestroyed) ++onField;
    // The enemies on the field are counted on every step, but the rest waits until the countdown
    // runs out.
    if (spawnCountdown >= 0) return;
    if (onField >= arrivalCap()) {
        spawnCountdown = TankTunables::newUnitTime;
        return;
    }
    const int32_t point = nextSpawnPoint(), enemy = findFreeTank();
    if (point >= 0 && enemy >= 0) {
        spawnCountdown = TankTunables::newUnitTime;
        placeEnemy(enemy, point);
        redraw(true, 0);
    } else if (enemy < 0) {
        // No unborn enemy is left, so arrivals stop for the level; a blocked start point leaves
        // the countdown negative, and the next step tries again.
        spawnCountdown = never;
    }
}

void GameTanks::playerTurn() {
    if (grid->testBlock(GameGrid::bonus, player->x, player->y) & 0xFFFF) {
        applyBonus(bonusKind);
        takeBonus();
    }
    // spadeTimer stops at a value just under 0; any value below -1 unfortifies the base once and
    // sets -1, so this runs only once for each spade.
    if (spadeTimer < -1) {
        fortifyBase(false);
        spadeTimer = -1;
    }
    // Frees the player's own block so it does not block the move; markTank claims it again at the
    // end.
    grid->releaseBlock(GameGrid::tank, player->x, player->y);
    steerPlayer();
    // Fire is used up only when bullet 0 is free; the other player bullets are kept for
    // explosions.
    if ((KeyState::fire || KeyState::doubleTap) && !playerBullets[0]->active) {
        KeyState::fire = KeyState::doubleTap = false;
        playerBullets[0]->launch(player->x + GTNK::_XCO(player->direction), player->y + GTNK::_YCO(player->direction),
                                 player->direction, player->type, true, grid->width, grid->height, tile);
        Sound::play(shootSound, 1);
    }
    markTank(player, playerOwner);
}

void GameTanks::steerPlayer() {
    if (KeyState::pointerDown) {
        // Uses the same scrolling as paint, so the player's on-screen centre matches what is
        // shown.
        const int32_t fieldWidth = grid->width * tile / 4, fieldHeight = grid->height * tile / 4;
        const int32_t px = screenOf(player->pixelX()), py = screenOf(player->pixelY());
        const int32_t centreX = scrollX(ScreenCanvas::screenWidth, fieldWidth, px) + px + tile / 2;
        const int32_t centreY = scrollY(ScreenCanvas::screenHeight - panelHeight, fieldHeight, py) + py + tile / 2;
        const int32_t dx = KeyState::pointerX - centreX, dy = KeyState::pointerY - centreY;
        // A touch within 5 pixels of the centre does nothing, and the larger offset picks the
        // axis, with ties going vertical: dx = 10, dy = -10 moves UP.
        if (std::abs(dx) <= std::abs(dy)) {
            if (dy > 5) moveTank(player, GTNK::DOWN);
            else if (dy < -5) moveTank(player, GTNK::UP);
        } else if (dx > 5) {
            moveTank(player, GTNK::RIGHT);
        } else if (dx < -5) {
            moveTank(player, GTNK::LEFT);
        }
        return;
    }
    // Keys are checked in a fixed order, so up wins over the others when several are held.
    if (KeyState::up) moveTank(player, GTNK::UP);
    else if (KeyState::down) moveTank(player, GTNK::DOWN);
    else if (KeyState::left) moveTank(player, GTNK::LEFT);
    else if (KeyState::right) moveTank(player, GTNK::RIGHT);
}

void GameTanks::markTank(const GTNKPtr& tank, int32_t owner) {
    // A moving tank claims the block it is moving into rather than the one it stands on.
    if (tank->state == GTNK::MOVING)
        grid->setBlockOwner(GameGrid::tank, owner, tank->x + GTNK::_XMO(tank->direction),
                            tank->y + GTNK::_YMO(tank->direction));
    else
        grid->setBlockOwner(GameGrid::tank, owner, tank->x, tank->y);
}

void GameTanks::enemiesTurn() {
    for (int32_t i = 0; i < enemyCount; ++i) {
        const GTNKPtr& enemy = enemies[i];
        // Only tanks that are on the field and in the NORMAL state act; arriving, moving and
        // destroyed tanks are skipped.
        if (!enemy->hasBeenBorn || enemy->isDestroyed || enemy->state != GTNK::NORMAL) continue;
        grid->releaseBlock(GameGrid::tank, enemy->x, enemy->y);
        // Each enemy gets a roll from 0 to rollRange() - 1.
        steerEnemy(i, GameLib::sharedRandom->nextAbsMod(rollRange()));
    }
}

void GameTanks::steerEnemy(int32_t i, int32_t roll) {
    const GTNKPtr& enemy = enemies[i];
    // Aims only when roll is at least aiLevel; that can happen only when aiPerLevel times the
    // level adds to the range.
    aimAtTarget(roll, i);
    // With an aiLevel of 30 and a roll of 7, the tank moves ahead, and since 7 is below 10 it also
    // turns, by -1 because 7 is odd.
    if (enemy->state == GTNK::NORMAL && roll < TankTunables::aiLevel) moveTank(enemy, enemy->direction);
    if (enemy->state == GTNK::NORMAL && roll < TankTunables::aiLevel / 3)
        moveTank(enemy, turned(enemy->direction, roll % 2 ? -1 : 1));
    if (!enemyBullets[i]->active && enemy->canFire()) {
        enemyBullets[i]->launch(enemy->x + GTNK::_XCO(enemy->direction), enemy->y + GTNK::_YCO(enemy->direction),
                                enemy->direction, enemy->type, false, grid->width, grid->height, tile);
        Sound::play(shootSound, 1);
    }
    // A last try ahead, so a tank that could not move before keeps pressing the same way.
    if (enemy->state == GTNK::NORMAL) moveTank(enemy, enemy->direction);
    markTank(enemy, i);
}

void GameTanks::aimAtTarget(int32_t roll, int32_t i) {
    if (roll < TankTunables::aiLevel) return;
    const GTNKPtr& enemy = enemies[i];
    // Worked out in 64 bits, like rollRange, so a large level cannot overflow it.
    const int64_t reach = int64_t(TankTunables::aiDistance) + int64_t(levelCounter) * TankTunables::aiDistancePerLevel;
    auto aimAt = [&](int32_t targetX, int32_t targetY) {
        const int32_t dx = enemy->x - targetX, dy = enemy->y - targetY;
        // A target within 3 units across and within reach along the other axis draws the tank
        // toward it; dy >= 0 chooses UP.
        if (std::abs(dy) < reach && std::abs(dx) < 3) {
            moveTank(enemy, dy >= 0 ? GTNK::UP : GTNK::DOWN);
            return true;
        }
        if (std::abs(dx) < reach && std::abs(dy) < 3) {
            moveTank(enemy, dx >= 0 ? GTNK::LEFT : GTNK::RIGHT);
            return true;
        }
        return false;
    };
    // The base is aimed at first, and the player only when the base is not in line.
    if (!aimAt(baseX, baseY)) aimAt(player->x, player->y);
}

void GameTanks::moveTank(const GTNKPtr& tank, int32_t direction) {
    const int32_t x = tank->x + GTNK::_XMO(direction), y = tank->y + GTNK::_YMO(direction);
    // The tank always turns to face the direction, but it moves only when the next block is inside
    // the field and free.
    tank->turn(direction);
    if (grid->blockInside(x, y) && !grid->testBlock(GameGrid::blocksTank, x, y)) tank->setState(GTNK::MOVING);
}

int32_t GameTanks::findFreeTank() {
    // Takes the highest unborn index first, the same order in which buildField placed the starting
    // enemies.
    for (int32_t i = enemyCount - 1; i >= 0; --i)
        if (!enemies[i]->hasBeenBorn) return i;
    return -1;
}

// A level without enemy start points sends no enemy.
int32_t GameTanks::nextSpawnPoint() {
    if (spawnPoints <= 0) return -1;
    // The counter moves on even when the point turns out blocked: with 3 points, counters 1, 2 and
    // 3 give rows 2, 3 and 1.
    ++spawnCounter;
    const int32_t point = spawnCounter % spawnPoints + 1;
    if (starts[point][0] == -1 || grid->testBlock(GameGrid::blocksTank, starts[point][0], starts[point][1]))
        return -1;
    return point;
}

// ---- Bullets ----

bool GameTanks::updateBullet(const GBULPtr& bullet) {
    // A bullet leaving the grid ends at once.
    if (!grid->inside(bullet->x, bullet->y)) return false;
    static constexpr int32_t besideX[] = {0, 1, 0, -1}, besideY[] = {-1, 0, 1, 0};
    const int32_t direction = std::clamp(bullet->direction, 0, 3);
    int32_t hitX = bullet->x, hitY = bullet->y;
    // When the bullet's own cell does not stop bullets, the cell one unit ahead in its direction
    // is tested; direction 0 looks at y - 1 and direction 1 at x + 1.
    if (!(grid->at(hitX, hitY) & GameGrid::blocksBullet)) {
        hitX += besideX[direction];
        hitY += besideY[direction];
    }
    const int32_t cell = grid->at(hitX, hitY);
    const int32_t owner = grid->ownerField(hitX, hitY);
    bool burst = false;
    if (cell & GameGrid::base) {
        // The player loses a life only for the first hit on the base, while the level is still
        // running.
        if (!levelOver) --player->armour;
        endLevel(false);
        repaintBlock(baseX, baseY);
        burst = true;
    } else if (cell & GameGrid::item) {
        if (owner < items->length && items[owner]) {
            const GITMPtr& item = items[owner];
            // A full wall block takes damage only from a bullet of power 4; other items take any
            // shot.
            if (item->kind != GITM::wallBlock || bullet->power == 4) item->damage(bullet->power);
            // A destroyed item gives up its block, so tanks and bullets pass through it from then
            // on.
            if (!item->active) grid->releaseBlock(GameGrid::item, item->x, item->y);
            repaintBlock(item->x, item->y);
        }
        burst = true;
    } else if (cell & GameGrid::tank) {
        // Bullets do not hurt their own side: an enemy bullet that meets another enemy neither
        // bursts nor hurts it.
        if (!bullet->byPlayer && owner == playerOwner) {
            playerHit();
            burst = true;
        } else if (bullet->byPlayer && owner < enemyCount) {
            enemyHit(owner, bullet);
            burst = true;
        }
    }
    if (burst) {
        bullet->burst();
        Sound::play(blowSound, 1);
    }
    bool keep = true;
    // Called even after a burst, so a bullet can still take out an opposing shot on this step.
    clashBullets(bullet, &keep);
    return keep;
}

void GameTanks::playerHit() {
    // A shielded player is not hurt at all.
    if (shieldTimer >= 0) return;
    releaseTank(player);
    --player->armour;
    if (player->armour < 1) {
        endLevel(false);
        playerDead = true;
        return;
    }
    player->speed = 2;
    player->type = 0;
    // After a hit that leaves lives, the player starts again at the player start, back at base
    // speed and type, with a fresh shield.
    player->place(starts[0][0], starts[0][1], GTNK::UP);
    player->active = true;
    shieldTimer = TankTunables::shieldAtStart;
    // Repainted to show the new life count.
    paintPanel();
}

void GameTanks::enemyHit(int32_t n, const GBULPtr& bullet) {
    const GTNKPtr& enemy = enemies[n];
    // A tank that is still arriving cannot be hurt.
    if (enemy->state == GTNK::BORN) return;
    // Enemies of type 4 and up drop a bonus on every hit, even one that does not destroy them.
    if (enemy->type >= 4) placeBonus();
    enemy->armour -= bullet->power;
    if (enemy->armour >= 1) return;
    releaseTank(enemy);
    enemy->setState(GTNK::DESTROYED);
    countKill(enemy->type);
}

// A shot meeting an opposing one within a unit: both go.
void GameTanks::clashBullets(const GBULPtr& bullet, bool* keep) {
    auto near = [&bullet](const GBULPtr& other) {
        // Within 2 units on both axes counts as meeting.
        return other->active && other->state == GBUL::FLYING && std::abs(other->x - bullet->x) < 2 &&
               std::abs(other->y - bullet->y) < 2;
    };
    // An enemy shot takes away every player bullet it meets and bursts itself, but keep stays true
    // so its burst is still shown.
    if (!bullet->byPlayer) {
        for (int32_t i = 0; i < playerBulletCount; ++i)
            if (near(playerBullets[i])) {
                playerBullets[i]->active = false;
                bullet->burst();
                Sound::play(blowSound, 1);
            }
        return;
    }
    for (int32_t i = 0; i < enemyCount; ++i)
        if (near(enemyBullets[i])) {
            enemyBullets[i]->burst();
            Sound::play(blowSound, 1);
            *keep = false;
            return;
        }
}

void GameTanks::releaseTank(const GTNKPtr& tank) {
    // Releases the same block that markTank claimed: the target block while moving, otherwise the
    // block the tank stands on.
    if (tank->state == GTNK::MOVING)
        grid->releaseBlock(GameGrid::tank, tank->x + GTNK::_XMO(tank->direction),
                           tank->y + GTNK::_YMO(tank->direction));
    else
        grid->releaseBlock(GameGrid::tank, tank->x, tank->y);
}

// ---- Bonuses ----

void GameTanks::placeBonus() {
    grid->clearBits(GameGrid::bonus, bonusX, bonusY);
    bonusTimer = TankTunables::bonusShown;
    // Kinds 6 and 7 fold into 0, so kind 0 comes up 3 times in 8.
    bonusKind = GameLib::sharedRandom->nextAbsMod(8);
    if (bonusKind > 5) bonusKind = 0;
    for (int32_t draw = 0; draw < bonusDraws; ++draw) {
        // & 252 rounds down to a multiple of 4, the start of a block.
        bonusX = GameLib::sharedRandom->nextAbsMod(std::max(1, grid->width)) & 252;
        bonusY = GameLib::sharedRandom->nextAbsMod(std::max(1, grid->height)) & 252;
        const bool nearBase = std::abs(bonusX - baseX) < 8 && std::abs(bonusY - baseY) < 8;
        // Up to 64 tries to avoid water, items and the 8 units round the base; if every try fails,
        // the last position is used anyway.
        if (!nearBase && !grid->testBlock(GameGrid::water | GameGrid::item, bonusX, bonusY)) break;
    }
    grid->setBits(GameGrid::bonus, bonusX, bonusY);
}

bool GameTanks::isBonusShown() {
    // Clears the bonus from the grid once its time is up; paint calls this on every frame.
    if (bonusTimer > 0) return true;
    grid->clearBits(GameGrid::bonus, bonusX, bonusY);
    bonusTimer = 0;
    return false;
}

void GameTanks::takeBonus() {
    grid->clearBits(GameGrid::bonus, bonusX, bonusY);
    bonusTimer = 0;
    bonusKind = 0;
}

void GameTanks::applyBonus(int32_t kind) {
    switch (kind) {
        // Each star raises the type by one, to at most 3.
        case starBonus: player->type = std::min(player->type + 1, 3); break;
        case clockBonus: freezeTimer = TankTunables::freezeTime; break;
        case grenadeBonus: destroyAll(); break;
        case helmetBonus: shieldTimer = TankTunables::shieldTime; break;
        case tankBonus:
            ++player->armour;
            paintPanel();
            break;
        case spadeBonus:
            spadeTimer = TankTunables::spadeTime;
            fortifyBase(true);
            break;
        default: break;
    }
}

void GameTanks::destroyAll() {
    for (int32_t i = 0; i < enemyCount; ++i) {
        const GTNKPtr& enemy = enemies[i];
        // Each enemy on the field is destroyed and counted as a kill.
        if (!enemy->hasBeenBorn || enemy->isDestroyed) continue;
        releaseTank(enemy);
        countKill(enemy->type);
        enemy->setState(GTNK::DESTROYED);
        const GBULPtr explosion = freeExplosion();
        // Without a free bullet to carry it there is no explosion, but the enemy is still
        // destroyed.
        if (!explosion) continue;
        explosion->launch(enemy->x + 1, enemy->y + 1, GTNK::LEFT, 0, true, grid->width, grid->height, tile);
        if (explosion->active) explosion->burst();
    }
    // One sound for the whole blast.
    Sound::play(blowSound, 1);
}

// The player fires bullet 0 only; the others carry the grenade's explosions.
GBULPtr GameTanks::freeExplosion() {
    // Stops above index 0, which stays the player's own bullet.
    for (int32_t i = playerBulletCount - 1; i > 0; --i)
        if (!playerBullets[i]->active) return playerBullets[i];
    return nullptr;
}

// ---- The screen ----

int32_t GameTanks::scrollX(int32_t screenWidth, int32_t fieldWidth, int32_t player) {
    // A narrow field is centred; a wider one keeps the player centred but never scrolls past its
    // edges: screen 240, field 320 and player at 300 give 120 - 300 = -180, which is clamped to
    // -80.
    if (screenWidth >= fieldWidth) return (screenWidth - fieldWidth) / 2;
    return std::clamp(screenWidth / 2 - player, screenWidth - fieldWidth, 0);
}

int32_t GameTanks::scrollY(int32_t viewHeight, int32_t fieldHeight, int32_t player) {
    // A field that fits is placed at the top, above the panel.
    if (viewHeight >= fieldHeight) return 0;
    return std::clamp(viewHeight / 2 - player, viewHeight - fieldHeight, 0);
}

void GameTanks::paint() {
    const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
    const int32_t fieldWidth = grid->width * tile / 4, fieldHeight = grid->height * tile / 4;
    const int32_t ox = scrollX(width, fieldWidth, screenOf(player->pixelX()));
    const int32_t oy = scrollY(height - panelHeight, fieldHeight, screenOf(player->pixelY()));
    // Alternates every 500 milliseconds of battle time: 1 for the first 251, then 0; it drives the
    // shield, arrival and water frames and the bonus blink.
    const int32_t blink = battleClock % 500 < 251 ? 1 : 0;
    DGraphics& g = *ScreenCanvas::screenGraphics;
    if (redrawPanel) {
        // Repaints the field with the current water frame, then the panel; the second field pass
        // redraws only blocks whose look changed.
        redraw(false, blink);
        redraw(true, blink);
        redrawPanel = false;
    }
    // The screen is cleared only where something would otherwise show through.
    if (!coversScreen(ox, oy)) {
        g.setColor(0x000000);
        g.fillRect(0, 0, width, height);
    }
    if (gameMain) gameMain->paintSidePanels();
    if (images[0]) g.drawImage(images[0], ox, oy, DGraphics::TOP | DGraphics::LEFT);
    const int32_t px = ox + screenOf(player->pixelX()), py = oy + screenOf(player->pixelY());
    // Drawn under the tank, at the player's position.
    if (shieldTimer > 0) shieldImages[blink]->drawAt(px, py);
    if (!playerDead) paintTank(player, playerImages, ox, oy);
    for (int32_t i = 0; i < playerBulletCount; ++i) paintBullet(playerBullets[i], ox, oy);
    for (int32_t i = 0; i < enemyCount; ++i) {
        const GTNKPtr& enemy = enemies[i];
        if (enemy->hasBeenBorn && !enemy->isDestroyed) {
            if (enemy->state == GTNK::BORN)
                arrivalImages[blink]->drawAt(ox + screenOf(enemy->pixelX()), oy + screenOf(enemy->pixelY()));
            else
                paintTank(enemy, enemyImages, ox, oy);
        }
        paintBullet(enemyBullets[i], ox, oy);
    }
    // The bonus shows only on the blink-0 half of each cycle.
    if (isBonusShown() && blink == 0)
        bonusImages[std::clamp(bonusKind, 0, 5)]->drawAt(ox + bonusX * tile / 4, oy + bonusY * tile / 4);
    // Cover comes after the tanks and bullets, so anything under it is hidden.
    paintCover(ox, oy);
    // The panel goes at the bottom of the screen, over the field.
    if (images[1]) g.drawImage(images[1], 0, height - images[1]->getHeight(), DGraphics::TOP | DGraphics::LEFT);
    if (levelOver && !levelWon) {
        // No lives left means game over; otherwise the base was lost.
        const DStringPtr text = StringManager::getProperty(player->armour < 1 ? u"gameover" : u"basedestroy");
        if (text)
            ScreenCanvas::font(ScreenCanvas::hudFont0)
                ->drawString(text, levelOverX, height / 2, DGraphics::HCENTER | DGraphics::BOTTOM);
    }
}

// Whether the side panels, the field and the bottom panel leave none of the screen showing.
bool GameTanks::coversScreen(int32_t ox, int32_t oy) const {
    ScreenCover cover;
    if (gameMain) {
        const DImagePtr& left = gameMain->panelImages[GameMain::sideLeft];
        const DImagePtr& right = gameMain->panelImages[GameMain::sideRight];
        cover.add(left, 0, 0);
        if (right) cover.add(right, ScreenCanvas::screenWidth - right->getWidth(), 0);
    }
    // The field counts with the scroll applied, so a scrolled or small field can leave gaps.
    cover.add(images[0], ox, oy);
    if (images[1]) cover.add(images[1], 0, ScreenCanvas::screenHeight - images[1]->getHeight());
    return cover.whole();
}

void GameTanks::paintTank(const GTNKPtr& tank, const GameImageArrayPtr& frames, int32_t ox, int32_t oy) {
    // Uses the layout of tankImages: animation 5, type 2 and direction 1 give 4 + 16 + 1 = 21.
    const int32_t index = (tank->animation & 4) + (tank->type & 7) * 8 + std::clamp(tank->direction, 0, 3);
    // The player's images hold only 4 types, so an index past the end draws nothing.
    if (index < frames->length) frames[index]->drawAt(ox + screenOf(tank->pixelX()), oy + screenOf(tank->pixelY()));
}

void GameTanks::paintBullet(const GBULPtr& bullet, int32_t ox, int32_t oy) {
    if (!bullet->active) return;
    const int32_t x = ox + screenOf(bullet->pixelX()), y = oy + screenOf(bullet->pixelY());
    // Explosion frames are taken from the bullet's frame, kept within 0 to 3.
    if (bullet->state == GBUL::FLYING) bulletImages[std::clamp(bullet->direction, 0, 3)]->drawAt(x, y);
    else explosionImages[std::clamp(bullet->frame, 0, 3)]->drawAt(x, y);
}

void GameTanks::paintCover(int32_t ox, int32_t oy) {
    // Checks only the first unit of each block.
    for (int32_t y = 0; y < grid->height; y += 4)
        for (int32_t x = 0; x < grid->width; x += 4)
            if (grid->at(x, y) & GameGrid::cover) maskImage->drawAt(ox + x * tile / 4, oy + y * tile / 4);
}

// The panel's pieces, the waiting enemies and the player's lives.
void GameTanks::paintPanel() {
    if (!gameMain || !panelIcons) return;
    const int32_t width = ScreenCanvas::screenWidth;
    const DImagePtr& left = gameMain->panelImages[GameMain::bottomLeft];
    const DImagePtr& middle = gameMain->panelImages[GameMain::bottomMiddle];
    const DImagePtr& right = gameMain->panelImages[GameMain::bottomRight];
    // The height of the left piece sets the panel height, with panelHeight when the piece is
    // missing.
    const int32_t height = left && left->getHeight() > 0 ? left->getHeight() : panelHeight;
    // Made only once; its size stays even if the screen changes.
    if (!images[1]) images[1] = DImage::createImage(width, height);
    DGraphicsPtr g = images[1]->getGraphics();
    g->setColor(0x000000);
    g->fillRect(0, 0, width, height);
    const int32_t leftWidth = left ? left->getWidth() : 0;
    if (left) g->drawImage(left, 0, 0, DGraphics::TOP | DGraphics::LEFT);
    if (middle) g->drawImage(middle, leftWidth, 0, DGraphics::TOP | DGraphics::LEFT);
    if (right) g->drawImage(right, width, 0, DGraphics::TOP | DGraphics::RIGHT);
    // Large life icons move 8 pixels to the left.
    const int32_t iconX = leftWidth - (lifeIcon->width > 16 ? 8 : 0);
    {
        const DrawingTarget panel(g);
        // Unborn enemies sit in two rows, with columns going left: width 240 gives a step of 9 and
        // a firstX of 216, so enemy 5 goes to column 2 at x 198, in row 1, 12 pixels lower.
        const int32_t step = width / 128 + 8, firstX = width - width / 16 - step;
        for (int32_t i = 0; i < enemyCount; ++i) {
            if (enemies[i]->hasBeenBorn) continue;
            panelIcons[enemies[i]->type & 3]->drawAt(firstX - (i / 2) * step, height / 4 + (i % 2) * 12);
        }
        lifeIcon->drawAt(iconX, (height - lifeIcon->height) / 2);
    }
    const ImageFontPtr hud = ScreenCanvas::font(ScreenCanvas::hudFont0);
    const ImageFontPtr digits = ScreenCanvas::font(ScreenCanvas::numberFont0);
    const int32_t textX = iconX + lifeIcon->width + 2;
    hud->drawStringImpl(g, u"x", textX, height / 2, DGraphics::LEFT | DGraphics::VCENTER);
    // The life count shows no less than 0.
    digits->drawStringImpl(g, DStringPtr(u"") + std::max(0, player->armour), textX + hud->stringWidth(u"x") + 2,
                           height / 2, DGraphics::LEFT | DGraphics::VCENTER);
}
