#include "stringmanager.h"
#include <cstdint>
#include <string>
#include "d7zipinputstream.h"
#include "damagelog.h"
#include "ddamageddataexception.h"
#include "dexception.h"
#include "dioexception.h"
#include "excerpt.h"
#include "keybudget.h"
#include "lettering.h"
#include "textbytes.h"

using dfc::io::DDamagedDataException;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DException;
using dfc::lang::DExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;

namespace {

constexpr int carriageReturn = 13, lineFeed = 10;

// The bytes a line keeps: enough for its first longestLine characters, however many bytes each takes.
constexpr size_t bytesKept = 4 * size_t(StringManager::longestLine);

DInputStreamPtr openArchiveEntry(const DStringPtr& name) { return dfc::io::D7zipInputStream::open(name); }

DStringPtr archiveEntryOf(const DStringPtr& name) { return name->startsWith(u"/") ? name->substring(1) : name; }

// The entry is named only on the way to a diagnostic: naming it may open the archive again.
// fault is what is wrong, as the damage log keeps it for the entry.
void reportDamage(const DStringPtr& file, const char16_t* fault, const DStringPtr& damage) {
    const DStringPtr entry = StringManager::entryName(file);
    DamageLog::name(fault + (u" " + entry), u"StringManager: " + entry + damage);
}

// The text last loaded into a table and whether it lost keys to damage, for as long as that table
// lasts: a table filled by hand was loaded from none. The table is held so that no other takes
// its place unseen.
struct Loaded {
    dfc::util::DHashtablePtr table;
    // The resource, as the opener was asked for it.
    DStringPtr text;
    // It was empty, missing, no text or past its keys: the keys it lost are not named one by one.
    bool damaged = false;
};

Loaded& loaded() {
    static Loaded last;
    if (last.table.get() != StringManager::properties.get()) last = Loaded{StringManager::properties, {}, false};
    return last;
}

// That text as diagnostics name it.
DStringPtr loadedEntry() {
    return loaded().text ? StringManager::entryName(loaded().text) : DStringPtr(u"the text table");
}

// A byte below the blank other than a tab: no text an editor writes holds one.
bool holdsControlBytes(const DStringPtr& line) {
    for (int32_t i = 0; i < line->length(); ++i)
        if (line->charAt(i) < u' ' && line->charAt(i) != u'\t') return true;
    return false;
}

bool blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The text without the blanks around it: an editor's, which no key or value holds.
DStringPtr withoutBlanks(const DStringPtr& text) {
    int32_t from = 0, to = text->length();
    while (from < to && blank(text->charAt(from))) ++from;
    while (to > from && blank(text->charAt(to - 1))) --to;
    return text->substring(from, to);
}

// What reading a text found wrong, each told after the entry; null where nothing was.
struct Faults {
    // Bytes that are no text.
    DStringPtr notText;
    // An empty line that ended the text before lines that are not read.
    DStringPtr endedEarly;
    // A line that is no "key=value" line, as a spreadsheet exports one.
    DStringPtr unreadable;
    // A letter that no font draws.
    DStringPtr undrawn;
};

// The key of a line, blanks around it read as nothing; null for a line the format cannot read:
// one without "=", an empty key, or a key in quotation marks.
DStringPtr keyOf(const DStringPtr& line, int equals) {
    if (equals < 0) return nullptr;
    const DStringPtr key = withoutBlanks(line->substring(0, equals));
    const bool quoted = key->length() >= 2 && key->charAt(0) == u'"' && key->charAt(key->length() - 1) == u'"';
    return key->length() == 0 || quoted ? DStringPtr() : key;
}

// Reads each "key=value" line into the table; a line of another form is skipped, and the first
// named unless it is blank. A last line without its line end is read as any other: many editors
// save a text so.
Faults readPairs(const TextBytesPtr& lines, const dfc::util::DHashtablePtr& table, KeyBudget& budget) {
    Faults faults;
    try {
        for (int32_t number = 1;; ++number) {
            const DStringPtr line = StringManager::readLine(lines);
            if (!line) {
                faults.endedEarly = StringManager::earlyEnd(lines, number);
                break;
            }
            if (!faults.notText && holdsControlBytes(line))
                faults.notText = DStringPtr(u" is no text: its line ") + number + u", " + Excerpt::quoted(line) +
                                 u", holds control bytes";
            const int equals = line->indexOf(u'=');
            const DStringPtr key = keyOf(line, equals);
            if (!key) {
                if (!faults.unreadable && withoutBlanks(line)->length() > 0)
                    faults.unreadable = DStringPtr(u", line ") + number + u": " + Excerpt::quoted(line) +
                                        u" is no key=value line; it and any other such line are not read";
                continue;
            }
            const DStringPtr value = withoutBlanks(line->substring(equals + 1));
            if (!faults.undrawn)
                if (const DStringPtr undrawn = Lettering::fault(value))
                    faults.undrawn = u", key " + Excerpt::quoted(key) + u": " + undrawn;
            if (budget.admits(table, key)) table->put(key, value);
        }
    } catch (DEOFExceptionPtr&) {}
    return faults;
}

// A whole number as an editor writes one: decimal digits after an optional sign, blanks around
// them allowed. False for anything else, and for a number past 32 bits.
bool wholeNumber(const DStringPtr& written, int32_t* value) {
    const DStringPtr text = withoutBlanks(written);
    int32_t from = 0;
    const int32_t to = text->length();
    const bool negative = from < to && text->charAt(from) == u'-';
    if (from < to && (negative || text->charAt(from) == u'+')) ++from;
    if (from == to) return false;
    int64_t magnitude = 0;
    for (int32_t i = from; i < to; ++i) {
        const char16_t digit = text->charAt(i);
        if (digit < u'0' || digit > u'9') return false;
        magnitude = magnitude * 10 + (digit - u'0');
        if (magnitude > int64_t(INT32_MAX) + 1) return false;
    }
    if (!negative && magnitude > INT32_MAX) return false;
    *value = int32_t(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

StringManager::Opener StringManager::openResource = openArchiveEntry;
StringManager::Namer StringManager::entryName = archiveEntryOf;
dfc::util::DHashtablePtr StringManager::properties;

void StringManager::loadProperties(const DStringPtr& name) {
    properties->clear();
    // Until the text is read whole, what is missing is its damage's, which is named.
    loaded().damaged = true;
    DStringPtr file = name + u".txt";
    DInputStreamPtr in = openResource(file);
    if (!in) in = openResource(file = name + u".dat");
    loaded().text = file;
    const TextBytesPtr text = new TextBytes(in);
    in->close();
    if (text->isUtf16()) {
        reportDamage(file, u"the text", u" is " + TextBytes::utf16Fault());
        return;
    }
    const bool empty = text->available() == 0;
    if (empty) reportDamage(file, u"the text", u" is empty: every text it holds is missing");
    KeyBudget budget;
    const Faults faults = readPairs(text, properties, budget);
    if (faults.notText) reportDamage(file, u"the text", faults.notText);
    if (faults.unreadable) reportDamage(file, u"the text", faults.unreadable);
    if (faults.endedEarly) reportDamage(file, u"the end of", faults.endedEarly);
    if (budget.exceeded()) reportDamage(file, u"the key budget of", DStringPtr(u" holds ") + KeyBudget::overrun());
    if (faults.undrawn) reportDamage(file, u"the letters of", faults.undrawn);
    loaded().damaged = empty || faults.notText || faults.unreadable || faults.endedEarly || budget.exceeded();
}

DStringPtr StringManager::readLine(const TextBytesPtr& in) {
    bool ended = true;
    return readLine(in, &ended);
}

DStringPtr StringManager::readLine(const TextBytesPtr& in, bool* ended) {
    std::string line;
    *ended = false;
    for (int byte = in->read(); byte >= 0; byte = in->read()) {
        if (byte == lineFeed || byte == carriageReturn) {
            *ended = true;
            // The LF of a CR LF is part of the line end; any other byte begins the next line.
            if (byte == carriageReturn && in->peek() == lineFeed) in->read();
            break;
        }
        if (line.size() < bytesKept) line += char(byte);
    }
    // A last line without its line end still counts; only a text already at its end throws.
    if (line.empty() && !*ended) DFC_THROW(dfc::io::DEOFException);
    if (line.empty()) return DStringPtr();
    return in->characters(line, longestLine);
}

DStringPtr StringManager::earlyEnd(const TextBytesPtr& in, int32_t number) {
    try {
        while (!readLine(in)) {}
    } catch (DEOFExceptionPtr&) {
        return nullptr;
    }
    return DStringPtr(u", line ") + number + u": an empty line ends the text; what follows it is not read";
}

DStringPtr StringManager::getProperty(const DStringPtr& key) {
    DStringPtr value = DStringPtr::from(properties->get(key));
    if (!value && !lostToDamage(key)) nameMissing(key);
    return value;
}

// The first key a text lacks names it; the others it lacks are not named one by one.
void StringManager::nameMissing(const DStringPtr& key) {
    const DStringPtr entry = loadedEntry();
    DamageLog::name(u"the keys of " + entry, u"StringManager: " + entry + u" has no key " + Excerpt::quoted(key) +
                                                 u"; any other key it lacks goes unnamed");
}

DStringPtr StringManager::getText(const DStringPtr& key) {
    const DStringPtr value = getProperty(key);
    return value ? value : DStringPtr(u"");
}

bool StringManager::lostToDamage(const DStringPtr& key) { return loaded().damaged && !properties->get(key); }

int StringManager::getInt(const DStringPtr& key, int defaultValue) {
    return getInt(key, defaultValue, INT32_MIN, INT32_MAX);
}

int StringManager::getInt(const DStringPtr& key, int defaultValue, int lowest, int highest) {
    const DStringPtr value = DStringPtr::from(properties->get(key));
    if (!value) {
        if (!lostToDamage(key)) nameMissing(key);
        return defaultValue;
    }
    int32_t number = 0;
    DStringPtr fault;
    if (!wholeNumber(value, &number))
        fault = Excerpt::quoted(value) + u" is no whole number";
    else if (number < lowest || number > highest)
        fault = DStringPtr(u"") + number + u" lies outside " + lowest + u" to " + highest;
    else
        return number;
    const DStringPtr entry = loadedEntry();
    DamageLog::name(u"the number " + key + u" of " + entry, u"StringManager: " + entry + u", key " +
                                                                Excerpt::quoted(key) + u": " + fault +
                                                                u"; the default, " + defaultValue + u", is used");
    return defaultValue;
}

void StringManager::requireKey(const DStringPtr& key) {
    if (!properties->get(key))
        throw DDamagedDataExceptionPtr(new DDamagedDataException(u"the text " + loadedEntry() + u" has no key " + key));
}

DStringArrayPtr StringManager::split(const DStringPtr& text, char16_t separator) {
    if (!text) DFC_THROW(DException);
    int separators = 0;
    for (int i = 0; i < text->length(); ++i) separators += text->charAt(i) == separator;
    DStringArrayPtr fields = new DStringArray(separators + 1);
    int end = text->length();
    for (int i = separators; i > 0; --i) {
        int at = text->lastIndexOf(separator, end - 1);
        (*fields)[i] = text->substring(at + 1, end);
        end = at;
    }
    (*fields)[0] = text->substring(0, end);
    return fields;
}
