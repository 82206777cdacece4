// The desktop window at the sizes a window manager may give it, on SDL's dummy video driver: the
// picture drawn where it fits, and the mouse taken as the stylus where the picture is drawn.
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ce.h"
#include "dummy_window.h"
#include "platform.h"
#include "program_window.h"
#include "temp_folder.h"

namespace {

constexpr uint16_t red = 0xF800, green = 0x07E0, blue = 0x001F, white = 0xFFFF;

struct Mark {
    int x, y;
    uint16_t colour;
};

// A black device screen with a few pixels marked.
platform::Picture marked(const std::vector<Mark>& marks) {
    const platform::Profile& p = platform::profile();
    platform::Picture picture{p.screenWidth, p.screenHeight,
                              std::vector<uint16_t>(size_t(p.screenWidth) * p.screenHeight, 0)};
    for (const Mark& m : marks) picture.pixels[size_t(m.y) * picture.width + m.x] = m.colour;
    return picture;
}

class DesktopWindowSize : public ::testing::Test {
protected:
    void open(const char* profile) {
        std::string error;
        ASSERT_TRUE(useDummyWindow(runtime.path(), profile, &error)) << error;
        window = dummyWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(openProgramWindow(), nullptr);
    }
    void TearDown() override { closeWindow(); }
    void closeWindow() {
        platform::resetState();
        platform::useBackend(nullptr);
        window = nullptr;
    }

    // The window made that size, as a window manager may do below the least size it was given.
    void resize(int width, int height) {
        SDL_SetWindowMinimumSize(window, 1, 1);
        SDL_SetWindowSize(window, width, height);
        platform::backend().pumpEvents();
    }

    // The colour the window shows at (x, y), as RGB565 of the pure colours used here.
    uint16_t shownAt(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    }

    // The stylus messages the window's mouse events became, as "down x,y" and "up x,y".
    std::vector<std::string> stylus(const std::vector<SDL_Event>& events) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        std::vector<std::string> seen;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_LBUTTONUP, PM_REMOVE)) {
            const std::string kind = msg.message == WM_LBUTTONDOWN ? "down "
                                     : msg.message == WM_LBUTTONUP ? "up "
                                                                   : "move ";
            seen.push_back(kind + std::to_string(LOWORD(msg.lParam)) + "," + std::to_string(HIWORD(msg.lParam)));
        }
        return seen;
    }

    TempFolder runtime;
    SDL_Window* window = nullptr;
};

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST_F(DesktopWindowSize, TheLeastSizeIsTheDeviceScreen) {
    for (const char* profile : {"smartphone", "pocketpc"}) {
        open(profile);
        int width = 0, height = 0;
        SDL_GetWindowMinimumSize(window, &width, &height);
        EXPECT_EQ(width, platform::profile().screenWidth) << profile;
        EXPECT_EQ(height, platform::profile().screenHeight) << profile;
        closeWindow();
    }
}

// Smaller than the picture, the window shows its top-left part at scale 1; larger, the picture
// centred at the largest whole scale.
TEST_F(DesktopWindowSize, EverySizeShowsThePictureWhereItFits) {
    struct Case {
        const char* profile;
        int width, height;
        Mark mark;
        int windowX, windowY;
    };
    const Case cases[] = {
        {"smartphone", 150, 180, {0, 0, red}, 0, 0},         {"smartphone", 150, 180, {149, 179, green}, 149, 179},
        {"smartphone", 200, 250, {0, 0, red}, 12, 15},       {"smartphone", 200, 250, {175, 219, green}, 187, 234},
        {"smartphone", 1, 1, {0, 0, white}, 0, 0},           {"smartphone", 400, 500, {30, 40, blue}, 24 + 61, 30 + 81},
        {"pocketpc", 150, 180, {149, 179, green}, 149, 179}, {"pocketpc", 200, 250, {199, 249, red}, 199, 249},
        {"pocketpc", 230, 700, {0, 0, white}, 0, 190},       {"pocketpc", 700, 230, {239, 0, blue}, 469, 0},
        {"pocketpc", 480, 640, {239, 319, green}, 479, 639},
    };
    for (const Case& c : cases) {
        open(c.profile);
        resize(c.width, c.height);
        platform::backend().present(marked({c.mark}));
        EXPECT_EQ(shownAt(c.windowX, c.windowY), c.mark.colour)
            << c.profile << " in " << c.width << "x" << c.height << " at " << c.windowX << "," << c.windowY;
        closeWindow();
    }
}

TEST_F(DesktopWindowSize, AfterTheWindowGrowsAgainClicksLandWhereDrawn) {
    for (const char* profile : {"smartphone", "pocketpc"}) {
        open(profile);
        const platform::Picture picture = marked({{30, 40, red}});
        for (auto [width, height] : {std::pair{150, 180}, {200, 250}}) {
            resize(width, height);
            platform::backend().present(picture);
        }
        // Scale 2, with a margin of 24 and 30 pixels on the smartphone's screen.
        resize(platform::profile().screenWidth * 2 + 48, platform::profile().screenHeight * 2 + 60);
        EXPECT_EQ(shownAt(24 + 61, 30 + 81), red) << profile;
        EXPECT_EQ(stylus({button(SDL_MOUSEBUTTONDOWN, 24 + 61, 30 + 81), button(SDL_MOUSEBUTTONUP, 24 + 61, 30 + 81)}),
                  (std::vector<std::string>{"down 30,40", "up 30,40"}))
            << profile;
        closeWindow();
    }
}

// The press check stays: a press on the margin is no stylus. A release there is, at the
// picture's nearest point, so that a stylus pressed on the picture never stays held.
TEST_F(DesktopWindowSize, AReleaseOverTheMarginReleases) {
    open("smartphone");
    resize(400, 500);  // the picture at scale 2 from (24, 30) to (376, 470)
    platform::backend().present(marked({}));
    EXPECT_EQ(stylus({button(SDL_MOUSEBUTTONDOWN, 5, 5)}), std::vector<std::string>{});
    struct Case {
        int releaseX, releaseY;
        const char* up;
    };
    const Case cases[] = {
        {5, 5, "up 0,0"},         {395, 495, "up 175,219"}, {200, 2, "up 88,0"},
        {399, 250, "up 175,110"}, {-40, 600, "up 0,219"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stylus({button(SDL_MOUSEBUTTONDOWN, 200, 250), button(SDL_MOUSEBUTTONUP, c.releaseX, c.releaseY)}),
                  (std::vector<std::string>{"down 88,110", c.up}))
            << c.releaseX << "," << c.releaseY;
}
