// A game started inside the program with the built game data, as the shell starts it, so that
// a test can set up the game's state and run its rules and frames.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <type_traits>
#include "captured_diagnostics.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "shellmenu.h"
#include "started_app.h"

template <class Game>
class StartedGameTest : public StartedAppTest {
protected:
    // Runs body (given the game, or nothing) with the game started and its menu up, the
    // program's diagnostics captured; whatever game is running after the body is left for
    // the shell. `before` runs in the program before the game starts.
    template <class Body>
    void inGame(const Body& body, const std::function<void()>& before = [] {}) {
        runGame(body, before, true);
    }
    // As inGame, but the program ends with the game still running, as when its window is closed.
    template <class Body>
    void endInGame(const Body& body) {
        runGame(
            body, [] {}, false);
    }

    // What a game needs after its start before a body can drive it.
    virtual void afterStart() {}

    // The game started over each stored value of an option at and just past the ends of its
    // range: a value inside is read as stored, one outside is named and read as the default.
    // The key is asked for in the program, where the game-wide tables are filled.
    void expectStoredRange(const std::function<dfc::lang::DStringPtr()>& key, int lowest, int highest, int defaultValue,
                           const std::function<int()>& read) {
        for (int stored : {lowest, highest, lowest - 1, highest + 1}) {
            SCOPED_TRACE(stored);
            const bool inside = stored >= lowest && stored <= highest;
            const std::string named = "the value " + std::to_string(stored) + " lies outside " +
                                      std::to_string(lowest) + " to " + std::to_string(highest);
            inGame(
                [&] {
                    EXPECT_EQ(read(), inside ? stored : defaultValue);
                    EXPECT_EQ(printedDiagnostics().find(named) != std::string::npos, !inside);
                },
                [&] { GameMenu::saveOption(key(), stored); });
        }
    }

private:
    template <class Body>
    void runGame(const Body& body, const std::function<void()>& before, bool leaveForShell) {
        inProgram([&] {
            beginDiagnostics();
            before();
            Game* game = new Game();
            // Held here too: a body may leave the game and still look at it.
            const GameInterfacePtr held = game;
            GameLib::currentMode = held;
            game->start();
            afterStart();
            if constexpr (std::is_invocable_v<const Body&, Game&>) {
                body(*game);
            } else {
                body();
            }
            if (leaveForShell && !dynamic_cast<ShellMenu*>(GameLib::currentMode.get())) GameLib::returnToShell();
            endDiagnostics();
        });
    }
};
