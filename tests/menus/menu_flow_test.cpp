// Every item of a game's menu, and of its pause menu, reaches its own page, whatever the player
// did before. On the game's menu first: a fresh entry, a game left by MAIN MENU, a list of
// levels left by its last entry, or the game left for the shell and entered again. On the menu
// whose items are tried: help closed, a high-score table closed, or a sound level changed.
// Each item is tried on an entry of its own, so that what one item leaves behind cannot hide
// what the state left. One case a game, screen and state; the fresh entry is tried by stylus
// too.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "game_cases.h"
#include "game_run.h"
#include "gamelib.h"
#include "menu_driver.h"
#include "sound.h"

namespace {

enum class State { fresh, gameLeft, listLeft, reentered, helpClosed, scoresClosed, levelChanged };

const char* const stateNames[] = {"fresh",      "gameLeft",     "listLeft",    "reentered",
                                  "helpClosed", "scoresClosed", "levelChanged"};

struct FlowCase {
    int game;
    const char* screen;
    State state;
    bool byTap;
};

void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << gameNames[c.game] << " on " << c.screen << " after " << stateNames[int(c.state)]
         << (c.byTap ? " by stylus" : "");
}

std::string flowCaseName(const ::testing::TestParamInfo<FlowCase>& info) {
    const FlowCase& c = info.param;
    return std::string(gameNames[c.game]) + "_" + c.screen + "_" + stateNames[int(c.state)] + (c.byTap ? "_tap" : "");
}

std::vector<FlowCase> flowCases() {
    std::vector<FlowCase> cases;
    for (const GameCase& game : allGameCases()) {
        for (int s = 0; s <= int(State::levelChanged); ++s) {
            const State state = State(s);
            if (state == State::listLeft && !gamePages(game.game).startLists) continue;
            cases.push_back(FlowCase{game.game, game.screen, state, false});
        }
        cases.push_back(FlowCase{game.game, game.screen, State::fresh, true});
    }
    return cases;
}

class MenuFlow : public MenuDriver, public ::testing::WithParamInterface<FlowCase> {
protected:
    std::string profileName() const override { return GetParam().screen; }
    int gameIndex() const override { return GetParam().game; }

    // What the player did on the game's menu before.
    bool setUpHistory() {
        switch (GetParam().state) {
            case State::gameLeft: return startPlay() && pause() && choose(lastItem()) && settlesOn(Page::menu);
            case State::listLeft:
                return choose(0) && settlesOn(Page::list) && choose(lastItem()) && settlesOn(Page::menu);
            case State::reentered: return choose(lastItem()) && settlesOn(Page::shell) && enter();
            default: return true;
        }
    }

    // What the player did on the menu whose items are tried.
    bool setUpHere(Page here) {
        switch (GetParam().state) {
            case State::helpClosed:
                if (!choose(2) || !settlesOn(Page::help)) return false;
                key(keys::softLeft);
                return settlesOn(here);
            case State::scoresClosed:
                if (!choose(1) || !settlesOnPast(Page::scores)) return false;
                key(keys::fire);
                // A game with a table a mode goes back to their list, whose last entry leads on.
                if (page() == Page::list && !choose(lastItem())) return false;
                return settlesOn(here);
            case State::levelChanged: return choose(3) && settlesOn(here);
            default: return true;
        }
    }

    // The item acts as its place in the list says: START or CONTINUE, HIGH SCORES, HELP, the
    // effect and music levels, the game's own items, and EXIT or MAIN MENU last.
    void expectItemWorks(int item, bool paused) {
        const Page here = paused ? Page::pause : Page::menu;
        if (item == 3 || item == 4) {
            const auto level = item == 3 ? Sound::getSoundLevel : Sound::getMusicLevel;
            const int before = level();
            if (choose(item, GetParam().byTap) && settlesOn(here)) {
                EXPECT_NE(level(), before) << "the level stays";
            }
            return;
        }
        if (item == game().ownItem) {
            const bool before = game().ownFlag();
            if (choose(item, GetParam().byTap) && settlesOn(here)) {
                EXPECT_NE(game().ownFlag(), before);
            }
            return;
        }
        const Page lastPage = paused ? Page::menu : Page::shell;
        const Page wanted = item == 0 ? Page::play : item == 1 ? Page::scores : item == 2 ? Page::help : lastPage;
        ASSERT_TRUE(item <= 2 || item == lastItem()) << "an item the table does not know";
        if (choose(item, GetParam().byTap)) settlesOnPast(wanted);
    }

    // Each item of the menu, on an entry of its own.
    void tryEveryItem(bool paused) {
        for (int item = 0, count = 1; item < count; ++item) {
            SCOPED_TRACE(std::string(paused ? "pause menu" : "menu") + " item " + std::to_string(item));
            if (!enter() || !setUpHistory()) return;
            if (paused && !(startPlay() && pause())) return;
            if (!setUpHere(paused ? Page::pause : Page::menu)) return;
            count = lastItem() + 1;
            expectItemWorks(item, paused);
            if (page() != Page::shell) GameLib::returnToShell();
        }
    }
};

TEST_P(MenuFlow, EveryItemReachesItsPage) {
    const GamePages& pages = game();
    inProgram([&] {
        // Only a later level reached makes START list the levels; fresh saves go straight to play.
        if (GetParam().state == State::listLeft && pages.levelListId)
            GameMenu::saveOption(*pages.levelListId + u"openlevel", 3);
        tryEveryItem(false);
        // A game whose tables lead back to its menu only has no way back to its pause menu.
        if (GetParam().state != State::scoresClosed || pages.tablesReturnToPause) tryEveryItem(true);
    });
}

INSTANTIATE_TEST_SUITE_P(AllGames, MenuFlow, ::testing::ValuesIn(flowCases()), flowCaseName);

}  // namespace
