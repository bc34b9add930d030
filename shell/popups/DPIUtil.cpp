/*
 * Works out the drag threshold once, when the component starts, and hands it to the input if there
 * is one.
 */
#include "shell/popups/DPIUtil.h"

#include <cmath>

#include "engine/Input.h"

namespace shell {

int32_t DPIUtil::dragThreshold(int32_t baseTH, int32_t basePPI, float dotsPerInch) {
    if (basePPI == 0 || !std::isfinite(dotsPerInch) || dotsPerInch < 0 || dotsPerInch > 100000)
        return 0;
    // The density loses its fraction first: 6 at 320.9 over 210 gives 1920 / 210, so 9.
    return static_cast<int32_t>(int64_t{baseTH} * static_cast<int64_t>(dotsPerInch) / basePPI);
}

void DPIUtil::start() {
    dragTH = dragThreshold(baseTH, basePPI, dotsPerInch_ ? dotsPerInch_() : 0);
    if (input_)
        input_->setDragThreshold(dragTH);
}

}  // namespace shell
