/*
 * Fills in the shared parts of the teen patti tracking records from the messages held in GameData.
 * They are read at the moment of sending, so a caller passes just its own fields and never has to
 * know which table is open.
 */
#include "games/teenpatti/views/TeenpattiTracking.h"

#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "table/flow/GameParentController.h"

namespace teenpatti {

std::string TeenpattiTracking::tableTag() {
    const auto info = shell::GameData::instance().getSocketMessage<TeenpattiMessage::TableInfo>();
    if (!info)
        return "";
    const table::GameParentController* table = table::GameParentController::Instance();
    // Table 812 in its game 5 gives "812_5"; without a controller the second part is 0, so the tag
    // keeps its two parts.
    return std::to_string(info->tableID) + "_" + std::to_string(table ? table->getGameNumber() : 0);
}

void TeenpattiTracking::send(const std::string& name, const std::string& st2, const std::string& st3,
                             const std::string& value) {
    shell::ControllerServices::instance().track({tableTag(), st2, st3, name, value});
}

std::string TeenpattiTracking::userChips() {
    const auto account = shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    return account ? std::to_string(account->chipsStck) : "0";
}

}  // namespace teenpatti
