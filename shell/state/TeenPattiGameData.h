#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "messages/common/CommonMessage/TemplateDetailResponse.h"

namespace shell {

// What the teen patti lobby chooses for the table it opens, read by the teen patti table and,
// for the template, the twenty-nine table: it outlives the lobby scene. Main thread only.
struct TeenPattiGameData {
    static TeenPattiGameData& instance();

    // The chosen stake template, 0 for none.
    int32_t templateId = 0;
    // The buy-in the not-enough-chips popup shows.
    int64_t teenpattiMaxBuyIn = 0;
    // The variation template of a variation table being rejoined.
    std::optional<CommonMessage::TemplateDetailResponse> variationTemplateDetailResponse;
    // The no-limit stakes as text, for tracking.
    std::string noLimitTemplateValStr;

    void reset() { *this = TeenPattiGameData{}; }
};

}  // namespace shell
