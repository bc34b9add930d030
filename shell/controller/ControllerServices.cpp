/*
 * Reports which required hooks and subsystem pointers are still unset, and sends log lines to the
 * writeLog hook or, without one, to the engine's log output.
 */
#include "shell/controller/ControllerServices.h"

#include "engine/LogOutput.h"
#include "shell/HookBags.h"

namespace shell {

ControllerServices& ControllerServices::instance() {
    return hookBag<ControllerServices>("ControllerServices");
}

// Each entry pairs a name with whether its hook or pointer is set. Hooks left out of the list,
// such as writeLog, checkPermission or stopSound, may stay empty without being reported. A new
// hook that the client can't run without has to be added here by hand.
std::vector<std::string> ControllerServices::emptyRequired() const {
    return emptyHooks({{"initEngineCallBackSystem", bool(initEngineCallBackSystem)},
                       {"getDeviceDetails", bool(getDeviceDetails)},
                       {"getSessionID", bool(getSessionID)},
                       {"showToast", bool(showToast)},
                       {"getAutomationVariable", bool(getAutomationVariable)},
                       {"trackAction", bool(trackAction)},
                       {"trackData", bool(trackData)},
                       {"trackLaunch", bool(trackLaunch)},
                       {"loginStep", bool(loginStep)},
                       {"isLoginComplete", bool(isLoginComplete)},
                       {"startLoginWithNewSession", bool(startLoginWithNewSession)},
                       {"setDeviceDetails", bool(setDeviceDetails)},
                       {"sendMessage", bool(sendMessage)},
                       {"loadGameAssetsAsync", bool(loadGameAssetsAsync)},
                       {"setWebCollectorURL", bool(setWebCollectorURL)},
                       {"setBusyCursor", bool(setBusyCursor)},
                       {"setPurchaseDialogOpen", bool(setPurchaseDialogOpen)},
                       {"platform", platform != nullptr},
                       {"views", views != nullptr},
                       {"payment", payment != nullptr}});
}

// The early return keeps a line from being written twice: the engine's output is used only while
// writeLog is empty.
void ControllerServices::log(const std::string& line) const {
    if (writeLog) {
        writeLog(line);
        return;
    }
    engine::LogOutput::write(line);
}

}  // namespace shell
