/*
 * Registers two message routes at construction, both for Tables::Any, with handlers that capture
 * nothing and look up the shared game data, game registry and table controller when a message
 * arrives. A switch offer clears the stored offers before a new one can be kept, and a successful
 * leave-table answer is passed to the live table controller.
 */
#include "games/rummy/RummySwitchRoutes.h"

#include "games/rummy/messages/RummyMessage.h"
#include "messages/common/CommonMessage.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameData.h"
#include "table/flow/GameParentController.h"

namespace rummy {

RummySwitchRoutes::RummySwitchRoutes(const engine::Clock& clock) : TableMessageHandler(clock) {
    onGame<RummyMessage::SwitchPopUpResponse>(
        [](RummyMessage::SwitchPopUpResponse& response) {
            for (shell::GameModule* game : shell::GameRegistry::instance().modules())
                game->removeStoredSwitchOffer();
            shell::GameData& data = shell::GameData::instance();
            // With no ABFeatures stored the offer is dropped, and the old offers stay cleared.
            const auto features = data.getSocketMessage<CommonMessage::ABFeatures>();
            if (features && features->switchGameEnabled)
                data.setSocketMessage(response);
        },
        Tables::Any);
    onGame<RummyMessage::SwitchGameHandlerResponse>(
        [](RummyMessage::SwitchGameHandlerResponse& response) {
            if (!response.isLeaveTableSuccess)
                return;
            if (table::GameParentController* table = table::GameParentController::Instance())
                table->onSwitchGameHandResponce();
        },
        Tables::Any);
}

int64_t RummySwitchRoutes::currentTableId() const {
    return shell::GameData::instance().currTableID();
}

}  // namespace rummy
