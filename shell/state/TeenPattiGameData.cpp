/*
 * Keeps one shared Teen Patti data object, asks the storedTable callable about the pot limit, and
 * turns chat keys into display text.
 */
#include "shell/state/TeenPattiGameData.h"

#include <array>
#include <utility>

namespace shell {

TeenPattiGameData& TeenPattiGameData::instance() {
    static TeenPattiGameData data;
    return data;
}

// False also when no callable is set or it returns no table; a potLimit of 0 or less means no
// limit.
bool TeenPattiGameData::isNoLimitTable() const {
    if (!storedTable)
        return false;
    const std::optional<TeenPattiTable> table = storedTable();
    return table && table->potLimit <= 0;
}

// Keys match whole and case-sensitively, so the "android" variants are separate entries; an
// unknown key gives empty text.
std::string TeenPattiGameData::getChatTemplateData(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> texts{{
        {"please_play_blind", "Please play blind"},
        {"please_play_fast", "Please play fast"},
        {"thats_how_you_win_itandroid", "That's how you win it"},
        {"thats_how_you_win_it", "That's how you win it"},
        {"i_love_drumlinandroid", "I love Kestova"},
        {"i_love_drumlin", "I love this game"},
        {"thats_abigpot", "That's a big pot!"},
        {"iam_unlucky", "I am unlucky!"},
        {"well_played", "Well Played!"},
        {"better_luck_next_timeandroid", "Better luck next time!"},
        {"better_luck_next_time", "Better luck next time!"},
        {"thanks", "Thanks!"},
        {"you_got_lucky", "You got lucky!"},
        {"oops_i_shouldnt_have_played", "Oops! wrong move!!"},
    }};
    for (const auto& [k, text] : texts)
        if (k == key)
            return std::string(text);
    return "";
}

// The callable is moved out before the assignment replaces every member, then put back; otherwise
// isNoLimitTable would lose its source of tables.
void TeenPattiGameData::reset() {
    auto table = std::move(storedTable);
    *this = TeenPattiGameData{};
    storedTable = std::move(table);
}

}  // namespace shell
