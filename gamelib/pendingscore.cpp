#include "pendingscore.h"
#include "highscores.h"

using dfc::lang::DintArrayPtr;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;

DStringPtr PendingScore::prefix;
int PendingScore::number = 0;
int PendingScore::score = 0;
int PendingScore::index = -1;
DStringPtr PendingScore::storedName;

void PendingScore::offer(const DStringPtr& tablePrefix, int tableNumber, int offeredScore) {
    forget();
    prefix = tablePrefix;
    number = tableNumber;
    score = offeredScore;
}

void PendingScore::store(const DStringPtr& name) {
    // Once an offer: a second entry of the same score would count it twice.
    if (index >= 0) return;
    DStringArrayPtr names;
    DintArrayPtr scores;
    if (!loadTable(&names, &scores)) return;
    index = HighScores::insert(names, scores, name, score);
    if (index < 0) return;
    HighScores::save(prefix, number, names, scores);
    storedName = name;
}

void PendingScore::rename(const DStringPtr& name) {
    if (index < 0 || name->equals(storedName)) return;
    DStringArrayPtr names;
    DintArrayPtr scores;
    // A table changed meanwhile by other hands no longer holds the entry where it was put.
    if (!loadTable(&names, &scores) || index >= scores->length || (*scores)[index] != score) return forget();
    (*names)[index] = name;
    HighScores::save(prefix, number, names, scores);
    storedName = name;
}

bool PendingScore::claim(const DStringPtr& tablePrefix, int tableNumber, const DStringArrayPtr& names,
                         const DintArrayPtr& scores, const DStringPtr& name, int claimedScore) {
    if (index < 0 || claimedScore != score || !isTable(tablePrefix, tableNumber)) return false;
    // A table read before the score was stored lacks it: the caller's entry goes in as usual,
    // and the table it saves replaces the stored one.
    const bool holdsIt = names && scores && index < scores->length && (*scores)[index] == score;
    if (holdsIt) (*names)[index] = name;
    forget();
    return holdsIt;
}

void PendingScore::forget() {
    prefix = nullptr;
    storedName = nullptr;
    index = -1;
}

bool PendingScore::loadTable(DStringArrayPtr* names, DintArrayPtr* scores) {
    return prefix && HighScores::load(prefix, number, names, scores);
}

bool PendingScore::isTable(const DStringPtr& otherPrefix, int otherNumber) {
    return prefix && otherPrefix && otherNumber == number && otherPrefix->equals(prefix);
}
