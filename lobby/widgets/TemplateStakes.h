#pragma once

#include <optional>
#include <vector>

#include "lobby/model/StakeTemplate.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"

namespace lobby {

// The server's stake templates as the model reads them; empty entries are skipped.
class TemplateStakes {
  public:
    using List = std::optional<std::vector<std::optional<CommonMessage::TemplateDetailResponse>>>;
    static StakeTemplate from(const CommonMessage::TemplateDetailResponse& t);
    static std::vector<StakeTemplate> from(const List& list);
    // The present templates, in order.
    static std::vector<CommonMessage::TemplateDetailResponse> present(const List& list);
};

}  // namespace lobby
