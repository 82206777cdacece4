// The device's keyboard as GetAsyncKeyState tells it.
#include <gtest/gtest.h>
#include "ce.h"
#include "headless_test.h"
#include "platform.h"

namespace {

class Keyboard : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"GameEngine";
        RegisterClassW(&wc);
        ASSERT_TRUE(CreateWindowExW(0, u"GameEngine", u"Mossvane", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr));
    }

    static bool down(int virtualKey) { return GetAsyncKeyState(virtualKey) < 0; }
};

}  // namespace

// A key is down from its press to its release; the keyboard found on gaining the focus takes the
// place of what the keys told before; a fresh device has every key up.
TEST_F(Keyboard, TellsTheKeysDown) {
    platform::deliverKey(VK_RIGHT, true);
    EXPECT_TRUE(down(VK_RIGHT));
    platform::deliverKey(VK_RIGHT, false);
    EXPECT_FALSE(down(VK_RIGHT));

    platform::deliverKey(VK_LEFT, true);
    platform::setKeysDown({VK_UP, '5'});
    EXPECT_FALSE(down(VK_LEFT));
    EXPECT_TRUE(down(VK_UP));
    EXPECT_TRUE(down('5'));
    EXPECT_FALSE(down(-1));
    EXPECT_FALSE(down(256));

    platform::resetState();
    EXPECT_FALSE(down(VK_UP));
}
