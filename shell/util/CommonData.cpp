/*
 * Reads the vibration switch from local storage on each call, uncached here.
 */
#include "shell/util/CommonData.h"

#include "shell/util/LocalStorageUtility.h"

namespace shell {

bool CommonData::getIsVibrationOn() {
    return LocalStorageUtility::getBooleanValue(LocalStorageUtility::VIBRATION_PREF_VALUE);
}

}  // namespace shell
