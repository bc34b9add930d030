/*
 * Counts and cuts names at the bytes that start a character, skipping UTF-8 continuation bytes;
 * the sequences themselves are not validated.
 */
#include "table/model/NameText.h"

namespace table {

namespace {
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t NameText::characters(std::string_view name) {
    std::size_t n = 0;
    for (const char c : name)
        n += !continuation(c);
    return n;
}

std::string NameText::firstCharacters(std::string_view name, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (continuation(name[i]))
            continue;
        // Cuts just before character count + 1: with count 2, the third start byte ends the copy.
        if (chars++ == count)
            return std::string(name.substr(0, i));
    }
    return std::string(name);
}

}  // namespace table
