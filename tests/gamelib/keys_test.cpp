// Key events through the queue into the key state, the code entry and the stylus.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>
#include "ce_system.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "headless.h"
#include "headless_test.h"
#include "heldkeys.h"
#include "inputpage.h"
#include "keyqueue.h"
#include "keystate.h"
#include "program_fixture.h"
#include "screencanvas.h"
#include "started_app.h"

namespace {

// Each test begins and ends with resetGameLibState, so key-map changes, stylus flags and the code
// entry from one test do not carry into the next.
class KeyStateTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetGameLibState();
        // The code entry tests rely on '4', '8', '2' being the keys of the sequence that
        // KeyState::handleKey follows.
        KeyState::codeSequence = new dfc::lang::DintArray(5, '4', '8', '2', 0, 0);
    }
    void TearDown() override {
        resetGameLibState();
        HeadlessTest::TearDown();
    }

    // Both helpers go straight to KeyState::handleKey, past the key queue, so each call changes
    // the flags at once.
    static void press(int code) { KeyState::handleKey(code, true); }
    static void release(int code) { KeyState::handleKey(code, false); }
};

}  // namespace

// Entries come out in the order they were appended, one per take. Once the last is taken, both
// indices go back to -1, which is how an empty queue shows here.
TEST(KeyQueueTest, AppliesOneEventATickInOrderAndEmptiesAfterTheLast) {
    KeyQueue queue;
    queue.append(50, true);
    queue.append(50, false);
    queue.append(52, true);
    std::vector<std::pair<int, int>> taken;
    KeyQueue::Entry entry;
    while (queue.take(&entry)) taken.emplace_back(entry.code, entry.pressed);
    EXPECT_EQ(taken, (std::vector<std::pair<int, int>>{{50, 1}, {50, 0}, {52, 1}}));
    EXPECT_EQ(queue.read, -1);
    EXPECT_EQ(queue.write, -1);
}

// After capacity appends the queue is full. One more append does not move write off the last slot,
// 1023, nor touch read. Instead it replaces what that slot held.
TEST(KeyQueueTest, AFullQueueOverwritesItsLastEntry) {
    KeyQueue queue;
    for (int i = 0; i < KeyQueue::capacity; ++i) queue.append(i, true);
    queue.append(-7, false);
    EXPECT_EQ(queue.write, 1023);
    EXPECT_EQ(queue.read, 0);
    KeyQueue::Entry entry;
    // The first capacity - 1 entries survive in order. The last slot, which held capacity - 1, now
    // gives -7 and a release, and then the queue is empty.
    for (int i = 0; i < KeyQueue::capacity - 1; ++i) {
        ASSERT_TRUE(queue.take(&entry));
        EXPECT_EQ(entry.code, i);
    }
    ASSERT_TRUE(queue.take(&entry));
    EXPECT_EQ(entry.code, -7);
    EXPECT_EQ(entry.pressed, 0);
    EXPECT_FALSE(queue.take(&entry));
}

// Several roles answer to two codes each. Code 0 reaches leftSoft because resetGameLibState sets
// leftSoftKey2 to 0, and 10002 reaches fire as middleSoftKey.
TEST_F(KeyStateTest, EachKeyRoleHasItsFlag) {
    struct Case {
        int code;
        bool* flag;
    } cases[] = {
        {38, &KeyState::up},          {'2', &KeyState::up},          {37, &KeyState::left},
        {'4', &KeyState::left},       {39, &KeyState::right},        {'6', &KeyState::right},
        {40, &KeyState::down},        {'8', &KeyState::down},        {'5', &KeyState::fire},
        {10002, &KeyState::fire},     {'0', &KeyState::key0},        {'1', &KeyState::key1},
        {'3', &KeyState::key3},       {'7', &KeyState::key7},        {'9', &KeyState::key9},
        {10004, &KeyState::star},     {10003, &KeyState::pound},     {10000, &KeyState::leftSoft},
        {0, &KeyState::leftSoft},     {10001, &KeyState::rightSoft}, {-1, &KeyState::pauseKey},
        {-1, &KeyState::minusOneKey}, {-2, &KeyState::minusTwoKey},
    };
    for (const Case& c : cases) {
        press(c.code);
        EXPECT_TRUE(*c.flag) << c.code;
        EXPECT_TRUE(KeyState::anyKey);
        EXPECT_EQ(KeyState::lastKey, c.code);
        // anyKey is cleared by hand between the press and the release, so that the check after the
        // release shows the release did not set it again.
        KeyState::anyKey = false;
        release(c.code);
        EXPECT_FALSE(*c.flag) << c.code;
        EXPECT_FALSE(KeyState::anyKey) << "a release is no press";
    }
}

// The soft keys are read from the KeyState key-map fields at each press. So remapping '9' makes it
// a right soft key as well as key9, and remapping the middle soft key to 13 makes 13 fire.
TEST_F(KeyStateTest, TheKeyMapDecidesTheSoftKeys) {
    KeyState::rightSoftKey2 = '9';
    press('9');
    EXPECT_TRUE(KeyState::rightSoft);
    EXPECT_TRUE(KeyState::key9) << "a mapped digit keeps its own flag too";
    KeyState::middleSoftKey = 13;
    press(13);
    EXPECT_TRUE(KeyState::fire);
}

// After '4', '8', '2' the next two digits form the number, tens then units. '1', '5' gives 15.
// Those two digits set no flag: fire stays off for '5', key1 stays off, and lastKey stays '2'. The
// position then returns to 0 for the next entry.
TEST_F(KeyStateTest, TheCodeSequenceTakesTheTwoDigitsThatFollowIt) {
    for (int code : {'4', '8', '2', '1', '5'}) press(code);
    EXPECT_TRUE(KeyState::numberEntered);
    EXPECT_EQ(KeyState::enteredNumber, 15);
    EXPECT_FALSE(KeyState::fire);
    EXPECT_FALSE(KeyState::key1);
    EXPECT_EQ(KeyState::lastKey, '2') << "the digits reach no flag";
    EXPECT_EQ(KeyState::codeSequencePos, 0);

    // The keys of the sequence itself still steer.
    EXPECT_TRUE(KeyState::left && KeyState::down && KeyState::up);
}

// 10002 arrives where a digit was expected. It ends the entry, position back to 0, and still sets
// fire, so the '1' and '5' after it are plain keys that set key1.
TEST_F(KeyStateTest, AKeyThatIsNoDigitEndsTheCodeEntryAndIsHandled) {
    for (int code : {'4', '8', '2'}) press(code);
    press(10002);
    EXPECT_TRUE(KeyState::fire);
    EXPECT_EQ(KeyState::codeSequencePos, 0);
    press('1');
    press('5');
    EXPECT_FALSE(KeyState::numberEntered);
    EXPECT_TRUE(KeyState::key1);

    // A wrong key of the sequence starts it over.
    for (int code : {'4', '8', '3', '2', '1', '5'}) press(code);
    // '3' after '4', '8' breaks the sequence, so the later '2', '1', '5' enter no number.
    EXPECT_FALSE(KeyState::numberEntered);
    // A fresh '4', '8', '2' then '0', '9' gives 0 * 10 + 9 = 9.
    for (int code : {'4', '8', '2', '0', '9'}) press(code);
    EXPECT_EQ(KeyState::enteredNumber, 9);
}

// The second press comes 299 ms after the first press and release, which makes a double tap, or
// 300 ms after, which does not. The 5000 ms advance at the top of each round keeps the round
// before from counting.
TEST_F(KeyStateTest, APressWithin300MillisecondsOfTheLastIsADoubleTap) {
    for (auto [gap, doubleTap] : {std::tuple{299, true}, std::tuple{300, false}}) {
        device->advance(5000);
        KeyState::stylusPressed(10, 10);
        KeyState::stylusReleased(10, 10);
        device->advance(DWORD(gap));
        KeyState::stylusPressed(12, 14);
        EXPECT_EQ(KeyState::doubleTap, doubleTap) << gap;
        EXPECT_TRUE(KeyState::pointerDown);
        // endFrame marks the double tap as read, so the release after it clears doubleTap along
        // with pointerDown.
        KeyState::endFrame();
        KeyState::stylusReleased(12, 14);
        EXPECT_FALSE(KeyState::doubleTap) << "the frame that read it had its use";
        EXPECT_FALSE(KeyState::pointerDown);
    }
}

// The tick count starts 0x100 below the wrap. The first press comes at 0xFFFFFFF0. 0x20 ms later
// the count has wrapped to 0x10, as the assertion checks. The 0x20 ms gap still makes a double
// tap, though the count went down.
TEST_F(KeyStateTest, ADoubleTapSpansTheWrapOfTheTickCount) {
    device = &platform::headless::install(profileName(), 0xFFFFFF00u);
    device->advance(0xF0);
    KeyState::stylusPressed(1, 1);
    device->advance(0x20);
    ASSERT_LT(GetTickCount(), 0x100u);
    KeyState::stylusPressed(1, 1);
    EXPECT_TRUE(KeyState::doubleTap);
}

// Each drag moves the pointer and keeps the point before it. After the drags to (15,25) then
// (18,21), the pointer is at (18,21) and prev is at (15,25).
TEST_F(KeyStateTest, ADragMovesThePointAndRemembersThePreviousOne) {
    KeyState::stylusPressed(10, 20);
    KeyState::stylusDragged(15, 25);
    KeyState::stylusDragged(18, 21);
    EXPECT_EQ(std::tie(KeyState::pointerX, KeyState::pointerY, KeyState::prevPointerX, KeyState::prevPointerY),
              std::tuple(18, 21, 15, 25));
    EXPECT_TRUE(KeyState::pointerDragged);
    // endFrame marks the press as read. The release after it then clears pointerDragged and moves
    // the pointer to the release point.
    KeyState::endFrame();
    KeyState::stylusReleased(30, 31);
    EXPECT_FALSE(KeyState::pointerDragged);
    EXPECT_EQ(KeyState::pointerX, 30);
}

namespace {

// One step of the stylus and the pages, as a test script writes it.
enum class Step { press, release, drag, turn, frame, unreadFrame, wait };

// Carries out a test script against KeyState. A frame step is endFrame followed by startFrame, and
// an unread frame calls leaveUnread first. A wait is 100 ms, well inside the 300 ms double-tap
// window, so a press, release, wait, press makes a double tap.
void run(const std::vector<Step>& steps, platform::headless::HeadlessBackend& device) {
    for (Step step : steps) switch (step) {
            case Step::press: KeyState::stylusPressed(10, 10); break;
            case Step::release: KeyState::stylusReleased(10, 10); break;
            case Step::drag: KeyState::stylusDragged(20, 20); break;
            case Step::turn: KeyState::turnPage(); break;
            case Step::frame:
                KeyState::endFrame();
                KeyState::startFrame();
                break;
            case Step::unreadFrame:
                KeyState::leaveUnread();
                KeyState::endFrame();
                KeyState::startFrame();
                break;
            case Step::wait: device.advance(100); break;
        }
}

}  // namespace

// Every flag of a tap is used by the page it was made on: another page drops it whole, a press
// held on does nothing there until it is let go, and a press made before the new page's first
// frame was made on the picture before. A double tap is for the frame that reads it. Keys are
// not touched.
TEST_F(KeyStateTest, ATapBelongsToThePageItWasMadeOn) {
    using S = Step;
    // Each case gives the script and the pointerDown, pointerDragged and doubleTap it must leave.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool down, dragged, doubleTap;
    } const cases[] = {
        {"a double tap, dragged", {S::press, S::release, S::wait, S::press, S::drag}, true, true, true},
        {"a double tap a frame read and did not use",
         {S::press, S::release, S::wait, S::press, S::frame},
         true,
         false,
         false},
        {"the same, the frame left the input unread",
         {S::press, S::release, S::wait, S::press, S::unreadFrame},
         true,
         false,
         true},
        {"the same, the page turned", {S::press, S::release, S::wait, S::press, S::drag, S::turn}, false, false, false},
        {"a press held on", {S::press, S::turn, S::frame, S::drag}, false, false, false},
        {"a press before the next frame", {S::press, S::release, S::turn, S::wait, S::press}, false, false, false},
        {"a press after it, that frame's page's own", {S::turn, S::frame, S::wait, S::press}, true, false, false},
        {"a press soon after one on the page before",
         {S::press, S::release, S::turn, S::frame, S::wait, S::press},
         true,
         false,
         false},
        {"two presses on the new page",
         {S::turn, S::frame, S::press, S::release, S::wait, S::press},
         true,
         false,
         true},
    };
    // Each case starts 5000 ms later, so no press of the case before makes a double tap. fire is
    // set before the script, so that the check after it shows page turns and frames leave keys
    // alone.
    for (const Case& c : cases) {
        device->advance(5000);
        resetSharedState();
        KeyState::fire = true;
        run(c.steps, *device);
        EXPECT_EQ(std::tuple(KeyState::pointerDown, KeyState::pointerDragged, KeyState::doubleTap),
                  std::tuple(c.down, c.dragged, c.doubleTap))
            << c.what;
        EXPECT_TRUE(KeyState::fire) << c.what << ": keys wait";
    }
}

// Which page reads the input: a page of a menu, or the mode's own picture when no menu read it
// in a frame. A tap made before the page changed does not reach the page after.
TEST_F(KeyStateTest, TheTapGoesWhenAnotherPageReadsTheInput) {
    // The two menus are told apart only by address. readOn makes a callback that reports the given
    // page of the given menu as reading the input.
    int menuA = 0, menuB = 0;
    auto readOn = [](int* menu, int page) { return [=] { InputPage::readBy(menu, page); }; };
    struct Case {
        const char* what;
        // The callback that the frame after the tap runs, and whether that frame changes mode.
        std::function<void()> after;  // the frame after the tap's
        bool modeChanged;
        bool kept;
    } const cases[] = {
        {"the same menu page", readOn(&menuA, GameMenu::listPage), false, true},
        {"another page of the menu", readOn(&menuA, GameMenu::helpPage), false, false},
        {"another menu", readOn(&menuB, GameMenu::listPage), false, false},
        {"no menu", [] {}, false, false},
        {"a frame that left the input unread", [] { KeyState::leaveUnread(); }, false, true},
        {"the same menu page of another mode", readOn(&menuA, GameMenu::listPage), true, false},
    };
    // One frame in the order the library keeps: KeyState::startFrame, the readers, then
    // InputPage::endFrame with the mode change, then KeyState::endFrame.
    auto frame = [](const std::function<void()>& reading, bool modeChanged) {
        KeyState::startFrame();
        reading();
        InputPage::endFrame(modeChanged);
        KeyState::endFrame();
    };
    // Two frames read by menuA's list page put that page on the screen before the tap. The frame
    // that follows, as each case sets it, decides whether pointerDown survives.
    for (const Case& c : cases) {
        device->advance(5000);
        resetSharedState();
        // The menu's page on the screen, then a tap on it between two frames.
        for (int i = 0; i < 2; ++i) frame(readOn(&menuA, GameMenu::listPage), false);
        KeyState::stylusPressed(10, 10);
        frame(c.after, c.modeChanged);
        EXPECT_EQ(KeyState::pointerDown, c.kept) << c.what;
    }
}

// All three events go into the queue at once, and each processKeys applies one. First '2' sets up.
// After endFrame, the second call applies its release. read is then 2, the slot of the third
// entry. The third call applies the repeat of '6' as a press of right and empties the queue.
TEST_F(ProgramTest, ThreeEventsOfOneFrameReachTheKeyStateOverThreeTicks) {
    inProgram([] {
        GameLib::screenCanvas->keyPressed('2');
        GameLib::screenCanvas->keyReleased('2');
        GameLib::screenCanvas->keyRepeated('6');
        ScreenCanvas::processKeys();
        EXPECT_TRUE(KeyState::up);
        KeyState::endFrame();
        ScreenCanvas::processKeys();
        EXPECT_FALSE(KeyState::up);
        EXPECT_FALSE(KeyState::right);
        EXPECT_EQ(ScreenCanvas::keyQueue.read, 2);
        ScreenCanvas::processKeys();
        EXPECT_TRUE(KeyState::right);
        EXPECT_EQ(ScreenCanvas::keyQueue.read, -1);
        EXPECT_EQ(ScreenCanvas::keyQueue.write, -1);
    });
}

// A mode may clear a key's flag to take its press. A key still held sets it again as the
// device's key repeat did: not before the repeat delay, so that a press is taken once, then at
// the repeat rate, and no more once it is let go.
TEST_F(ProgramTest, AKeyStillHeldActsAgainAfterItsFlagIsCleared) {
    // One key code per role, each with the flag a held press of it keeps setting.
    struct Case {
        int code;
        bool* flag;
    } const cases[] = {
        {39, &KeyState::right},        {37, &KeyState::left},     {38, &KeyState::up},
        {40, &KeyState::down},         {'6', &KeyState::right},   {10002, &KeyState::fire},
        {'5', &KeyState::fire},        {'0', &KeyState::key0},    {'1', &KeyState::key1},
        {'3', &KeyState::key3},        {'7', &KeyState::key7},    {'9', &KeyState::key9},
        {10004, &KeyState::star},      {10003, &KeyState::pound}, {10000, &KeyState::leftSoft},
        {10001, &KeyState::rightSoft},
    };
    inProgram([&] {
        ScreenCanvas& canvas = *GameLib::screenCanvas;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            // The flag as a frame that many milliseconds on finds it.
            const auto after = [&](int millis) {
                device->advance(DWORD(millis));
                ScreenCanvas::processKeys();
                KeyState::endFrame();
                return *c.flag;
            };
            canvas.keyPressed(c.code);
            ASSERT_TRUE(after(0));
            *c.flag = false;
            // repeatDelayMillis - 1 and then 1 more add up to exactly the delay since the press.
            // The flag stays off at the first step and comes back at the second.
            EXPECT_FALSE(after(HeldKeys::repeatDelayMillis - 1)) << "a press is taken once";
            EXPECT_TRUE(after(1)) << "held past the delay";
            *c.flag = false;
            EXPECT_FALSE(after(HeldKeys::repeatPeriodMillis - 1));
            EXPECT_TRUE(after(1)) << "held on, at the repeat rate";
            canvas.keyReleased(c.code);
            // After the release the flag stays off at once and after ten repeat delays.
            EXPECT_FALSE(after(0));
            EXPECT_FALSE(after(10 * HeldKeys::repeatDelayMillis)) << "let go";
        }
    });
}

// The host repeats the key pressed last on its own: each of its repeats puts the next one here
// off by the repeat delay, so that the two do not add up.
TEST_F(ProgramTest, TheHostsRepeatsPutTheRepeatOfAHeldKeyOff) {
    // Drives right through the screen canvas and returns its flag after each step of the clock.
    inProgram([&] {
        const auto after = [&](int millis) {
            device->advance(DWORD(millis));
            ScreenCanvas::processKeys();
            KeyState::endFrame();
            return KeyState::right;
        };
        // The host's repeat lands 50 ms before the held-key repeat would. After it, the held-key
        // repeat is due a full repeatDelayMillis later. The check at 50 ms, the old due time,
        // stays off, and so does the check at repeatDelayMillis - 1. The next millisecond sets the
        // flag.
        constexpr int repeatedAfter = HeldKeys::repeatDelayMillis - 50;
        GameLib::screenCanvas->keyPressed(39);
        ASSERT_TRUE(after(0));
        KeyState::right = false;
        EXPECT_FALSE(after(repeatedAfter));
        GameLib::screenCanvas->keyRepeated(39);
        EXPECT_TRUE(after(0)) << "the host's repeat";
        KeyState::right = false;
        EXPECT_FALSE(after(HeldKeys::repeatDelayMillis - repeatedAfter)) << "put off";
        EXPECT_FALSE(after(repeatedAfter - 1));
        EXPECT_TRUE(after(1));
        GameLib::screenCanvas->keyReleased(39);
        // Applies the release, so the key is no longer held when the body ends.
        after(0);
    });
}

// pauseApp puts the pause key into the queue as a press and then a release. It takes two
// processKeys to set pauseKey and clear it again.
TEST_F(ProgramTest, PausingSendsThePauseKeyAsAPressAndARelease) {
    inProgram([] {
        GameLib::gameLib->pauseApp();
        ScreenCanvas::processKeys();
        EXPECT_TRUE(KeyState::pauseKey);
        KeyState::endFrame();
        ScreenCanvas::processKeys();
        EXPECT_FALSE(KeyState::pauseKey);
    });
}

// Stylus events go straight to KeyState, so their effect shows before any processKeys. Write
// staying -1 shows they never entered the key queue. The endFrame before the release marks the
// press as read, so the release clears pointerDown at once.
TEST_F(ProgramTest, StylusEventsOfAPressAFrameHasReadChangeTheStateAtOnce) {
    inProgram([] {
        GameLib::screenCanvas->pointerPressed(40, 50);
        EXPECT_TRUE(KeyState::pointerDown);
        EXPECT_EQ(KeyState::pointerX, 40);
        GameLib::screenCanvas->pointerDragged(41, 52);
        EXPECT_TRUE(KeyState::pointerDragged);
        KeyState::endFrame();
        GameLib::screenCanvas->pointerReleased(42, 53);
        EXPECT_FALSE(KeyState::pointerDown);
        EXPECT_EQ(ScreenCanvas::keyQueue.write, -1);
    });
}

namespace {

// What the update of each frame of the real tick saw of the stylus and the fire and up keys. Given a
// step, it reads only on every step-th frame, as a game that steps on some frames does.
class WatchingMode : public GameInterface {
public:
    // Each update appends one line with "down " or "up ", the pointer point, and the markers for
    // dragged, double, fire and up. frames.size() counts from 1 after the push. With step 2, frame
    // 1 calls leaveUnread and frame 2 reads.
    explicit WatchingMode(int step) : step(step) {}
    void update() override {
        std::string seen = KeyState::pointerDown ? "down " : "up ";
        seen += std::to_string(KeyState::pointerX) + "," + std::to_string(KeyState::pointerY);
        if (KeyState::pointerDragged) seen += " dragged";
        if (KeyState::doubleTap) seen += " double";
        if (KeyState::fire) seen += " fire";
        if (KeyState::up) seen += " up";
        frames.push_back(seen);
        if (frames.size() % step != 0) KeyState::leaveUnread();
    }
    std::vector<std::string> frames;

private:
    // Kept as size_t to take the remainder of frames.size() without a sign mix.
    size_t step;
};

// One input event of a batch. x and y matter only for the stylus kinds.
struct Batch {
    enum Kind { down, drag, up, press, release, pressUp } kind;
    int x = 0, y = 0;
};

// The key kinds send 10002, which sets fire, and 38, which sets up, through the canvas and so
// through the key queue.
void give(const Batch& event) {
    ScreenCanvas& canvas = *GameLib::screenCanvas;
    switch (event.kind) {
        case Batch::down: canvas.pointerPressed(event.x, event.y); break;
        case Batch::drag: canvas.pointerDragged(event.x, event.y); break;
        case Batch::up: canvas.pointerReleased(event.x, event.y); break;
        case Batch::press: canvas.keyPressed(10002); break;
        case Batch::release: canvas.keyReleased(10002); break;
        case Batch::pressUp: canvas.keyPressed(38); break;
    }
}

}  // namespace

// Input that comes between two frames arrives as one batch: a press and its release in it still
// count once, as a tap, and a mode that reads on some frames only still sees it on one it reads.
TEST_F(ProgramTest, APressAndItsReleaseBetweenTwoFramesCountOnceAsATap) {
    using B = Batch;
    // batches[i] is given before frame i + 1. A case has at most as many batches as frames, and
    // frames without a batch get no input.
    struct Case {
        const char* what;
        int step;
        std::vector<std::vector<Batch>> batches;  // before frames 1, 2, ...
        std::vector<std::string> seen;
    } const cases[] = {
        {"a click", 1, {{{B::down, 40, 50}, {B::up, 41, 51}}}, {"down 40,50", "up 41,51", "up 41,51"}},
        {"a click that moved",
         1,
         {{{B::down, 40, 50}, {B::drag, 45, 55}, {B::up, 46, 56}}},
         {"down 45,55 dragged", "up 46,56", "up 46,56"}},
        {"two clicks",
         1,
         {{{B::down, 40, 50}, {B::up, 40, 50}, {B::down, 42, 52}, {B::up, 43, 53}}},
         {"down 42,52 double", "up 43,53", "up 43,53"}},
        {"a click, then a press held",
         1,
         {{{B::down, 40, 50}, {B::up, 40, 50}, {B::down, 42, 52}}},
         {"down 42,52 double", "down 42,52", "down 42,52"}},
        {"a click, then a release from outside",
         1,
         {{{B::down, 40, 50}, {B::up, 41, 51}}, {{B::up, 0, 0}}},
         {"down 40,50", "up 0,0", "up 0,0"}},
        {"a held press", 1, {{{B::down, 40, 50}}, {}, {{B::up, 41, 51}}}, {"down 40,50", "down 40,50", "up 41,51"}},
        {"a key tap", 1, {{{B::press}, {B::release}}}, {"up 0,0 fire", "up 0,0", "up 0,0"}},
        {"a click, read every second frame",
         2,
         {{{B::down, 40, 50}, {B::up, 41, 51}}},
         {"down 40,50", "down 40,50", "up 41,51"}},
        {"a click, read on the frame after it",
         2,
         {{}, {{B::down, 40, 50}, {B::up, 41, 51}}},
         {"up 0,0", "down 40,50", "up 41,51"}},
        {"a key tap, read every second frame",
         2,
         {{{B::press}, {B::release}}},
         {"up 0,0 fire", "up 0,0 fire", "up 0,0"}},
        {"two keys pressed together, read every second frame",
         2,
         {{{B::press}, {B::pressUp}}},
         {"up 0,0 fire", "up 0,0 fire up", "up 0,0 fire up"}},
        {"a key tap, read on the frame after it",
         2,
         {{}, {{B::press}, {B::release}}},
         {"up 0,0", "up 0,0 fire", "up 0,0"}},
    };
    // Each case gets a fresh WatchingMode as currentMode. The 1000 ms advance keeps its first
    // press from making a double tap with the last press of the case before.
    inProgram([&] {
        for (const Case& c : cases) {
            resetSharedState();
            device->advance(1000);  // no double tap with the case before
            WatchingMode* mode = new WatchingMode(c.step);
            GameLib::currentMode = mode;
            // Each frame gives its batch and then ticks once. Take "a click": the down at 40,50
            // and the up at 41,51 arrive together. Frame 1 sees "down 40,50" and frame 2 sees "up
            // 41,51".
            for (size_t frame = 0; frame < c.seen.size(); ++frame) {
                if (frame < c.batches.size())
                    for (const Batch& event : c.batches[frame]) give(event);
                GameLib::gameLib->tick();
            }
            EXPECT_EQ(mode->frames, c.seen) << c.what;
        }
    });
}
