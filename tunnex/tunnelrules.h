#pragma once

// A level file of the tunnel game as the game reads it and the asset builder packs it: two
// bytes that are not read, then 8 levels of 10 rows of 15 cells, one byte a cell, with no line
// ends. A cell is '.' earth, 'V' vertical tunnel, 'H' horizontal tunnel, 'S' crossing (the
// start), 'B' a bag's place or 'C' a crystal; a level has bags for 15 places. Plain numbers and
// characters, so that the builder reaches them as the game does.
class TunnelRules {
public:
    static constexpr int levels = 8, rows = 10, columns = 15, maxBags = 15;
    static constexpr const char* cells = ".VHSBC";
};
