#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// How the bytes of a text become characters, for every reader of texts: UTF-8 when the text
// begins with the byte-order mark or is UTF-8 throughout, as an editor saves "UTF-8"; otherwise
// Windows-1252, as Notepad saves "ANSI". Plain C++, for the asset builder proves texts by it too.
class TextEncoding {
public:
    // How many of the bytes that begin a text are the UTF-8 byte-order mark: 3 or 0.
    static size_t markLength(std::string_view start);
    // Whether the bytes are UTF-8 throughout: no byte outside a character, no character written
    // longer than it need be or past U+10FFFF. The UTF-16 surrogates written one by one, as modified
    // UTF-8 writes a character past U+FFFF, count as characters.
    static bool isUtf8(std::string_view bytes);

    // The encoding of a text of these bytes, its mark (when it has one) included.
    static TextEncoding of(std::string_view text) { return TextEncoding(markLength(text) > 0 || isUtf8(text)); }

    explicit TextEncoding(bool utf8) : readsUtf8(utf8) {}

    bool utf8() const { return readsUtf8; }
    // The characters of bytes of the text, as UTF-16 units, at most `most` of them. A byte that is
    // no part of a UTF-8 character, in a text read as UTF-8 for its mark, is U+FFFD.
    std::u16string decode(std::string_view bytes, size_t most = std::u16string::npos) const;

private:
    bool readsUtf8;
};
