// Data quoted in a diagnostic: short, and on the one line of its message whatever bytes it holds.
#include "excerpt.h"
#include <gtest/gtest.h>
#include <string>
#include "text.h"

namespace {

// The DString gets an explicit length, so NUL units inside the text count as characters. The
// quoted result is narrowed for comparison.
std::string quoted(const std::u16string& units) {
    return narrow(Excerpt::quoted(new dfc::lang::DString(units.data(), int32_t(units.size()))));
}

}  // namespace

TEST(Excerpt, ControlBytesShowInCaretFormAndALongTextIsCut) {
    const struct {
        const char* what;
        std::u16string units;
        std::string shown;
    } cases[] = {
        {"plain", u"Lives=3", "\"Lives=3\""},
        {"line ends", u"a\r\nb\n", "\"a^M^Jb^J\""},
        {"every other control byte", std::u16string(u"\0\x01\x1b\x1f\t\x7f", 6), "\"^@^A^[^_^I^?\""},
        {"60 characters kept", std::u16string(60, u'\n'), "\"" + repeated("^J", 60) + "\""},
        {"more are cut", std::u16string(61, u'\r'), "\"" + repeated("^M", 60) + "...\""},
        {"Latin-1 as it is", u"Démarrer ÿ", "\"Démarrer ÿ\""},
        {"past Latin-1 as codes", u"Старт €", "\"<U+0421><U+0442><U+0430><U+0440><U+0442> <U+20AC>\""},
        {"a character past U+FFFF as one code", u"a😀", "\"a<U+1F600>\""},
    };
    // The 60-character limit counts characters before caret forms, so 60 line feeds show as 120
    // bytes. A surrogate pair counts as one character, shown as one code.
    for (const auto& c : cases) EXPECT_EQ(quoted(c.units), c.shown) << c.what;
}
