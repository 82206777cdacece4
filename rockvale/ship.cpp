/*
 * Moves, steers and draws the player's ship. The facing is a step from 1 to 4 plus a picture
 * suffix naming a quarter turn. turnLeft and turnRight walk that pair round 16 positions, and
 * xComponent and yComponent turn it into the direction that thrust adds to the velocity. Each
 * frame, move spends any spin left by a hit one turn at a time, advances the position, and then
 * bounces or wraps depending on Rockvale::boundsOn. paint chooses the picture from the same step
 * and suffix and blinks it while a hit lasts.
 */
#include "ship.h"
#include "ce_system.h"
#include "dgraphics.h"
#include "gamelib.h"
#include "gametables.h"
#include "rockvale.h"
#include "screencanvas.h"
#include "starfield.h"
#include "stringmanager.h"
#include "ticks.h"

using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;

namespace {

// The suffixes in quarter-turn order, counter-clockwise.
const char16_t* const quarterSuffixes[] = {u"", u"_up", u"_lv", u"_dn"};
// The picture groups of loadImages, by quarter turn.
constexpr int groupOfQuarter[] = {0, 2, 1, 3};

int screenWidth() { return ScreenCanvas::screenWidth; }
int screenHeight() { return ScreenCanvas::screenHeight; }

// xComponent and yComponent read indices 0 to 7 here: step − 1 gives 0 to 3 and step + 3 gives 4
// to 7.
int cosTable(int index) { return GameTables::rockvaleCosTable[index]; }

// The text key of a shot speed: axis "dx" or "dy", index 1 to 4.
DStringPtr shotSpeedKey(const char16_t* axis, int i) { return DStringPtr(axis) + i + u"k"; }

}  // namespace

Ship::Ship() : facingSuffix(u""), images(new GameImageArray(16)) {}

int Ship::quarterOf(const DStringPtr& suffix) {
    for (int q = 0; q < 4; ++q)
        if (suffix == quarterSuffixes[q]) return q;
    return -1;
}

void Ship::loadImages() {
    const char16_t* const groups[] = {u"", u"_lv", u"_up", u"_dn"};
    for (int g = 0; g < 4; ++g)
        for (int i = 1; i <= 4; ++i) images[g * 4 + i - 1] = GameImage::load(DStringPtr(u"spaceship") + i + groups[g]);
}

void Ship::reset() {
    step = 4;
    facingSuffix = u"";
    thrustLevel = 0;
    maxThrust = GameTables::rockvaleIndexTable->length - 1;
    x = screenWidth() / 2;
    y = screenHeight() / 2;
    // Only the size of the starting facing's picture is kept; wrap takes its edge margins from
    // imageWidth and imageHeight.
    GameImagePtr image = GameImage::load(DStringPtr(u"spaceship") + step + facingSuffix);
    imageWidth = image->width;
    imageHeight = image->height;
    spin = 0;
    // An odd count of left turns from step 4 of quarter 0 always ends on step 1 or 3. A draw of 0
    // becomes 1, and a draw of 4 becomes 5 turns, which end on step 1 of "_lv".
    int turns = GameLib::sharedRandom->nextAbsMod(16);
    if (turns % 2 == 0) turns += 1;
    // Each turn also thrusts, so the velocity these turns build is thrown away below.
    for (int i = 0; i < turns; ++i) turnLeft();
    // The build-up starts over too: three impulses from level 0 leave the ship at rest.
    vx = vy = 0;
    thrustLevel = 0;
    for (int i = 0; i < 3; ++i) thrust();
    isHit = visible = false;
}

// Each quarter's vector is the previous quarter's (x, y) turned into (y, −x): quarter 1's x is
// quarter 0's y, and its y is minus quarter 0's x. An unknown suffix gives 0, so thrust then adds
// nothing.
int Ship::xComponent(int forStep, const DStringPtr& suffix) {
    switch (quarterOf(suffix)) {
        case 0: return cosTable(forStep - 1);
        case 1: return -cosTable(forStep + 3);
        case 2: return -cosTable(forStep - 1);
        case 3: return cosTable(forStep + 3);
        default: return 0;
    }
}

int Ship::yComponent(int forStep, const DStringPtr& suffix) {
    switch (quarterOf(suffix)) {
        case 0: return -cosTable(forStep + 3);
        case 1: return -cosTable(forStep - 1);
        case 2: return cosTable(forStep + 3);
        case 3: return cosTable(forStep - 1);
        default: return 0;
    }
}

void Ship::shotVector(const DintArrayPtr& vector) {
    const int q = quarter();
    // The odd quarters' step 4 gets a fixed vector without reading the texts: (−4, 0) in quarter 1
    // and (4, 0) in quarter 3.
    if (step == 4 && (q == 1 || q == 3)) {
        vector[0] = q == 1 ? -4 : 4;
        vector[1] = 0;
        return;
    }
    // Odd quarters read the keys backwards, so their steps 1 to 3 use keys 3 to 1; quarter 1, step
    // 1 reads "dx3k" and "dy3k". A missing key gives 0, and each value is kept within
    // ±fastestShot.
    const int i = (q == 1 || q == 3) ? 4 - step : step;
    const int dx = StringManager::getInt(shotSpeedKey(u"dx", i), 0, -fastestShot, fastestShot);
    const int dy = StringManager::getInt(shotSpeedKey(u"dy", i), 0, -fastestShot, fastestShot);
    // The texts give magnitudes; the signs come from the facing's own components.
    vector[0] = xComponent(step, facingSuffix) < 0 ? -dx : dx;
    vector[1] = yComponent(step, facingSuffix) < 0 ? -dy : dy;
}

void Ship::requireShotSpeeds() {
    for (int i = 1; i <= 4; ++i) {
        StringManager::requireKey(shotSpeedKey(u"dx", i));
        StringManager::requireKey(shotSpeedKey(u"dy", i));
    }
}

void Ship::hit() {
    // A hit while immune, while still blinking, or with no lives left changes nothing.
    if (Rockvale::invulnerable || isHit) return;
    if (lives <= 0) return;
    lives -= 1;
    // The remainder runs from −19 to 19. move spends it one turn a frame, turning left while it is
    // positive and right while it is negative.
    spin = GameLib::sharedRandom->nextInt() % 20;
    hitTime = blinkTime = GetTickCount();
    isHit = visible = true;
}

void Ship::turnLeft() {
    step += 1;
    // Each turn starts the thrust build-up over, and the thrust call below gives the new facing
    // its first impulse.
    thrustLevel = 0;
    if (step == 5) {
        step = 1;
        // Past step 4 the facing enters the next quarter counter-clockwise; & 3 takes quarter 3
        // back to 0.
        facingSuffix = quarterSuffixes[(quarter() + 1) & 3];
    }
    thrust();
}

void Ship::turnRight() {
    step -= 1;
    thrustLevel = 0;
    if (step == 0) {
        step = 4;
        // Below step 1 the facing enters the previous quarter: + 3 & 3 is one back modulo 4, so
        // quarter 0 goes to 3.
        facingSuffix = quarterSuffixes[(quarter() + 3) & 3];
    }
    thrust();
}

void Ship::thrust() {
    thrustLevel += 1;
    // Beyond the table's last level the impulse is skipped, and the level stays at the top until a
    // turn resets it.
    if (thrustLevel > maxThrust) {
        thrustLevel = maxThrust;
        return;
    }
    const int power = GameTables::rockvaleIndexTable[thrustLevel];
    // Integer division truncates toward zero, so a small power times a small component can add
    // nothing.
    const int newVx = vx + power * xComponent(step, facingSuffix) / 1000;
    const int newVy = vy + power * yComponent(step, facingSuffix) / 1000;
    // A refused impulse still raises thrustLevel. Example: vx = 8, vy = 0 gives 64 and is taken; 8
    // and 2 give 68 and are refused.
    if (newVx * newVx + newVy * newVy >= speedLimit) return;
    vx = newVx;
    vy = newVy;
}

bool Ship::move() {
    // Immunity ends once hitMillis have passed since the hit; paint handles the blinking.
    if (isHit && millisSince(hitTime) > hitMillis) isHit = false;
    if (spin > 0) {
        turnLeft();
        spin -= 1;
    } else if (spin < 0) {
        turnRight();
        spin += 1;
    }
    StarField::drift(vx, vy);
    x += vx;
    y += vy;
    if (Rockvale::boundsOn)
        bounce();
    else
        wrap();
    return vx != 0 || vy != 0;
}

// Out by a quarter of the picture beyond an edge, in again at the other.
void Ship::wrap() {
    const int w = screenWidth(), h = screenHeight();
    const int mx = imageWidth >> 2, my = imageHeight >> 2;
    // Example: w = 176 and a picture 20 wide give mx = 5. Then x = 183 exceeds 182 and becomes 6,
    // and x = −7 becomes 170.
    if (x > w + 1 + mx) x -= w + 1;
    if (x < -1 - mx) x += w + 1;
    if (y >= h + 1 + my) y -= h + 1;
    if (y < -1 - my) y += h + 1;
}

void Ship::bounce() {
    const int w = screenWidth(), h = screenHeight();
    // The position is clamped to the screen, edges included, and the velocity along that axis is
    // reversed.
    if (x > w) {
        x = w;
        vx = -vx;
    }
    if (x < 0) {
        x = 0;
        vx = -vx;
    }
    if (y >= h) {
        y = h;
        vy = -vy;
    }
    if (y < 0) {
        y = 0;
        vy = -vy;
    }
}

GameImagePtr Ship::currentImage() {
    const int q = quarter();
    // A facing outside the four quarters or outside steps 1 to 4 has no picture; paint then names
    // the missing one.
    if (q < 0 || step < 1 || step > 4) return nullptr;
    // Example: quarter 1 ("_up") is group 2, so step 2 reads index 9, loaded as "spaceship2_up".
    return images[groupOfQuarter[q] * 4 + step - 1];
}

void Ship::paint() {
    if (lives < 1) return;
    GameImagePtr image = currentImage();
    // A missing picture is reported in red text below the ship's place instead of being drawn.
    if (!image || image->width <= 0) {
        const auto& g = ScreenCanvas::screenGraphics;
        g->setColor(0xFF0000);
        g->drawString(DStringPtr(u"spaceship") + step + facingSuffix + u" - not found", x, y + 15,
                      DGraphics::HCENTER | DGraphics::BASELINE);
        return;
    }
    const int x0 = x - image->width / 2, y0 = y - image->height / 2;
    // While hit, visible flips each time blinkMillis pass. hit also set it true, so the blinking
    // starts shown.
    if (isHit && millisSince(blinkTime) > blinkMillis) {
        visible = !visible;
        blinkTime = GetTickCount();
    }
    if (!isHit || visible) drawWithCopy(image, x0, y0);
    redraw = false;
}

// In wrap mode a picture across an edge shows its other part at the opposite edge.
void Ship::drawWithCopy(const GameImagePtr& image, int x0, int y0) {
    image->drawAt(x0, y0);
    if (Rockvale::boundsOn) return;
    const int w = screenWidth(), h = screenHeight();
    int copyX = x0, copyY = y0;
    // Example: x0 = −5 on a 176-wide screen draws the copy at 171. Only one copy is drawn, so a
    // picture across a corner gets that copy shifted on both axes.
    if (x0 < 0) copyX = x0 + w;
    else if (x0 + image->width > w) copyX = x0 - w;
    if (y0 < 0) copyY = y0 + h;
    else if (y0 + image->height > h) copyY = y0 - h;
    if (copyX != x0 || copyY != y0) image->drawAt(copyX, copyY);
}
