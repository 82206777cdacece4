// Data quoted in a diagnostic: short, and on the one line of its message whatever bytes it holds.
#include "excerpt.h"
#include <gtest/gtest.h>
#include <string>
#include "text.h"

namespace {

std::string quoted(const std::string& bytes) {
    const std::u16string units(bytes.begin(), bytes.end());
    return narrow(Excerpt::quoted(new dfc::lang::DString(units.data(), int32_t(units.size()))));
}

}  // namespace

TEST(Excerpt, ControlBytesShowInCaretFormAndALongTextIsCut) {
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"plain", "Lives=3", "\"Lives=3\""},
        {"line ends", "a\r\nb\n", "\"a^M^Jb^J\""},
        {"every other control byte", std::string("\0\x01\x1b\x1f\t\x7f", 6), "\"^@^A^[^_^I^?\""},
        {"60 characters kept", std::string(60, '\n'), "\"" + repeated("^J", 60) + "\""},
        {"more are cut", std::string(61, '\r'), "\"" + repeated("^M", 60) + "...\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quoted(c.bytes), c.shown) << c.what;
}
