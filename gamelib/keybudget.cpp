/*
 * Admits new table keys until the total or the count sharing one hash reaches its bound; after one
 * refusal, every later key is refused.
 */
#include "keybudget.h"

bool KeyBudget::admits(const dfc::util::DHashtablePtr& table, const dfc::lang::DStringPtr& key) {
    if (!refused && !table->get(key)) {
        int32_t& sharing = ofHash[key->hashCode()];
        // Example: the ninth new key of one hash is refused.
        refused = taken == keys || sharing == keysOfOneHash;
        if (!refused) {
            ++taken;
            ++sharing;
        }
    }
    return !refused;
}

dfc::lang::DStringPtr KeyBudget::overrun() {
    return dfc::lang::DStringPtr(u"more keys than a text may (") + keys + u", or " + keysOfOneHash +
           u" of one hash): the rest are left out";
}
