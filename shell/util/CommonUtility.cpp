#include "shell/util/CommonUtility.h"

namespace shell {

// Function-local statics: usable from any thread and from other static initialisers.
LogBuffer& CommonUtility::debugBuffer() {
    static LogBuffer buffer;
    return buffer;
}

LogBuffer& CommonUtility::errorBuffer() {
    static LogBuffer buffer("ERROR : ");
    return buffer;
}

LogBuffer& CommonUtility::warningBuffer() {
    static LogBuffer buffer("WARNING : ");
    return buffer;
}

void CommonUtility::setLogBufferLimit(std::size_t limitBytes) {
    debugBuffer().setLimit(limitBytes);
    errorBuffer().setLimit(limitBytes);
    warningBuffer().setLimit(limitBytes);
}

}  // namespace shell
