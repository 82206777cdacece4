#pragma once
#include <cstdint>
#include "ddatainputstream.h"
#include "dhashtable.h"
#include "dinputstream.h"
#include "dstringarray.h"
#include "textbytes.ptr"

// The text properties of the running program, read from "key=value" lines, and the line
// reader and splitter the other text formats share. Everything is static.
class StringManager {
public:
    // Opens a resource by its archive name; the application puts its own opener here.
    using Opener = dfc::io::DInputStreamPtr (*)(const dfc::lang::DStringPtr& name);
    static Opener openResource;
    // The archive entry that serves a resource name, as diagnostics name it; the application
    // puts its own here, which knows the screen's variants.
    using Namer = dfc::lang::DStringPtr (*)(const dfc::lang::DStringPtr& name);
    static Namer entryName;

    // The one table, made by the game-wide tables; null before that.
    static dfc::util::DHashtablePtr properties;

    // Replaces every property with those of name + ".txt" (or ".dat" when the opener gives none).
    // Blanks around a key and its value are read as nothing. A text that is empty, saved as UTF-16,
    // holds bytes no text holds, a line that is no "key=value" line, more keys than a text may,
    // lines after the empty line that ends it, or a letter no font draws, is named the first time it
    // is read; one whose last line lacks its line end, or that begins with a UTF-8 byte-order mark,
    // is read whole, as editors save it so, in the encoding TextEncoding tells.
    static void loadProperties(const dfc::lang::DStringPtr& name);
    // Characters a line keeps; the rest of a longer one is read and dropped. The game's longest
    // line holds some 1200: only damage is longer, and no text of any size is held whole.
    static constexpr int32_t longestLine = 65536;

    // One line up to its line end: CR LF, LF or CR alone, as editors save a text either way. Null
    // for an empty line; a text that ends before any byte of the line throws DEOFException.
    static dfc::lang::DStringPtr readLine(const TextBytesPtr& in);
    // The same; *ended tells whether the line had a line end, false for a last line without one.
    static dfc::lang::DStringPtr readLine(const TextBytesPtr& in, bool* ended);
    // After the empty line `number`, which ends a text: when lines other than empty ones follow it
    // (a line an editor put in, which cuts the text there), what tells it after the text's entry;
    // null when none do. What follows is read only to see that.
    static dfc::lang::DStringPtr earlyEnd(const TextBytesPtr& in, int32_t number);
    // Null for a key that is missing: the first key a text lacks names the text; quietly for one
    // of a text that was empty, missing, no text or past its keys, whose damage has been named.
    static dfc::lang::DStringPtr getProperty(const dfc::lang::DStringPtr& key);
    // The same, but empty for a missing key: for a text joined to others, where a null would read "null".
    static dfc::lang::DStringPtr getText(const dfc::lang::DStringPtr& key);
    // Whether the key is missing, or may be cut, by damage to the text last loaded that has been
    // named: what it leaves without its value is not named again, key by key.
    static bool lostToDamage(const dfc::lang::DStringPtr& key);
    // The value of the key as a whole number, or the default: for a key that is missing, named as
    // getProperty names it, or, named once with the text, the key and the value, for a value that is
    // no whole number.
    static int getInt(const dfc::lang::DStringPtr& key, int defaultValue);
    // The same for a number the game can use only from lowest to highest: a value outside is named
    // once, and the default used.
    static int getInt(const dfc::lang::DStringPtr& key, int defaultValue, int lowest, int highest);
    // For a key a game cannot play without: one the text last loaded lacks throws DDamagedDataException
    // naming the text and the key.
    static void requireKey(const dfc::lang::DStringPtr& key);
    // The fields between separators: k separators give k + 1 fields, empty ones included.
    static dfc::lang::DStringArrayPtr split(const dfc::lang::DStringPtr& text, char16_t separator);

private:
    static void nameMissing(const dfc::lang::DStringPtr& key);
};
