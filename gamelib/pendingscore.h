#pragma once
#include "dprimitives.h"
#include "dstring.h"
#include "dstringarray.h"

// A score on its way into a high-score table. It is stored as the name entry opens, under the
// name typed so far, and renamed as that name changes: a program ended where it cannot finish
// the entry (its display gone) keeps the score all the same. The game's own entry of the
// finished name then names that stored entry instead of adding a second one.
class PendingScore {
public:
    // The table (its store prefix and number) that the score enters, as the game found.
    static void offer(const dfc::lang::DStringPtr& prefix, int number, int score);
    // Stores the offered score under name; nothing when none is offered or the table cannot be
    // read.
    static void store(const dfc::lang::DStringPtr& name);
    // The stored entry takes the new name.
    static void rename(const dfc::lang::DStringPtr& name);
    // When the entry of score into that table, loaded as names and scores, is the stored one:
    // names it there and returns true, the score no longer pending.
    static bool claim(const dfc::lang::DStringPtr& prefix, int number, const dfc::lang::DStringArrayPtr& names,
                      const dfc::lang::DintArrayPtr& scores, const dfc::lang::DStringPtr& name, int score);
    static void forget();

private:
    static bool loadTable(dfc::lang::DStringArrayPtr* names, dfc::lang::DintArrayPtr* scores);
    static bool isTable(const dfc::lang::DStringPtr& otherPrefix, int otherNumber);

    static dfc::lang::DStringPtr prefix;
    static int number;
    static int score;
    // Where the stored entry stands in the table, -1 while none is stored, and its name.
    static int index;
    static dfc::lang::DStringPtr storedName;
};
