#pragma once

// A ladder-game map as the game reads it and the asset builder proves it: the width and the
// height, each a decimal line, then one line of `width` cells a row. Plain numbers and
// characters, so that the builder reaches them as the game does.
class LadderRules {
public:
    // The distance field holds a 16-bit cell index.
    static constexpr int maxCells = 32767;
    // Digits of a width or a height.
    static constexpr int sizeDigits = 5;
    // Every cell a map may hold: empty, brick, armour, ladder, handrail, gold, loose gold, false
    // brick, exit, and the starts of the hero and of an enemy.
    static constexpr const char* cells = " #BH-$G~EPA";
    // Cells a map holds once at most: the exit and the hero's start.
    static constexpr const char* once = "EP";
};
