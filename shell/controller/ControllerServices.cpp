#include "shell/controller/ControllerServices.h"

#include <cstdio>

namespace shell {

ControllerServices& ControllerServices::instance() {
    static ControllerServices services;
    return services;
}

void ControllerServices::log(const std::string& line) const {
    if (writeLog) {
        writeLog(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace shell
