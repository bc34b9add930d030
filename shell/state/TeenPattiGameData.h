#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/game/TeenPattiTable.h"

namespace shell {

// What the teen patti lobby chooses for the table it opens, read by the teen patti table and,
// for the template, the twenty-nine table: it outlives the lobby scene. It also answers for the
// stored teen patti table record, which poker's switch request reads too. Main thread only.
struct TeenPattiGameData {
    // The lobby's play-button types.
    enum GameTableType : int32_t {
        BUT_TYPE_PLAYNOW = 1,
        BUT_TYPE_NOLIMIT = 2,
        BUT_TYPE_VIDEOAD = 3,
        BUT_TYPE_TOURNAMENT = 4,
        BUT_TYPE_VIP = 5,
        BUT_TYPE_PREMIUM = 6,
        BUT_TYPE_LUCKYDRAW = 7,
        BUT_TYPE_PRIVATETABLE = 8,
        BUT_TYPE_VARIATIONS = 9,
        BUT_TYPE_QUIZZ = 10,
        BUT_TYPE_BANKROLL = 11,
        BUT_TYPE_DUTCHAUCTION = 12,
    };
    enum TableStatusValues : int32_t {
        TABLE_OPEN = 1,
        REGISTERING = 2,
        STARTING = 3,
        IN_PROGRESS = 4,
        IN_BETWEEN_MATCHES = 5,
        COMPLETED = 6,
        WAITING_FOR_GAME_END = 7,
        TOURNEY_END = 10,
    };

    static TeenPattiGameData& instance();

    // The chosen stake template, 0 for none.
    int32_t templateId = 0;
    // The buy-in the not-enough-chips popup shows; the table sets it from the stored templates.
    int64_t teenpattiMaxBuyIn = 0;
    // The variation template of the variation table being played (the lobby's pick, or the
    // server's after a rejoin).
    std::optional<CommonMessage::TemplateDetailResponse> variationTemplateDetailResponse;
    // The no-limit and variation stakes as text, for tracking.
    std::string noLimitTemplateValStr;
    std::string variationTemplateValStr;

    // The stored teen patti table record as the layers below the games read it; the teen patti
    // module fills it in, and it stays across reset(). Empty or none: no table stored.
    std::function<std::optional<TeenPattiTable>()> storedTable;

    // A teen patti table is stored and has no pot limit.
    bool isNoLimitTable() const;
    // The quick-chat text of one of the server's predefined chat keys; "" for any other key.
    static std::string getChatTemplateData(std::string_view key);

    // The lobby's choices back to their start; the table hook stays.
    void reset();
};

}  // namespace shell
