/*
 * Spells each index in binary as blocks of "Aa" or "BB", giving count distinct names of equal
 * length.
 */
#include "one_hash.h"

std::vector<std::string> namesOfOneHash(int count) {
    // A count of 5 needs 3 blocks, because 2 blocks give only 4 patterns.
    int blocks = 1;
    while ((1 << blocks) < count) ++blocks;
    std::vector<std::string> names;
    for (int bits = 0; bits < count; ++bits) {
        std::string name;
        for (int block = 0; block < blocks; ++block) name += (bits >> block & 1) ? "BB" : "Aa";
        names.push_back(name);
    }
    return names;
}
