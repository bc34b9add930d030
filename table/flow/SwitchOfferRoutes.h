#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/controller/ControllerServices.h"
#include "shell/game/SwitchPopUpResponseCommon.h"
#include "shell/state/GameData.h"

namespace table {

// The switch-game parts of a game module that differ between the games only in their message
// classes: the stored offer, the request for one and the leave for a chosen option.
template <class Response, class PopUpRequest, class HandlerRequest>
struct SwitchOfferRoutes {
    static std::optional<std::vector<shell::SwitchTableDetailCommon>> storedOptions() {
        const auto offer = shell::GameData::instance().getSocketMessage<Response>();
        if (!offer)
            return std::nullopt;
        return shell::SwitchTableDetailCommon::optionsOf(*offer);
    }
    static std::optional<shell::SwitchPopUpResponseCommon> storedPopUp() {
        const auto offer = shell::GameData::instance().getSocketMessage<Response>();
        if (!offer)
            return std::nullopt;
        return shell::SwitchPopUpResponseCommon::of(*offer);
    }
    static void removeStored() { shell::GameData::instance().removeSocketMessage<Response>(); }

    static void askForOffer(int64_t playerId, int32_t templateId) {
        PopUpRequest request;
        request.playerId = playerId;
        request.templateId = templateId;
        send(request);
    }
    static void leaveFor(int32_t bonusId, int32_t newGid, int32_t newTemplateId) {
        HandlerRequest request;
        request.bonusId = bonusId;
        request.newGid = newGid;
        request.newTemplateId = newTemplateId;
        send(request);
    }

  private:
    static void send(CommonLibrary::AbstractMessage& message) {
        if (const auto& sendMessage = shell::ControllerServices::instance().sendMessage)
            sendMessage(message);
    }
};

}  // namespace table
