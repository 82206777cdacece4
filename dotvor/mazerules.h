#pragma once

// A maze map as the game reads it and the asset builder proves it: 25 rows of 20 cells, inside
// the border of wall the game adds. A cell is one of "01.o*#prg": open, wall, dot, energiser,
// tunnel, door, and the starts of the player and of the red and green ghosts. Each start stands
// once; a ghost leaves its house by walking straight up, so a door stands right above each ghost
// start. Plain numbers and characters, so that the builder reaches them as the game does.
class MazeRules {
public:
    static constexpr int width = 20, height = 25;
    static constexpr const char* cells = "01.o*#prg";
    static constexpr const char* starts = "prg";
    static constexpr const char* ghostStarts = "rg";
    static constexpr char door = '#';
};
