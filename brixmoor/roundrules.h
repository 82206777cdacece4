#pragma once

// A round file as the game reads it and the asset builder proves it: 21 rows of 11 cells from
// the top, each cell '.' for none or a letter of the legend "abcdefghij" for a brick. Plain
// numbers and characters, so that the builder reaches them as the game does.
class RoundRules {
public:
    static constexpr int rows = 21, columns = 11;
    static constexpr char emptyCell = '.';
    // Every cell a round may hold: the empty one, then the legend's letters in value order.
    static constexpr const char* cells = ".abcdefghij";
};
