/*
 * Holds the single DeviceData, built on the first call to instance.
 */
#include "shell/state/DeviceData.h"

namespace shell {

DeviceData& DeviceData::instance() {
    static DeviceData data;
    return data;
}

}  // namespace shell
