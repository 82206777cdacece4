/*
 * Reads the river screens file into the static arrays of Screens: each screen's cells as tile
 * words with its object templates, then each level's list of screen numbers. read gathers
 * everything into a local Reading and notes only the first fault in what the bytes say. It checks
 * that the parsed length matches the file's size before it reports any noted fault. The statics
 * are assigned only in keep, the last step after every check. load reads the file at most once,
 * and release clears the statics so that a later load reads it again.
 */
#include "screens.h"
#include <algorithm>
#include <vector>
#include "damagelog.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dioexception.h"
#include "entity.h"
#include "gameimage.h"
#include "gamelib.h"
#include "levelbytes.h"
#include "levelfault.h"
#include "stringmanager.h"

using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DintArray;
using dfc::lang::DintArray2d;
using dfc::lang::DintArray2dPtr;
using dfc::lang::DintArrayPtr;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;

// All null until keep or loadLand assigns them; load takes a non-null cells to mean the file is
// already read.
DintArrayPtr Screens::cells;
EntityArrayPtr Screens::templates;
DbyteArrayPtr Screens::templateCounts;
DintArray2dPtr Screens::levels;
GameImageArrayPtr Screens::land;
DintArrayPtr Screens::currentLevel;

namespace {

const char16_t* const fileName = u"/fdp/screens.bin";
// A cell is three bytes in order: first-layer tile, second-layer tile, object kind. Here the value
// only builds the size message.
constexpr int bytesPerCell = 3;

// What a file holds as it is read, kept only when it reads whole. The first fault of what the
// bytes say is kept too, and told only once the file's size is found right: in a file of the
// wrong size the bytes after a cut or an added row are shifted, and what they seem to say is a
// consequence of that.
struct Reading {
    std::vector<int32_t> cells;
    std::vector<EntityPtr> templates;
    std::vector<int8_t> templateCounts;
    std::vector<DintArrayPtr> levels;
    DStringPtr faultPlace, fault;

    void note(const DStringPtr& place, const DStringPtr& what) {
        if (!fault) faultPlace = place, fault = what;
    }
};

// Reads cellsPerScreen cells row by row, so cell i sits at row i / columns and column i % columns.
// Places in notes count from 1.
void readScreen(LevelBytes& bytes, Reading& reading, int screen) {
    const DStringPtr place = DStringPtr(u"screen ") + (screen + 1);
    int objects = 0;
    for (int i = 0; i < Screens::cellsPerScreen; ++i) {
        const int layer1 = bytes.next(), layer2 = bytes.next(), kind = bytes.next();
        // Layer bytes 5 and 2 give the word 5 + 256 × 2 = 517, and unknownLand splits it back
        // apart.
        reading.cells.push_back(layer1 + 256 * layer2);
        if (kind == Screens::noObject) continue;
        if (kind > Screens::highestKind) {
            reading.note(place + u", row " + (i / Screens::columns + 1) + u", column " + (i % Screens::columns + 1),
                         DStringPtr(u"object kind ") + kind + u", none of 0 to " + Screens::highestKind);
            continue;
        }
        // Objects past maxObjects are still counted, so the note below can give the full number.
        // No entity is made for them.
        if (++objects > Screens::maxObjects) continue;
        EntityPtr object = new Entity(kind, i % Screens::columns * RiverRules::cellSize,
                                      i / Screens::columns * RiverRules::cellSize, screen);
        object->onRoad = RiverRules::isRoad(layer2);
        reading.templates.push_back(object);
    }
    if (objects > Screens::maxObjects)
        reading.note(place, DStringPtr(u"") + objects + u" objects, more than " + Screens::maxObjects);
    // Pads with null entries to a whole block of maxObjects, so screen s's objects start at s ×
    // maxObjects as templateOf expects. With 33 objects and a limit of 30, the count stored is 30.
    reading.templates.resize(size_t(screen + 1) * Screens::maxObjects);
    reading.templateCounts.push_back(int8_t(std::min(objects, int(Screens::maxObjects))));
}

// A level's screens, the bottom one first: the file lists them from the top.
void readLevel(LevelBytes& bytes, Reading& reading, int level) {
    const DStringPtr place = DStringPtr(u"level ") + (level + 1);
    const int count = bytes.next();
    // A count of 0 still makes an empty list, so the bytes that follow are read from the right
    // place.
    if (count < 2)
        reading.note(place, DStringPtr(u"") + count + (count == 1 ? u" screen" : u" screens") + u", fewer than 2");
    DintArrayPtr list = new DintArray(count);
    const int screens = int(reading.templateCounts.size());
    // Fills from the back: bytes a b c for a count of 3 give the list {c, b, a}.
    for (int i = count - 1; i >= 0; --i) {
        list[i] = bytes.next();
        if (list[i] >= screens)
            reading.note(place, DStringPtr(u"screen ") + list[i] + u", none of its screens 0 to " + (screens - 1));
    }
    reading.levels.push_back(list);
}

// Copies a vector into a new array of the pointer's pointee type with the same length.
template <class ArrayPtr, class Item>
ArrayPtr arrayOf(const std::vector<Item>& items) {
    ArrayPtr array = new typename ArrayPtr::Pointee(int(items.size()));
    for (size_t i = 0; i < items.size(); ++i) array[int(i)] = items[i];
    return array;
}

void keep(const Reading& reading) {
    Screens::cells = arrayOf<DintArrayPtr>(reading.cells);
    Screens::templates = arrayOf<EntityArrayPtr>(reading.templates);
    Screens::templateCounts = arrayOf<DbyteArrayPtr>(reading.templateCounts);
    Screens::levels = arrayOf<DintArray2dPtr>(reading.levels);
}

}  // namespace

// The entry name is only used by diagnostics.
DStringPtr Screens::entry() { return GameLib::servingEntry(fileName); }

bool Screens::load() {
    if (cells) return true;
    // loadLand runs before the try, so its failures are not caught or logged here.
    if (!land) loadLand();
    try {
        DDataInputStreamPtr in = new DDataInputStream(GameLib::openResource(fileName));
        read(in, entry());
        in->close();
        return true;
    } catch (DExceptionPtr& e) {
        // Any exception from opening or reading is logged with its reason, and load reports false
        // instead of throwing.
        DamageLog::name(u"Floodpass: " + DFailureReason::of(e));
        return false;
    }
}

void Screens::read(const DInputStreamPtr& in, const DStringPtr& entry) {
    LevelBytes bytes(in);
    Reading reading;
    int count = 0;
    try {
        count = bytes.next();
    } catch (DEOFExceptionPtr&) {
        LevelFault::inFile(entry, u"the file ends before its count of screens");
    }
    // A file that ends before its count is reported first, so a count of 0 here means the file
    // really says no screens.
    if (count == 0) LevelFault::inFile(entry, u"no screens");
    bool whole = true;
    try {
        for (int s = 0; s < count; ++s) readScreen(bytes, reading, s);
        const int levelTotal = bytes.next();
        // Noted without a place, so it is reported through inFile alone.
        if (levelTotal == 0) reading.note(nullptr, u"no levels");
        for (int level = 0; level < levelTotal; ++level) readLevel(bytes, reading, level);
        const int64_t parsed = bytes.passed();
        // Bytes left over after the last level make the file wrong too, not just a cut-short file.
        whole = bytes.size() == parsed;
    } catch (DEOFExceptionPtr&) {
        whole = false;
    }
    // The message gives the expected screen bytes as count × cellsPerScreen × 3.
    if (!whole)
        LevelFault::inFile(entry, DStringPtr(u"") + int32_t(bytes.size()) + u" bytes, not what its " + count +
                                      u" screens of " + cellsPerScreen * bytesPerCell + u" bytes and its levels make");
    if (reading.fault) {
        if (reading.faultPlace) LevelFault::at(entry, reading.faultPlace, reading.fault);
        LevelFault::inFile(entry, reading.fault);
    }
    // Reached only after the checks above, so a refused file leaves the statics as they were.
    keep(reading);
}

// Without its list the banks would be drawn as nothing while the plane still crashes on them.
void Screens::loadLand() {
    StringManager::requireKey(u"land");
    // Each ';'-separated name is one picture, and its position is the tile number. "a.png;b.png"
    // makes tiles 0 and 1.
    const DStringArrayPtr split = StringManager::split(StringManager::getProperty(u"land"), u';');
    land = new GameImageArray(split->length);
    for (int i = 0; i < split->length; ++i) land[i] = GameImage::load(split[i]);
}

// Checked as a level is built, against the list its pictures were loaded from: a tile past the
// list would draw as nothing and be flown over as land.
DStringPtr Screens::unknownLand(int32_t level) {
    // With no pictures loaded, every tile other than noTile counts as unknown.
    const int32_t landTiles = land ? land->length : 0;
    // Needs levels read and a valid level. Its screen numbers index seen and cells, so read's
    // range check must have passed.
    std::vector<bool> seen(size_t(screenCount()), false);
    DStringPtr first;
    int32_t more = 0;
    const DintArrayPtr list = levels[level];
    for (int32_t i = 0; i < list->length; ++i) {
        const int32_t screen = list[i];
        // A screen listed more than once in a level is checked only once, so its tiles are not
        // counted again.
        if (seen[size_t(screen)]) continue;
        seen[size_t(screen)] = true;
        for (int32_t cell = 0; cell < cellsPerScreen; ++cell) {
            const int32_t word = cells[screen * cellsPerScreen + cell];
            // The low byte is the first layer and the rest is the second. The word 517 gives tiles
            // 5 and 2.
            for (const int32_t tile : {word & 0xFF, word >> 8}) {
                if (tile == noTile || RiverRules::namesLand(tile, landTiles)) continue;
                if (first) {
                    more += 1;
                    continue;
                }
                first = DStringPtr(u"screen ") + (screen + 1) + u", row " + (cell / columns + 1) + u", column " +
                        (cell % columns + 1) + u": tile " + tile + u", none of the " + landTiles +
                        u" the list \"land\" names";
            }
        }
    }
    if (more == 0) return first;
    // Three bad tiles give the first one's place, then "; 2 more such tiles".
    return first + u"; " + more + (more == 1 ? u" more such tile" : u" more such tiles");
}

void Screens::release() {
    // Nulling cells is what makes the next load read the file again.
    cells = nullptr;
    templates = nullptr;
    templateCounts = nullptr;
    land = nullptr;
    currentLevel = nullptr;
    levels = nullptr;
}
