/*
 * Maps a play button's name to its picture, and a sprite index to a plain colour. getSprite tries
 * a name's own picture first and then the shared set, at the index found by spriteIndex. The
 * tables are fixed at compile time and searched from the top for an exact match.
 */
#include "lobby/widgets/LobbySprites.h"

#include <array>
#include <utility>

#include "engine/Sprite.h"
#include "shell/assets/Art.h"

namespace lobby {

namespace {

constexpr std::pair<std::string_view, int> kSprites[] = {
    {"PLAY NOW", 0},
    {"NO LIMIT", 1},
    {"HIGH STAKES", 1},
    {"PRIVATE TABLE", 2},
    {"BET RUMMY", 2},
    {"VARIATIONS", 3},
    {"Rummy:PLAY NOW", 4},
    {"TEEN PATTI", 5},
    {"RUMMY", 6},
    {"POKER", 7},
    {"Rummy:HOW TO PLAY", 8},
    {"Poker:PLAY NOW", 9},
    {"Poker:HIGH STAKES", 10},
    {"DEALS RUMMY", 11},
};

// The pictures of the names whose index another name shares.
constexpr std::pair<std::string_view, std::string_view> kOwnPictures[] = {
    {"HIGH STAKES", "PlayBtnHighStakes"},
    {"BET RUMMY", "PlayBtnBetRummy"},
};

// One colour for each index that kSprites uses, 0 to 11; a name given index 12 would get the first
// colour until an entry is added here.
constexpr std::array<engine::Color, 12> kColors{{
    {0.13f, 0.55f, 0.30f, 1},
    {0.70f, 0.22f, 0.18f, 1},
    {0.25f, 0.35f, 0.70f, 1},
    {0.55f, 0.30f, 0.65f, 1},
    {0.15f, 0.50f, 0.45f, 1},
    {0.80f, 0.45f, 0.10f, 1},
    {0.20f, 0.45f, 0.75f, 1},
    {0.35f, 0.20f, 0.55f, 1},
    {0.40f, 0.45f, 0.50f, 1},
    {0.15f, 0.40f, 0.25f, 1},
    {0.60f, 0.15f, 0.30f, 1},
    {0.30f, 0.55f, 0.60f, 1},
}};

}  // namespace

int LobbySprites::spriteIndex(std::string_view buttonName) {
    for (const auto& [name, index] : kSprites)
        if (name == buttonName)
            return index;
    return 0;
}

const engine::Sprite* LobbySprites::getSprite(std::string_view buttonName) {
    for (const auto& [name, picture] : kOwnPictures)
        if (name == buttonName)
            if (const engine::Sprite* own = shell::Art::sprite(picture))
                return own;
    // When an own picture is not found the search goes on to the shared set, so "BET RUMMY" then
    // gets the picture at index 2, that of "PRIVATE TABLE".
    const engine::SpriteSet* set = shell::Art::spriteSet("playNowButtons");
    return set ? set->at(spriteIndex(buttonName)) : nullptr;
}

engine::Color LobbySprites::colorAt(int index) {
    return index >= 0 && index < static_cast<int>(kColors.size()) ? kColors[index] : kColors[0];
}

}  // namespace lobby
