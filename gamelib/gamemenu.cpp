/*
 * Runs the menus the games share: a list page of items, a high-score page of names and scores, a
 * scrolling help page laid out from a text resource, and a name-entry page on the virtual
 * keyboard. paint picks the painter for the current mode, while handleKeys reads input through
 * InputPage and routes it through act to up, down, fire, the soft keys or a tap. Those handlers
 * set selectionMade and closeRequested for the caller to read. Arrow pictures, help metrics, the
 * key-pause time and the last entered name are static, so every menu shares them. High scores and
 * options go through HighScores, PendingScore and Options.
 */
#include "gamemenu.h"
#include <algorithm>
#include "animation.h"
#include "ce_system.h"
#include "damagelog.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dgraphics.h"
#include "gamelib.h"
#include "gametables.h"
#include "helpbox.h"
#include "helplayout.h"
#include "helptext.h"
#include "highscores.h"
#include "imagefont.h"
#include "inputpage.h"
#include "keystate.h"
#include "loadingbar.h"
#include "options.h"
#include "pendingscore.h"
#include "screencanvas.h"
#include "stringmanager.h"
#include "ticks.h"
#include "virtualkeyboard.h"

using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DObjectPtr;
using dfc::lang::DString;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DFont;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

// Static and shared by every menu; loadArrowImages fills each one only while it is null, and a
// picture that cannot be read leaves it null.
dfc::microedition::lcdui::DImagePtr GameMenu::arrowUp;
dfc::microedition::lcdui::DImagePtr GameMenu::arrowDown;
dfc::microedition::lcdui::DImagePtr GameMenu::pauseImage;
// When an input last acted in any menu, so a key that acts in one menu also holds off the next
// menu for keyPauseMillis.
DWORD GameMenu::lastKeyTime = 0;
// Set by layoutText; the other help metrics stay 0 until then, and helpRows gives 0 rows for a
// line height of 0.
int32_t GameMenu::charsPerLine = 1;
int32_t GameMenu::helpTop = 0;
int32_t GameMenu::helpBottom = 0;
int32_t GameMenu::helpLineHeight = 0;
// nameEntryOpen is true from enterName until the keyboard reports done, and nameEntered is set at
// that point; lastEnteredName fills in the next entry.
bool GameMenu::nameEntered = false;
bool GameMenu::nameEntryOpen = false;
DStringPtr GameMenu::lastEnteredName;

namespace {

// Fonts of the menus, by their index among the shared fonts.
constexpr int itemFont = 0, selectedItemFont = 1, labelFont = 2, helpFont = 6;

ImageFontPtr imageFont(int index) { return ScreenCanvas::fonts[index]; }

DGraphics& screen() { return *ScreenCanvas::screenGraphics; }

int32_t screenWidth() { return ScreenCanvas::screenWidth; }
int32_t screenHeight() { return ScreenCanvas::screenHeight; }

// How many rows of step pixels fit into span; none for a step that is not set.
int32_t rowsIn(int32_t span, int32_t step) { return step > 0 ? span / step : 0; }

// A level outside 0..3 gives the empty key, and optionLabel returns an empty label for it without
// a lookup.
DStringPtr optionKey(int level, const char16_t* const keys[4]) {
    return level >= 0 && level <= 3 ? DStringPtr(keys[level]) : DStringPtr(u"");
}

DStringPtr optionLabel(const DStringPtr& key) {
    return key->length() > 0 ? StringManager::getProperty(key) : DStringPtr(u"");
}

// (c * (amount + 255)) >> 8 darker, c + ((255 - c) * amount) >> 8 lighter.
int32_t shade(int32_t c, int amount) {
    // Example: c 200 at amount -128 gives 200*127>>8 = 99; at amount 128 it gives 200 +
    // (55*128>>8) = 227. The clamp keeps amounts beyond ±255 inside 0..255.
    const int32_t shaded = amount <= 0 ? (c * (amount + 255)) >> 8 : c + (((255 - c) * amount) >> 8);
    return std::clamp(shaded, 0, 255);
}

// A picture that cannot be read stays null, and the menus go without it; that is named once,
// though every menu tries it again.
DImagePtr loadIfMissing(const DImagePtr& image, const char16_t* name) {
    // A picture already loaded is kept, so calling this again costs nothing once it is read.
    if (image) return image;
    try {
        return DImage::createImage(DStringPtr(name));
    } catch (DExceptionPtr& e) {
        const DStringPtr why = DFailureReason::of(e);
        DamageLog::name(why, u"GameMenu: " + why + u"; the menus go without it");
        return nullptr;
    }
}

// The frame that sizes a help picture; null for one without frames.
GameImagePtr firstFrame(const Animation& picture) {
    // Null when the animation has no frame array or an empty one; callers then treat the picture
    // as 0 pixels in size.
    return picture.frames && picture.frames->length > 0 ? GameImagePtr(picture.frames[0]) : nullptr;
}

}  // namespace

// boxHeight leaves 40 pixels of the screen height outside the box; boxX comes from HelpBox, so the
// list box and the help text share one margin.
GameMenu::GameMenu()
    : boxX(HelpBox::boxX(ScreenCanvas::screenWidth)),
      boxHeight(ScreenCanvas::screenHeight - 40),
      font(DFont::getDefaultFont()) {
    // listRows reads boxHeight, which the initializer list has already set.
    visibleCount = listRows();
    // A game that ended may have dropped the shared pictures.
    loadArrowImages();
}

// Example: with boxHeight 280, boxBorder 2 and lineHeight 20, (280 - 4) / 20 gives 13 rows.
int32_t GameMenu::listRows() const { return rowsIn(boxHeight - 2 * boxBorder, lineHeight); }

int32_t GameMenu::helpRows() const { return rowsIn(helpBottom - helpTop, helpLineHeight); }

// Both arrays are replaced together; values may be null, and score rows then show 0.
void GameMenu::setContent(DStringArrayPtr newItems, DintArrayPtr newValues) {
    items = newItems;
    values = newValues;
}

void GameMenu::detach() { titleImage = nullptr; }

// Pages.

void GameMenu::paint() {
    // A mode with no case here paints nothing.
    switch (mode) {
        case refreshPage:
            refresh();
            break;
        case listPage:
        case scorePage:
            paintList();
            break;
        case helpPage:
            paintHelp();
            break;
        case namePage:
            paintNameEntry();
            break;
        default:
            break;
    }
}

// Only takes the canvas size into the shared screen size and switches to the list page; nothing is
// drawn on this frame.
void GameMenu::refresh() {
    mode = listPage;
    ScreenCanvas::screenWidth = GameLib::screenCanvas->width;
    ScreenCanvas::screenHeight = GameLib::screenCanvas->height;
}

// A background picture, which blendImage sets, covers the whole screen and replaces the fill.
void GameMenu::paintBackground(int32_t fillColor) {
    DGraphics& g = screen();
    if (backgroundImage) {
        g.drawImage(backgroundImage, 0, 0, DGraphics::TOP | DGraphics::LEFT);
        return;
    }
    g.setColor(fillColor);
    g.fillRect(0, 0, screenWidth(), screenHeight());
}

// Draws the background, then the title centred at the top, the box, the window of rows starting at
// firstVisible, and the arrows only when the list is longer than the window.
void GameMenu::paintList() {
    screen().setFont(font);
    paintBackground(backgroundColor);
    if (titleImage) titleImage->drawAt((screenWidth() - titleImage->width) / 2, 0);
    if (drawBox) paintBox();
    if (!items) return;
    int32_t y = rowsTop();
    for (int32_t i = firstVisible; i < firstVisible + visibleCount && i < itemCount(); ++i) {
        paintRow(i, y);
        y += lineHeight;
    }
    if (itemCount() > visibleCount) paintArrows();
}

// The clip is reset first so that an earlier clip cannot cut the box; the fill is inset by
// boxBorder on every side, which leaves the frame colour as a border.
void GameMenu::paintBox() {
    DGraphics& g = screen();
    const int32_t width = screenWidth() - 2 * boxX;
    g.setClip(0, 0, screenWidth(), screenHeight());
    g.setColor(boxFrameColor);
    g.fillRect(boxX, boxY, width, boxHeight);
    g.setColor(boxFillColor);
    g.fillRect(boxX + boxBorder, boxY + boxBorder, width - 2 * boxBorder, boxHeight - 2 * boxBorder);
}

void GameMenu::paintRow(int32_t i, int32_t y) {
    DGraphics& g = screen();
    const DStringPtr text = items[i];
    if (mode == listPage) {
        // Only unselected rows set textColor; the selected row is drawn in its own font.
        if (i != selected) g.setColor(textColor);
        imageFont(i == selected ? selectedItemFont : itemFont)
            ->drawString(text, screenWidth() / 2, y, DGraphics::HCENTER | DGraphics::TOP);
        return;
    }
    // A values array that is null or shorter than items shows 0 for the missing scores.
    paintScoreRow(text, values && i < values->length ? values[i] : 0, y);
}

// Example: on a screen 240 wide with boxX 20, nameX is 30 and scoreRight is 210. A score 32 wide
// and a blank 6 wide leave the name 210 - 32 - 6 - 30 = 142 pixels.
void GameMenu::paintScoreRow(const DStringPtr& name, int32_t score, int32_t y) {
    ImageFont& font = *imageFont(itemFont);
    const DStringPtr number = DString::valueOf(score);
    const int32_t nameX = boxX + 10, scoreRight = screenWidth() - boxX - 10;
    // A name of wide letters is cut short, so that a blank always stands before the score.
    const int32_t room = scoreRight - font.stringWidth(number) - font.charWidth(u' ') - nameX;
    screen().setColor(scoreColor);
    font.drawString(font.startWithin(name, room), nameX, y, DGraphics::TOP | DGraphics::LEFT);
    font.drawString(number, scoreRight, y, DGraphics::TOP | DGraphics::RIGHT);
}

// Only called when the list is longer than the window. The list page shows both arrows, because
// its selection wraps, while the score page shows only an arrow that has more rows behind it.
void GameMenu::paintArrows() {
    DGraphics& g = screen();
    const bool list = mode == listPage;
    if (arrowUp && (list || firstVisible > 0))
        g.drawImage(arrowUp, screenWidth() / 2, boxY - 2, DGraphics::BOTTOM | DGraphics::HCENTER);
    if (arrowDown && (list || firstVisible + visibleCount < itemCount()))
        g.drawImage(arrowDown, screenWidth() / 2, boxY + boxHeight, DGraphics::TOP | DGraphics::HCENTER);
}

void GameMenu::paintNameEntry() {
    paintBackground(backgroundColor);
    GameTables::virtualKeyboard->paint();
}

// The help page.

void GameMenu::layoutText(DStringPtr name, DObjectPtr pictures) {
    // helpBottom stops above the label row and helpTop sits 12 pixels below the title font.
    // visibleCount is worked out only after the line height is set, and each new text starts at
    // its first line.
    const DStringPtr text = HelpText::read(name);
    const int32_t maxWidth = HelpBox::textWidth(screenWidth(), boxX);
    helpBottom = screenHeight() - imageFont(labelFont)->getHeight();
    // The width of "W" is the widest letter the line-length estimate allows for.
    charsPerLine = HelpBox::charsPerLine(maxWidth, imageFont(helpFont)->stringWidth(u"W"));
    helpTop = imageFont(selectedItemFont)->getHeight() + 12;
    helpLineHeight = imageFont(helpFont)->getHeight() + 3;
    visibleCount = helpRows();
    firstVisible = 0;
    // The lines go into HelpLayout's shared store, which paintHelpLines, the scroll handlers and
    // paintScrollBar all read.
    HelpLayout::layout(text, pictures, charsPerLine, maxWidth, imageFont(helpFont));
}

void GameMenu::paintHelp() {
    paintBackground(boxFillColor);
    imageFont(selectedItemFont)
        ->drawString(StringManager::getProperty(u"help"), screenWidth() / 2, 3, DGraphics::HCENTER | DGraphics::TOP);
    screen().setFont(DFont::getFont(64, 0, 8));
    paintHelpLines();
    paintScrollBar();
    paintHelpLabels();
}

void GameMenu::paintHelpLines() {
    // A line that would run into the labels waits for the next page, which starts from the
    // last line drawn.
    lastDrawnLine = firstVisible;
    int32_t y = helpTop;
    // visibleCount counts text rows, but a picture can be taller than a row, so the height check
    // inside the loop can end a page early.
    for (int32_t i = firstVisible; i - firstVisible < visibleCount && i < HelpLayout::lineCount; ++i) {
        const DObjectPtr line = HelpLayout::line(i);
        auto* picture = dynamic_cast<Animation*>(line.get());
        const GameImagePtr first = picture ? firstFrame(*picture) : nullptr;
        // A picture is as tall as its first frame, or 0 without frames; text and any other line
        // kind take the help font's height.
        const int32_t drawnHeight = picture ? (first ? first->height : 0) : imageFont(helpFont)->getHeight();
        if (y >= helpBottom || y + drawnHeight > helpBottom) break;
        // Only lines that fit are recorded, so pageDown's next page begins with this line shown
        // again at the top.
        lastDrawnLine = i;
        if (auto* text = dynamic_cast<DString*>(line.get())) {
            screen().setColor(textColor);
            imageFont(helpFont)->drawString(text, boxX + 5, y, DGraphics::TOP | DGraphics::LEFT);
            y += helpLineHeight;
        } else if (picture) {
            picture->paint(2, y);
            // A picture line takes the width of its picture in height.
            y += (first ? first->width : 0) + 2;
        } else {
            // A line that is neither text nor a picture still takes a text row, as blank space.
            y += helpLineHeight;
        }
    }
}

// Example: a track of 200 pixels, 50 lines, 10 visible and first 20 give length 40, travel 159 and
// offset 20*159/40 = 79. When all lines fit, the length clamps to track - 1 and the offset is 0.
GameMenu::Thumb GameMenu::scrollThumb(int32_t track, int32_t lines, int32_t visible, int32_t first) {
    const int32_t length = std::clamp(visible * track / lines, 0, track - 1);
    const int32_t travel = track - 1 - length;
    const int32_t offset = lines > visible ? std::clamp(first * travel / (lines - visible), 0, travel) : 0;
    return Thumb{offset, length};
}

void GameMenu::paintScrollBar() {
    DGraphics& g = screen();
    const int32_t x = screenWidth() - 8, track = helpBottom - helpTop, lines = HelpLayout::lineCount;
    g.setColor(0xCCCCCC);
    g.fillRect(x, helpTop, 6, track);
    g.setColor(0x444444);
    g.drawRect(x, helpTop, 6, track);
    // Without lines scrollThumb would divide by zero, and a track under 2 pixels leaves no room
    // for a thumb, so only the empty track is drawn.
    if (lines <= 0 || track < 2) return;
    const Thumb thumb = scrollThumb(track, lines, visibleCount, firstVisible);
    g.setColor(0xFFFFFF);
    g.fillRect(x, helpTop + thumb.offset, 6, thumb.length);
    g.setColor(0x000000);
    g.drawRect(x, helpTop + thumb.offset, 6, thumb.length + 1);
}

// tapHelp's hit areas for quit and down match where these two labels are drawn: bottom-left and
// bottom-right.
void GameMenu::paintHelpLabels() {
    DGraphics& g = screen();
    g.setColor(textColor);
    g.setFont(DFont::getFont(64, 1, 8));
    imageFont(labelFont)->drawString(StringManager::getProperty(u"quit"), 0, screenHeight(),
                                     DGraphics::BOTTOM | DGraphics::LEFT);
    imageFont(labelFont)->drawString(StringManager::getProperty(u"down"), screenWidth(), screenHeight(),
                                     DGraphics::BOTTOM | DGraphics::RIGHT);
}

// Keys and stylus.

void GameMenu::handleKeys() {
    // Input is read on every tick; name entry then takes its own path, without the key pause.
    InputPage::readBy(this, mode);
    if (mode == namePage) {
        handleNameEntry();
        return;
    }
    // Only the modes from listPage through helpPage take keys here.
    if (mode < listPage || mode > helpPage) return;
    // Cleared on each tick, so it reports only a choice made on this one.
    selectionMade = false;
    // The help page and the lists use different row heights, so the window is sized again for the
    // current page.
    visibleCount = mode == helpPage ? helpRows() : listRows();
    // A negative difference (a clock set back) waits too.
    if (millisSince(lastKeyTime) < keyPauseMillis) return;
    // The pause restarts only when an input acted, so idle ticks do not delay the next key.
    if (!act()) return;
    lastKeyTime = GetTickCount();
    // A choice may take the game to play at once: no tap made on the menu may act there.
    if (selectionMade) KeyState::turnPage();
}

bool GameMenu::act() {
    // Only the first matching input acts on a tick, in this order; the soft keys do nothing on the
    // list page.
    if (KeyState::up || KeyState::minusOneKey)
        up();
    else if (KeyState::down || KeyState::minusTwoKey)
        down();
    else if (KeyState::fire)
        fire();
    else if (KeyState::leftSoft && mode != listPage)
        closeRequested = true;
    else if (KeyState::rightSoft && mode != listPage)
        rightSoftKey();
    else if (KeyState::pointerDown)
        tap();
    else
        return false;
    return true;
}

// Outside the list it scrolls back one line. In the list the selection wraps from the top to the
// last item: with 10 items and 4 visible, 0 becomes 9 and firstVisible becomes 6.
void GameMenu::up() {
    if (mode != listPage) {
        if (firstVisible > 0) --firstVisible;
        return;
    }
    const int32_t count = itemCount();
    if (count == 0) return;
    if (selected <= 0) {
        selected = count - 1;
        firstVisible = std::max(0, count - visibleCount);
    } else if (firstVisible > --selected) {
        firstVisible = selected;
    }
}

// Example for the list: with 4 visible, firstVisible 0 and selected 3, the selection goes to 4,
// which is past row 3, so firstVisible becomes 1. From the last item it wraps to the first.
void GameMenu::down() {
    if (mode == scorePage) {
        // A table no longer than the window never scrolls.
        if (firstVisible < itemCount() - visibleCount) ++firstVisible;
        return;
    }
    if (mode == helpPage) {
        if (firstVisible + visibleCount < HelpLayout::lineCount) ++firstVisible;
        return;
    }
    const int32_t count = itemCount();
    if (count == 0) return;
    if (selected >= count - 1) {
        selected = 0;
        firstVisible = 0;
    } else if (++selected > firstVisible + visibleCount - 1) {
        ++firstVisible;
    }
}

void GameMenu::fire() {
    if (mode == helpPage) {
        pageDown();
        return;
    }
    if (mode == scorePage) {
        closeRequested = true;
        return;
    }
    selectionMade = true;
    // The last item of a list leaves it.
    if (selected == itemCount() - 1) closeRequested = true;
}

void GameMenu::rightSoftKey() {
    if (mode == scorePage)
        closeRequested = true;
    else
        pageDown();
}

// Example: 30 lines, 10 visible, firstVisible 18 and lastDrawnLine 27 give 27, which the next line
// pulls back to 20, the last full page.
void GameMenu::pageDown() {
    const int32_t lines = HelpLayout::lineCount;
    if (firstVisible + visibleCount >= lines) return;
    // At least one line on, even when a picture filled the whole page.
    firstVisible = std::max(lastDrawnLine, firstVisible + 1);
    if (firstVisible + visibleCount > lines) firstVisible = lines - visibleCount;
}

// Every bound is exclusive, so a touch exactly on an edge misses.
bool GameMenu::isPointerInRect(int x0, int y0, int x1, int y1) {
    const int32_t x = KeyState::pointerX, y = KeyState::pointerY;
    return x > x0 && x < x1 && y > y0 && y < y1;
}

// Every page other than the list and score pages is treated as help here.
void GameMenu::tap() {
    if (mode == listPage)
        tapList();
    else if (mode == scorePage)
        closeRequested = true;
    else
        tapHelp();
}

// A row is hit only across the width of its text, centred, and one pixel in from the row's top and
// bottom. A hit paints and repaints at once so the new highlight shows before the caller acts on
// the choice.
void GameMenu::tapList() {
    const int32_t middle = screenWidth() / 2;
    int32_t top = rowsTop();
    for (int32_t i = firstVisible; i < firstVisible + visibleCount && i < itemCount(); ++i, top += lineHeight) {
        const int32_t halfWidth = imageFont(itemFont)->stringWidth(items[i]) / 2;
        if (!isPointerInRect(middle - halfWidth, top + 1, middle + halfWidth, top + lineHeight - 1)) continue;
        selected = i;
        selectionMade = true;
        paint();
        GameLib::screenCanvas->DCanvas::repaint();
        break;
    }
    if (itemCount() > visibleCount) {
        // On the list page a tap on an arrow moves the selection, as the keys do, rather than only
        // scrolling.
        if (arrowUp && isPointerInRect(middle - arrowUp->getWidth() / 2, boxY - 2 - arrowUp->getHeight(),
                                       middle + arrowUp->getWidth() / 2, boxY - 2))
            up();
        else if (arrowDown &&
                 isPointerInRect(middle - arrowDown->getWidth() / 2, boxY + boxHeight + 2,
                                 middle + arrowDown->getWidth() / 2, boxY + boxHeight + 2 + arrowDown->getHeight()))
            down();
    }
    // The same rule as fire: choosing the last item also leaves the list.
    if (selectionMade && selected == itemCount() - 1) closeRequested = true;
}

void GameMenu::tapHelp() {
    const int32_t labelTop = screenHeight() - imageFont(labelFont)->getHeight();
    const int32_t quitWidth = imageFont(labelFont)->stringWidth(StringManager::getProperty(u"quit"));
    const int32_t downWidth = imageFont(labelFont)->stringWidth(StringManager::getProperty(u"down"));
    const int32_t x = KeyState::pointerX, y = KeyState::pointerY;
    // The quit label is hit from x 1 up to its width, between the label row's top and the screen's
    // bottom, both exclusive.
    if (x >= 1 && x < quitWidth && y > labelTop && y < screenHeight()) {
        closeRequested = true;
    } else if (isPointerInRect(screenWidth() - downWidth, labelTop, screenWidth(), screenHeight())) {
        pageDown();
    } else if (isPointerInRect(0, helpTop, screenWidth(), helpBottom)) {
        // The lower half of the screen scrolls on, the upper half back.
        if (y > screenHeight() / 2) {
            if (firstVisible + visibleCount < HelpLayout::lineCount) ++firstVisible;
        } else if (firstVisible > 0) {
            --firstVisible;
        }
    }
}

// Name entry.

void GameMenu::enterName() {
    // The keyboard's look and layout are set here on each entry. Example: 6 keys 21 wide on a
    // screen 240 wide give x = (240 - 126) >> 1 = 57.
    mode = namePage;
    nameEntered = false;
    nameEntryOpen = true;
    // A choice made before the entry must not be acted on again once it ends.
    selectionMade = false;
    VirtualKeyboard& keyboard = *GameTables::virtualKeyboard;
    keyboard.alphabet = DStringPtr(u"abcdefghijklmnopqrstuvwxyz-_");
    keyboard.keyTextColor = 0x000000;
    keyboard.cursorColor = 0x555555;
    keyboard.keyWidth = 21;
    keyboard.keyHeight = 19;
    keyboard.keyFont = DFont::getFont(0, 1, 8);
    keyboard.columns = 6;
    keyboard.x = (screenWidth() - keyboard.keyWidth * keyboard.columns) >> 1;
    keyboard.text = lastEnteredName ? lastEnteredName : DStringPtr(u"");
    keyboard.title = StringManager::getProperty(u"entername");
    keyboard.init(backgroundImage);
    keyboard.textX = keyboard.x + 5;
    // The pending score gets a name at once, an unnamed one while the text is empty, and
    // handleNameEntry renames it on every tick, so the program can end mid-entry and keep what was
    // typed.
    PendingScore::store(nameAsTyped());
}

void GameMenu::handleNameEntry() {
    VirtualKeyboard& keyboard = *GameTables::virtualKeyboard;
    keyboard.update();
    PendingScore::rename(nameAsTyped());
    // Until the keyboard reports done, the entry stays open and only the name is updated.
    if (!keyboard.done) return;
    nameEntered = true;
    nameEntryOpen = false;
    lastEnteredName = keyboard.text;
}

// Ends the entry with the text so far, or the unnamed name when it is empty; the next
// handleNameEntry sees done and closes the entry.
void GameMenu::takeNameAsTyped() {
    VirtualKeyboard& keyboard = *GameTables::virtualKeyboard;
    keyboard.text = nameAsTyped();
    keyboard.done = true;
}

DStringPtr GameMenu::nameAsTyped() {
    const DStringPtr& text = GameTables::virtualKeyboard->text;
    return text->length() > 0 ? text : HighScores::unnamed(StringManager::getText(u"empty"));
}

// High scores and options.

void GameMenu::loadHighScores(DStringPtr prefix, int number) {
    tablePrefix = prefix;
    tableNumber = number;
    // load fills items and values through the pointers. When it fails, the default table is shown
    // and saved at once, so the next load finds it.
    if (HighScores::load(prefix, number, &items, &values)) return;
    DStringArrayPtr names;
    DintArrayPtr scores;
    HighScores::defaults(StringManager::getText(u"empty"), &names, &scores);
    setContent(names, scores);
    saveHighScores(prefix, number);
}

void GameMenu::saveHighScores(DStringPtr prefix, int number) { HighScores::save(prefix, number, items, values); }

void GameMenu::insertHighScore(DStringPtr name, int score) {
    // When PendingScore::claim reports that it took the score, the normal insert is skipped.
    if (PendingScore::claim(tablePrefix, tableNumber, items, values, name, score)) return;
    HighScores::insert(items, values, name, score);
}

bool GameMenu::isHighScore(int score) {
    const bool entersTable = HighScores::isHighScore(values, score);
    // A score is offered only when a table is loaded, since tablePrefix is set by loadHighScores.
    if (entersTable && tablePrefix) PendingScore::offer(tablePrefix, tableNumber, score);
    return entersTable;
}

void GameMenu::saveOption(const DStringPtr& key, int value) { Options::save(key, value); }

int GameMenu::loadOption(const DStringPtr& key, int defaultValue) { return Options::load(key, defaultValue); }

// Shared pictures, the loading bar and the option labels.

void GameMenu::loadArrowImages() {
    // Each picture is read again only while it is null, which covers a game having dropped the
    // shared pictures.
    arrowUp = loadIfMissing(arrowUp, u"/arrowUp.png");
    arrowDown = loadIfMissing(arrowDown, u"/arrowDown.png");
    pauseImage = loadIfMissing(pauseImage, u"/pause.png");
}

void GameMenu::drawProgress(int y, int percent, int step, int frameColor, int barColor) {
    LoadingBar::start(y, percent, step, frameColor, barColor);
}

void GameMenu::drawProgressBar() { LoadingBar::advance(); }

DStringPtr GameMenu::soundOptionKey(int level) {
    static const char16_t* const keys[4] = {u"soundfxoff", u"soundfxlow", u"soundfxnormal", u"soundfxhigh"};
    return optionKey(level, keys);
}

DStringPtr GameMenu::musicOptionKey(int level) {
    static const char16_t* const keys[4] = {u"musicoff", u"musiclow", u"musicnormal", u"musichigh"};
    return optionKey(level, keys);
}

DStringPtr GameMenu::soundOptionLabel(int level) { return optionLabel(soundOptionKey(level)); }

DStringPtr GameMenu::musicOptionLabel(int level) { return optionLabel(musicOptionKey(level)); }

// Background shading.

void GameMenu::blendImage(DImagePtr image, int amount) {
    // The box is not drawn over the shaded picture; the band shaded runs from boxX to screenWidth
    // - boxX, both ends included.
    drawBox = false;
    backgroundImage = shadeImage(image, amount, boxX, screenWidth() - boxX);
}

// Shades every pixel in columns xFrom..xTo, both included and cut to the image, and returns a new
// picture with alpha; the source image is not changed.
DImagePtr GameMenu::shadeImage(DImagePtr image, int amount, int xFrom, int xTo) {
    const int32_t width = image->getWidth(), height = image->getHeight();
    DintArrayPtr pixels = new DintArray(width * height);
    image->getRGB(pixels, 0, width, 0, 0, width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = std::max(xFrom, 0); x <= xTo && x < width; ++x) {
            const uint32_t argb = uint32_t(pixels[y * width + x]);
            // Fully transparent pixels are left as they are.
            if ((argb >> 24) == 0) continue;
            const int32_t red = shade(int32_t(argb >> 16 & 0xFF), amount);
            const int32_t green = shade(int32_t(argb >> 8 & 0xFF), amount);
            const int32_t blue = shade(int32_t(argb & 0xFF), amount);
            // Alpha is kept; only the colour channels are shaded.
            pixels[y * width + x] = int32_t((argb & 0xFF000000u) | uint32_t(red << 16 | green << 8 | blue));
        }
    return DImage::createRGBImage(pixels, width, height, true);
}
