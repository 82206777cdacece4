/*
 * Runs the brick game as a state machine over the statics declared in the header: start loads
 * options, pictures, sounds and menus in a fixed order, update dispatches on gameState every
 * frame, and paint draws what that state shows. Menu choices lead to a new game, the round list,
 * help, the score table or back to the shell. In play, readInput and stepPlay move the paddle,
 * balls and creatures until the bricks are cleared or the lives run out. Timed states hold for
 * statePause milliseconds counted from stateTimer, and stop releases the statics and returns
 * gameState to loading.
 */
#include "brixmoor.h"
#include <algorithm>
#include "ball.h"
#include "bricklist.h"
#include "bxmplatform.h"
#include "damagelog.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dgraphics.h"
#include "enemy.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "imagefont.h"
#include "keystate.h"
#include "menuitems.h"
#include "options.h"
#include "screencanvas.h"
#include "sound.h"
#include "soundoptions.h"
#include "stringmanager.h"
#include "ticks.h"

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

// Starts at loading, so paint shows the splash until start switches to the menu.
int32_t Brixmoor::gameState = Brixmoor::loading;
BrixmoorPtr Brixmoor::theGame;
PlatformPtr Brixmoor::platform;
BrickListPtr Brixmoor::brickList;
GameMenuPtr Brixmoor::mainMenu;
GameMenuPtr Brixmoor::scoreMenu;
ParticlesPtr Brixmoor::particles;
AnimationArrayPtr Brixmoor::bonusAnimations;
AnimationArrayPtr Brixmoor::monsterAnimations;
AnimationPtr Brixmoor::fireBallSmall;
AnimationPtr Brixmoor::fireBall;
AnimationPtr Brixmoor::fireBallBig;
GameImagePtr Brixmoor::ballSmallImage;
GameImagePtr Brixmoor::ballImage;
GameImagePtr Brixmoor::ballBigImage;
GameImagePtr Brixmoor::bulletImage;
GameImagePtr Brixmoor::bombImage;
DStringPtr Brixmoor::scoreLabel;
DStringPtr Brixmoor::pauseLabel;
// Read from the stored options in loadOptions; 1 means only the first round has been reached, and
// no round list is offered.
int32_t Brixmoor::openLevel = 1;
bool Brixmoor::gamePaused = false;
// Tick count at which the current timed state began; readInput also refreshes it every play frame.
DWORD Brixmoor::stateTimer = 0;

namespace {

// Must keep the order of the SoundIndex enum, because Sound::play is given enum values such as
// menuTune and dieSound as indexes into what loadSounds loaded from this list.
const char16_t* const soundNames[] = {
    u"/bxm/sound/menu",    u"/bxm/sound/game",        u"/bxm/sound/Respawn",
    u"/bxm/sound/die",     u"/bxm/sound/boom",        u"/bxm/sound/HitBrick",
    u"/bxm/sound/HitPlatform", u"/bxm/sound/HitUndestroyBrick", u"/bxm/sound/HitRegenBrick",
    u"/bxm/sound/shoot",   u"/bxm/sound/HitWall"};

// The splash band behind the menus, darkened.
constexpr int32_t menuShade = static_cast<int32_t>(0xFFFFFF60);

}  // namespace

// Registers the instance in theGame; updateMenu and moveEnemies test theGame for null after calls
// that may end the game.
Brixmoor::Brixmoor() { theGame = this; }

// The score is the brick list's hit count, so bricks and moveEnemies add to it directly; brickList
// must exist, which makePlayThings ensures.
int32_t Brixmoor::score() const { return brickList->hitsTaken; }

void Brixmoor::setScore(int value) { brickList->hitsTaken = value; }

// ---- Loading ----

void Brixmoor::start() {
    // The order matters: the menus blend the splash image, and resetField needs the particles,
    // balls, enemies and platform made just before it.
    const DWORD began = GetTickCount();
    gameState = loading;
    splashImage = GameLib::showSplash(u"/bxm/splash.jpg", 10);
    loadOptions();
    loadResources();
    makeMenus();
    loadBallImages();
    loadAnimations();
    makePlayThings();
    particles = new Particles();
    resetField();
    loadLabels();
    // The splash stays at least its time, however fast the loading.
    while (millisSince(began) < statePause) Sleep(10);
    // The last loading-bar step comes only after the minimum splash time has passed.
    GameLib::advanceLoadingBar();
    gameState = menu;
    Sound::play(menuTune, 1);
}

void Brixmoor::loadOptions() {
    SoundOptions(GameTables::brixmoorId).load();
    // Read with a default of 1 and a range of 1 to lastRound.
    openLevel = Options::load(GameTables::brixmoorId + u"openlevel", 1, {1, lastRound});
}

void Brixmoor::loadResources() {
    GameLib::loadImageSet(u"/bxm/all");
    // Thirteen slots so that bonus numbers 1 to 12 index directly; slot 0 stays empty.
    bonusAnimations = new AnimationArray(13);
    monsterAnimations = new AnimationArray(3);
    GameLib::advanceLoadingBar();
    Sound::loadSounds(soundNames);
    GameLib::advanceLoadingBar();
    lifeIcon = GameImage::load(u"lifeIcon.png");
    abyssImage = GameImage::load(u"abyss.png");
}

void Brixmoor::makeMenus() {
    mainMenu = new GameMenu();
    // Both menus darken the splash picture with menuShade, so splashImage must be loaded before
    // makeMenus runs.
    mainMenu->blendImage(splashImage, menuShade);
    mainMenu->layoutText(u"/bxm/help.txt", new DObjectArray(0));
    buildMenu();
    scoreMenu = new GameMenu();
    scoreMenu->loadHighScores(GameTables::brixmoorId, 1);
    scoreMenu->blendImage(splashImage, menuShade);
    // The score menu stays on its score page; it is only reloaded and repainted later.
    scoreMenu->mode = GameMenu::scorePage;
}

void Brixmoor::loadBallImages() {
    ballSmallImage = GameImage::load(u"ballSmall.png");
    ballImage = GameImage::load(u"ball1.png");
    ballBigImage = GameImage::load(u"ballBig.png");
    bulletImage = GameImage::load(u"bullet.png");
    bombImage = GameImage::load(u"bomba-monstr_0.png");
    GameLib::advanceLoadingBar();
}

void Brixmoor::loadAnimations() {
    StringManager::loadProperties(u"/bxm/anim");
    fireBallSmall = Animation::fromProperty(u"ballFireSmall");
    fireBall = Animation::fromProperty(u"ballFire");
    fireBallBig = Animation::fromProperty(u"ballFireBig");
    // Adding an int to the string appends its digits, giving the properties "monst0" to "monst2".
    for (int i = 0; i < 3; ++i) monsterAnimations[i] = Animation::fromProperty(DStringPtr(u"monst") + i);
    GameLib::advanceLoadingBar();
    // Slot 0 is left null; a capsule whose property is missing also stays null, and only found
    // capsules are reset.
    bonusAnimations[0] = nullptr;
    for (int i = 1; i <= 12; ++i) {
        AnimationPtr capsule = Animation::fromProperty(DStringPtr(u"bxm_bon") + i);
        if (capsule) capsule->reset();
        bonusAnimations[i] = capsule;
    }
    GameLib::advanceLoadingBar();
}

void Brixmoor::makePlayThings() {
    level = 1;
    // All 32 balls are made up front as a pool; the visible ones are kept at the front by
    // compactBalls.
    balls = new BallArray(ballCount);
    enemies = new EnemyArray(enemyCount);
    platform = new Platform();
    for (int i = 0; i < ballCount; ++i) balls[i] = new Ball(Ball::playing);
    GameLib::advanceLoadingBar();
    brickList = new BrickList();
    for (int i = 0; i < enemyCount; ++i) enemies[i] = new Enemy();
    setScore(0);
    // The paddle holds the same array, so the swaps made by compactBalls are seen by both.
    platform->balls = balls;
    platform->loadAnimations();
    for (int i = 0; i < ballCount; ++i) {
        // Each ball's side and top walls come from the field's left edge and the brick list's top.
        balls[i]->sideWall = BrickList::fieldLeft;
        balls[i]->topWall = brickList->top;
    }
    GameLib::advanceLoadingBar();
}

void Brixmoor::loadLabels() {
    StringManager::loadProperties(u"/res");
    scoreLabel = StringManager::getText(u"score") + u" ";
    pauseLabel = StringManager::getProperty(u"pause");
}

void Brixmoor::buildMenu() {
    DStringArrayPtr items = new DStringArray(itemCount);
    // The standard items are made from gamePaused, so buildMenu is called after every change of
    // that flag; it also puts the cursor back on the first item.
    MenuItems::setStandard(items, gamePaused);
    mainMenu->setItems(items);
    mainMenu->firstVisible = 0;
    mainMenu->selected = 0;
}

// ---- States ----

void Brixmoor::update() {
    // The ready state lasts a single frame before play; loading and any unknown state do nothing.
    switch (gameState) {
        case menu: updateMenu(); break;
        case scores: updateScores(); break;
        case help: updateHelp(); break;
        case roundChoice: updateRoundChoice(); break;
        case ready: gameState = play; break;
        case play: updatePlay(); break;
        case lifeLost:
        case roundStart: updateTimed(); break;
        case roundCheck: checkRound(); break;
        default: break;
    }
}

void Brixmoor::updateMenu() {
    mainMenu->handleKeys();
    if (mainMenu->selectionMade) {
        // chooseItem may leave for the shell, after which theGame can be null.
        chooseItem(mainMenu->selected);
        if (!theGame) return;  // left for the shell
    }
    // Once a name has been entered on the name page, it is stored with the score.
    if (gameState == menu && mainMenu->mode == GameMenu::namePage && GameMenu::nameEntered) storeEnteredName();
}

// The paused game is kept until CONTINUE or MAIN MENU: the items between leave it paused.
void Brixmoor::chooseItem(int item) {
    switch (item) {
        case startItem:
            // While a game is paused, the first item resumes it instead of starting a new one.
            if (gamePaused) {
                continueGame();
            } else {
                startGame();
            }
            break;
        case scoresItem: gameState = scores; break;
        case helpItem:
            gameState = help;
            mainMenu->mode = GameMenu::helpPage;
            // Leaving a game or the round list leaves the flag set, and the page would close at once.
            mainMenu->closeRequested = false;
            break;
        // The sound and music items step their level and rewrite their own item text in place.
        case soundItem: changeSoundLevel(SoundOptions::effects); break;
        case musicItem: changeSoundLevel(SoundOptions::music); break;
        case exitItem: leave(); break;
    }
}

void Brixmoor::startGame() {
    buildMenu();
    // A new game clears every ball and restores five lives; the score is cleared only where a
    // round is started directly.
    for (int i = 0; i < ballCount; ++i) balls[i]->setActive(false);
    lives = 5;
    // With only round 1 reached there is nothing to choose, so round 1 starts at once; otherwise
    // the round list opens.
    if (openLevel == 1) {
        setScore(0);
        beginRound(1);
    } else {
        offerRounds();
    }
}

void Brixmoor::continueGame() {
    gamePaused = false;
    gameState = play;
    // Clears the keys that chose CONTINUE, since a held soft key would make pauseRequested pause
    // again in the first frame.
    KeyState::right = KeyState::left = KeyState::rightSoft = KeyState::fire = KeyState::leftSoft = false;
    buildMenu();
    Sound::resumeAll();
}

// The rounds reached so far, the highest first, then the way back.
void Brixmoor::offerRounds() {
    gameState = roundChoice;
    mainMenu->setItems(MenuItems::levelChoice(openLevel));
    // Cleared for the same reason as on the help page: a flag left set would close the list at
    // once.
    mainMenu->closeRequested = false;
    mainMenu->mode = GameMenu::listPage;
}

void Brixmoor::changeSoundLevel(SoundOptions::Kind kind) {
    // Picks which item's text to replace, so the menu shows the new level of the kind that was
    // stepped.
    const int item = kind == SoundOptions::music ? musicItem : soundItem;
    mainMenu->items[item] = SoundOptions(GameTables::brixmoorId).step(kind);
}

void Brixmoor::leave() {
    if (!gamePaused) {
        // Without a paused game, EXIT leaves for the shell; with one, it only drops the game and
        // returns to the menu.
        GameLib::returnToShell();
        return;
    }
    Sound::stopAll();
    mainMenu->closeRequested = true;
    gamePaused = false;
    buildMenu();
    gameState = menu;
}

void Brixmoor::storeEnteredName() {
    // The table is reloaded before the insert, and saved right after it, so the stored table
    // includes the new entry.
    scoreMenu->loadHighScores(GameTables::brixmoorId, 1);
    scoreMenu->insertHighScore(GameMenu::lastEnteredName, score());
    scoreMenu->saveHighScores(GameTables::brixmoorId, 1);
    mainMenu->mode = GameMenu::listPage;
    // After storing, the game is reset to round 1 with five lives, and the score page opens with
    // its close flag cleared.
    setScore(0);
    level = 1;
    lives = 5;
    gameState = scores;
    scoreMenu->closeRequested = false;
    KeyState::fire = false;
}

void Brixmoor::updateScores() {
    // The flag is cleared before each handleKeys call, so only this frame's keys can close the
    // page; leaving puts the cursor on the scores item.
    scoreMenu->closeRequested = false;
    scoreMenu->handleKeys();
    if (!scoreMenu->closeRequested) return;
    gameState = menu;
    mainMenu->closeRequested = false;
    mainMenu->mode = GameMenu::listPage;
    mainMenu->selected = scoresItem;
}

void Brixmoor::updateHelp() {
    mainMenu->handleKeys();
    // Leaving help selects the help item again and scrolls the list back to the top.
    if (!mainMenu->closeRequested) return;
    mainMenu->closeRequested = false;
    gameState = menu;
    mainMenu->mode = GameMenu::listPage;
    mainMenu->selected = helpItem;
    mainMenu->firstVisible = 0;
}

void Brixmoor::updateRoundChoice() {
    mainMenu->handleKeys();
    if (!mainMenu->selectionMade) return;
    // Items are the rounds from openLevel down to 1, then the way back. With openLevel 4, index 1
    // starts round 4 − 1 = 3, and index 4 equals openLevel, so it is the way back to the menu.
    const int chosen = mainMenu->selected;
    // Restores the standard items before either branch, so the menu never shows the round list
    // again.
    buildMenu();
    if (chosen == openLevel) {
        gameState = menu;
        return;
    }
    setScore(0);
    beginRound(openLevel - chosen);
}

void Brixmoor::updatePlay() {
    // Pausing stores gamePaused, rebuilds the menu around it and pauses the sounds; only the pause
    // key is cleared here, and continueGame clears the soft keys.
    if (pauseRequested()) {
        gamePaused = true;
        KeyState::pauseKey = false;
        buildMenu();
        gameState = menu;
        Sound::pauseAll();
        return;
    }
    readInput();
    stepPlay();
}

// A soft key, the pause key, or the stylus on the pause sign in the top right corner.
bool Brixmoor::pauseRequested() const {
    if (KeyState::leftSoft || KeyState::rightSoft || KeyState::pauseKey) return true;
    const DImagePtr& sign = GameMenu::pauseImage;
    // Without a pause image, the width and height are 0, so no pointer position can satisfy the
    // test.
    const int width = sign ? sign->getWidth() : 0, height = sign ? sign->getHeight() : 0;
    // The touch area is the pause sign in the top right corner: with a 240-pixel screen and a
    // 20×16 sign, x must exceed 220 and y must be below 16.
    return KeyState::pointerDown && KeyState::pointerX > ScreenCanvas::screenWidth - width &&
           KeyState::pointerY < height;
}

void Brixmoor::updateTimed() {
    // Waits until more than statePause (1500 ms) has passed since stateTimer.
    if (millisSince(stateTimer) <= statePause) return;
    // After a lost life, play resumes with the balls reset on the paddle, or the game ends when no
    // lives remain; after a round start, the state goes to ready and then to play on the next
    // frame.
    if (gameState == lifeLost) {
        gameState = play;
        if (lives < 1) {
            gamePaused = false;
            buildMenu();
            endGame();
            return;
        }
    } else {
        gameState = ready;
    }
    // Clears anyKey and restarts the timer for the state just entered.
    KeyState::anyKey = false;
    stateTimer = GetTickCount();
}

// Bomb bricks lit by a blast were counted off when they lit; they do not hold the round.
void Brixmoor::checkRound() {
    // Recounts the standing hits instead of trusting toClear; when some remain, toClear is
    // corrected and play goes on.
    const int left = brickList->standingHits();
    if (left > 0) {
        brickList->toClear = left;
        gameState = play;
        return;
    }
    // A cleared round stops every ball; the last round ends the game, and any other round leads to
    // the next.
    for (int i = 0; i < ballCount; ++i) balls[i]->setActive(false);
    if (level == lastRound) {
        endGame();
        return;
    }
    goToRound(level + 1);
}

void Brixmoor::raiseOpenLevel() {
    // openLevel only rises, and each rise is saved at once.
    if (level <= openLevel) return;
    openLevel = level;
    GameMenu::saveOption(GameTables::brixmoorId + u"openlevel", openLevel);
}

// The open round rises only once the round has loaded: a round that cannot be played is
// never offered in the round choice.
void Brixmoor::goToRound(int round) {
    level = round;
    KeyState::anyKey = false;
    // The field is reset before loading. When the load fails, loadLevel has already ended the
    // game, so the state and timer are left as endGame set them.
    resetField();
    if (!loadLevel()) return;
    raiseOpenLevel();
    gameState = roundStart;
    stateTimer = GetTickCount();
}

void Brixmoor::beginRound(int round) {
    goToRound(round);
    // goToRound returns nothing, so roundStart is the sign that the round loaded; only then do the
    // respawn sound and the play tune start.
    if (gameState != roundStart) return;
    Sound::stopAll();
    Sound::play(respawnSound, 1);
    Sound::play(gameTune, -1);
}

bool Brixmoor::loadLevel() {
    try {
        // Any DException from loading is caught here; the log line names the round and the failure
        // reason, and the game goes back to the menu.
        brickList->loadRound(level);
        return true;
    } catch (DExceptionPtr& e) {
        DamageLog::name(DStringPtr(u"Brixmoor: round ") + level + u" cannot be played: " + DFailureReason::of(e));
        endGame();
        return false;
    }
}

// ---- Input and play ----

void Brixmoor::readInput() {
    stateTimer = GetTickCount();
    // Keys move the paddle at most once per frame, in one direction; the pointer can add a further
    // move in the same frame.
    if (KeyState::right || KeyState::minusOneKey) {
        platform->move(true);
    } else if (KeyState::left || KeyState::minusTwoKey) {
        platform->move(false);
    }
    if (KeyState::pointerDown) {
        // A dead zone of 3 pixels: a pointer at paddle x + 5 moves right, while one within ±3 of x
        // leaves the paddle still.
        const int offset = KeyState::pointerX - platform->x;
        if (offset > 3) platform->move(true);
        if (offset < -3) platform->move(false);
    }
    // A launch sets every ball in the pool flying, starts the gun when the paddle is armed, and
    // fires bullets.
    if (KeyState::up || KeyState::fire || KeyState::doubleTap) {
        KeyState::doubleTap = KeyState::anyKey = false;
        for (int i = 0; i < ballCount; ++i) balls[i]->flying = true;
        if (platform->state == Platform::arm) platform->startGunFire();
        platform->fireBullets();
    }
    // The entered number is consumed before the jump, so it is acted on only once.
    if (KeyState::numberEntered) {
        KeyState::numberEntered = false;
        jumpToRound(KeyState::enteredNumber);
    }
}

// The two digits after the code sequence; numbers that are no round are ignored.
void Brixmoor::jumpToRound(int round) {
    if (round < 1 || round > lastRound) return;
    // The jump restores five lives but keeps the score.
    lives = 5;
    goToRound(round);
}

void Brixmoor::stepPlay() {
    particles->step();
    // The end of the round is checked first; in the frame that enters roundCheck, nothing moves.
    if (brickList->toClear < 1) {
        gameState = roundCheck;
        KeyState::anyKey = false;
        stateTimer = GetTickCount();
        return;
    }
    // Caught bonuses may change the lives, which catchBonuses returns.
    lives = platform->catchBonuses(lives, ballCount);
    moveBalls();
    platform->stepBullets();
    moveEnemies();
}

void Brixmoor::moveBalls() {
    for (int i = 0; i < ballCount; ++i) moveBall(balls[i]);
    compactBalls();
}

void Brixmoor::moveBall(const BallPtr& ball) {
    const int x = platform->x, y = platform->y, half = platform->width / 2;
    // A ball that is not flying rides the paddle: on a sticky paddle it is stepped with the
    // paddle's span, otherwise it sits one pixel above it, offset by its radius.
    if (!ball->flying) {
        if (platform->sticky) {
            ball->step(x, y, x - half, x + half, true);
        } else {
            ball->setPosition(x + ball->radius, y - 1);
        }
        return;
    }
    // Swallowed balls are skipped, and when the ball walk returns true the ball's own step is
    // skipped this frame; a step that returns true counts as a lost ball.
    if (!ball->live || walk->walk(ball)) return;
    if (ball->step(x, y, x - half, x + half, platform->sticky)) loseBall();
}

// The visible balls move to the front of the pool, in their order.
void Brixmoor::compactBalls() {
    for (int i = 0; i < ballCount; ++i) {
        // Visible flags [T,F,F,T,T]: at i=1 the ball at 3 swaps in, giving [T,T,F,F,T]; at i=2 the
        // ball at 4 swaps in, giving [T,T,T,F,F]; at i=3 no visible ball follows, so the loop
        // returns.
        if (balls[i]->visible) continue;
        int next = i + 1;
        while (next < ballCount && !balls[next]->visible) ++next;
        if (next >= ballCount) return;
        const BallPtr hidden = balls[i];
        balls[i] = BallPtr(balls[next]);
        balls[next] = hidden;
    }
}

void Brixmoor::moveEnemies() {
    for (int i = 0; i < enemyCount; ++i) {
        EnemyPtr enemy = enemies[i];
        // A dead creature spawns again and takes no other part in this frame.
        if (!enemy->alive) {
            enemy->spawn();
            continue;
        }
        enemy->update();
        // Each creature deals with at most one ball per frame, thanks to the break below.
        for (int b = 0; b < ballCount; ++b) {
            BallPtr ball = balls[b];
            if (!ball->live || !enemy->touches(ball)) continue;
            // A gulper swallows balls whose look is below smallFire; any other touch kills the
            // creature, reverses the ball, and adds one hit to the score.
            if (enemy->kind == Enemy::gulper && ball->look < Ball::smallFire) {
                swallow(enemy, ball);
            } else {
                enemy->kill();
                ball->vx = -ball->vx;
                ball->vy = -ball->vy;
                brickList->hitsTaken += 1;
                Sound::play(hitBrickSound, 1);
                spawnParticles(10, Particles::spark, ball->x, ball->y, 0);
            }
            break;
        }
        // Stops as soon as a swallow has ended the play state, so the other creatures do not act
        // on a field that loseBall has just reset.
        if (!theGame || gameState != play) return;
    }
}

// The gulper keeps the ball it swallows. The last ball in play costs a life: with lives to
// spare a fresh ball is served, with the last one the game loses it as a fallen ball.
void Brixmoor::swallow(const EnemyPtr& enemy, const BallPtr& ball) {
    // The fresh ball is the first hidden one in the pool, given the swallowed ball's radius and
    // served on the paddle.
    if (platform->ballsInPlay == 1) {
        if (lives <= 1) {
            platform->ballsInPlay = 1;
            loseBall();
            return;
        }
        lives -= 1;
        Sound::play(dieSound, 1);
        BallPtr fresh;
        for (int i = 0; i < ballCount && !fresh; ++i)
            if (!balls[i]->visible) fresh = balls[i];
        if (!fresh) return;
        fresh->flying = fresh->visible = false;
        fresh->live = true;
        fresh->radius = ball->radius;
        fresh->serve(ball->radius + platform->x, platform->y - 1);
    } else {
        platform->ballsInPlay -= 1;
    }
    // In every case that reaches here, the swallowed ball leaves play and rides in the creature,
    // which becomes a carrier.
    ball->live = false;
    enemy->carried = ball;
    enemy->kind = Enemy::carrier;
}

void Brixmoor::loseBall() {
    // A life is lost only when the last ball in play is gone; the field is then reset and the
    // lifeLost banner holds for statePause.
    platform->ballsInPlay -= 1;
    if (platform->ballsInPlay >= 1) return;
    lives -= 1;
    Sound::play(dieSound, 1);
    resetField();
    gameState = lifeLost;
    stateTimer = GetTickCount();
}

void Brixmoor::resetField() {
    particles->clear();
    // Kills only the living creatures, so each one respawns through moveEnemies.
    for (int i = 0; i < enemyCount; ++i)
        if (enemies[i]->alive) enemies[i]->kill();
    for (int i = 0; i < ballCount; ++i) {
        BallPtr ball = balls[i];
        // Every ball goes back to speed 2, zero steps and the small look, inactive until it is
        // served.
        ball->speed = 2;
        ball->steps = 0;
        ball->setActive(false);
        ball->setLook(Ball::small);
    }
    platform->reset();
}

void Brixmoor::endGame() {
    Sound::stopAll();
    // The table is reloaded before the check. On a high score, name entry follows, and the score
    // is kept until storeEnteredName stores it; otherwise the game is reset at once.
    scoreMenu->loadHighScores(GameTables::brixmoorId, 1);
    if (scoreMenu->isHighScore(score())) {
        mainMenu->enterName();
    } else {
        setScore(0);
        lives = 5;
        level = 1;
        gamePaused = false;
        buildMenu();
    }
    gameState = menu;
}

// ---- Drawing ----

void Brixmoor::paint() {
    const DGraphicsPtr& g = ScreenCanvas::screenGraphics;
    switch (gameState) {
        case loading:
            // While loading, the screen is filled with a solid colour and the splash is centred on
            // it when it exists.
            g->setColor(0x721112);
            g->fillRect(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
            if (splashImage)
                g->drawImage(splashImage, ScreenCanvas::screenWidth / 2, ScreenCanvas::screenHeight / 2,
                             DGraphics::HCENTER | DGraphics::VCENTER);
            break;
        case menu:
        case help:
        case roundChoice: mainMenu->paint(); break;
        case scores: scoreMenu->paint(); break;
        case play: paintPlay(); break;
        case ready:
        case lifeLost:
        case roundStart: paintBanner(); break;
        default: break;
    }
}

void Brixmoor::paintPlay() {
    // Drawing order: the brick buffer first, then the bricks' ticks, the paddle, the creatures and
    // balls, and the HUD on top.
    ScreenCanvas::screenGraphics->drawImage(brickList->buffer, 0, 0, DGraphics::TOP | DGraphics::LEFT);
    brickList->tickAll();
    platform->paint();
    reserveBall();
    paintHud();
}

// When every ball in sight is inside a creature, a ball still in play goes back on the paddle.
void Brixmoor::reserveBall() {
    // Counts carriers and visible balls while painting. When the counts match, the first ball that
    // is live and flying is put back on the paddle with the last carrier's radius.
    int carriers = 0, carriedRadius = 0;
    for (int i = 0; i < enemyCount; ++i) {
        EnemyPtr enemy = enemies[i];
        enemy->paint();
        if (enemy->carried) {
            ++carriers;
            carriedRadius = enemy->carried->radius;
        }
    }
    int shown = 0;
    for (int i = 0; i < ballCount; ++i) {
        balls[i]->paint();
        if (balls[i]->visible) ++shown;
    }
    if (carriers != shown) return;
    for (int i = 0; i < ballCount; ++i) {
        BallPtr ball = balls[i];
        if (!ball->live || !ball->flying) continue;
        ball->flying = false;
        ball->visible = ball->live = true;
        ball->radius = carriedRadius;
        ball->serve(platform->x + carriedRadius, platform->y - 1);
        return;
    }
}

void Brixmoor::paintHud() {
    const int left = BrickList::fieldLeft, top = brickList->top, width = ScreenCanvas::screenWidth;
    // The life icon sits at the field's left edge, followed by "x" and the number of lives.
    lifeIcon->drawAt(left + 1, top - lifeIcon->height + 12);
    const DStringPtr times = u"x";
    const int timesX = left + lifeIcon->width + 2;
    const ImageFontPtr label = ScreenCanvas::font(ScreenCanvas::hudFont0);
    const ImageFontPtr numbers = ScreenCanvas::font(ScreenCanvas::numberFont0);
    label->drawString(times, timesX, top, 0);
    numbers->drawString(DString::valueOf(lives), timesX + label->stringWidth(times), top, 0);
    const DImagePtr& sign = GameMenu::pauseImage;
    const int signWidth = sign ? sign->getWidth() : 0;
    // Keeps the score clear of the pause sign: with fieldLeft 8 and a 20-pixel sign, the margin is
    // 22, so the score's right edge is at width − 22.
    const int margin = left < signWidth + 2 ? signWidth + 2 : left;
    numbers->drawString(DString::valueOf(score()), width - margin, top, DGraphics::TOP | DGraphics::RIGHT);
    // Sparks are drawn over the HUD text, and the pause sign is drawn last, at the top right.
    particles->paint();
    if (sign) ScreenCanvas::screenGraphics->drawImage(sign, width, 0, DGraphics::TOP | DGraphics::RIGHT);
}

void Brixmoor::paintBanner() {
    // The banner is drawn over the round's picture: "gameover" when no lives remain, otherwise the
    // round number, with the title two text lines and 3 pixels above the middle and the score one
    // line above it.
    ScreenCanvas::screenGraphics->drawImage(brickList->picture, 0, 0, DGraphics::TOP | DGraphics::LEFT);
    const ImageFontPtr banner = ScreenCanvas::font(ScreenCanvas::hudFont1);
    const int h = banner->getHeight(), x = ScreenCanvas::screenWidth / 2, middle = ScreenCanvas::screenHeight / 2;
    const int anchor = DGraphics::HCENTER | DGraphics::TOP;
    const DStringPtr title =
        lives < 1 ? StringManager::getProperty(u"gameover") : StringManager::getText(u"level") + u" " + level;
    banner->drawString(title, x, middle - 2 * h - 3, anchor);
    banner->drawString(scoreLabel + score(), x, middle - h, anchor);
}

// ---- Leaving ----

void Brixmoor::stop() {
    // Detaches the menu and stops the sounds before the statics are released.
    if (mainMenu) mainMenu->detach();
    Sound::stopAll();
    releaseStatics();
}

void Brixmoor::releaseStatics() {
    particles = nullptr;
    mainMenu = nullptr;
    platform = nullptr;
    scoreMenu = nullptr;
    brickList = nullptr;
    bonusAnimations = nullptr;
    monsterAnimations = nullptr;
    fireBallSmall = fireBall = fireBallBig = nullptr;
    ballSmallImage = ballImage = ballBigImage = bulletImage = bombImage = nullptr;
    scoreLabel = pauseLabel = nullptr;
    // The state goes back to loading and the pause is cleared, so a later start begins from the
    // splash.
    gameState = loading;
    gamePaused = false;
    theGame = nullptr;
}

// ---- Helpers shared by the ball, bricks, paddle and creatures ----

void Brixmoor::spawnParticles(int count, int kind, int x, int y, int colour) {
    // Does nothing without particles, so callers may use it before start or after stop.
    if (particles) particles->spawn(count, kind, x, y, colour);
}

// Example: low 2 and high 5 give a modulus of 4, so the offset runs 0 to 3 and the result 2 to 5.
int Brixmoor::randomRange(int low, int high) { return low + GameLib::sharedRandom->nextAbsMod(high - low + 1); }

AnimationPtr Brixmoor::shareFrames(const AnimationPtr& source) {
    if (!source) return nullptr;
    // The copy is its own Animation whose frames refer to the source's frame array.
    AnimationPtr copy = new Animation();
    copy->frames = source->frames;
    return copy;
}

GameImagePtr Brixmoor::firstFrame(const AnimationPtr& animation) {
    // Returns null for a missing animation, a missing frame array or an empty one.
    if (!animation || !animation->frames || animation->frames->length == 0) return nullptr;
    return animation->frames[0];
}

GameImagePtr Brixmoor::lastFrame(const AnimationPtr& animation) {
    if (!animation || !animation->frames || animation->frames->length == 0) return nullptr;
    return animation->frames[animation->frames->length - 1];
}

GameImagePtr Brixmoor::currentFrame(const AnimationPtr& animation) {
    // Returns null when the current index is past the last frame.
    if (!animation || !animation->frames || animation->current >= animation->frames->length) return nullptr;
    return animation->frames[animation->current];
}

GameImagePtr Brixmoor::stillOf(const AnimationPtr& animation) {
    GameImagePtr first = firstFrame(animation);
    // Never returns null: a missing frame gives an empty GameImage.
    return first ? first : GameImagePtr(new GameImage());
}
