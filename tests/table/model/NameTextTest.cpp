/*
 * Checks that names are measured and shortened by UTF-8 code points, not bytes.
 */
#include "table/model/NameText.h"

#include <gtest/gtest.h>

#include <string>

namespace table {
namespace {

// "Rāj" is four bytes and three characters; "राज" nine bytes and three characters.
TEST(NameTextTest, NamesAreCountedAndCutByCharactersNeverInsideOne) {
    struct Case {
        std::string name;
        std::size_t count;
        std::size_t characters;
        std::string first;
    };
    // A vowel sign counts as its own character, so the nine-byte name cut at 1 keeps just its
    // first three bytes. A count past the end returns the name whole, and 0 returns an empty one.
    for (const Case& c : {
             Case{"Ravinder", 6, 8, "Ravind"},
             Case{"Om", 6, 2, "Om"},
             Case{"", 6, 0, ""},
             Case{"R\xC4\x81j", 2, 3, "R\xC4\x81"},
             Case{"\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\x9C", 1, 3, "\xE0\xA4\xB0"},
             Case{"\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\x9C", 3, 3, "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\x9C"},
             Case{"Asha", 0, 4, ""},
         }) {
        EXPECT_EQ(NameText::characters(c.name), c.characters) << c.name;
        EXPECT_EQ(NameText::firstCharacters(c.name, c.count), c.first) << c.name << " " << c.count;
    }
}

}  // namespace
}  // namespace table
