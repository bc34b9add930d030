#pragma once

// What the teen patti table's flow classes share: the names they use, the stored messages, the
// user's id and the controller services.

#include <cstdint>
#include <memory>

#include "games/teenpatti/views/BottomBarGamePlayButtons.h"
#include "games/teenpatti/views/PlayerView.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace TeenpattiMessage {}
namespace CommonMessage {}

namespace teenpatti::flow {

namespace TM = TeenpattiMessage;
namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;
using shell::AudioPlayer;
using shell::GameData;
using shell::GamePlayConstants;
using shell::NameConstants;
using States = PlayerView::PlayerStates;
using BarStates = BottomBarGamePlayButtons::States;

// How many games have been played since the last switch offer.
inline constexpr const char* kSwitchPopUpGameCount = "SwitchPopUpGameCount";

inline shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

inline int64_t myId() {
    return shell::UserData::instance().playerID;
}

template <class T>
std::shared_ptr<T> stored() {
    return shell::GameData::instance().getSocketMessage<T>();
}

}  // namespace teenpatti::flow
