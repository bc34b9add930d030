#include "shell/state/TeenPattiGameData.h"

namespace shell {

TeenPattiGameData& TeenPattiGameData::instance() {
    static TeenPattiGameData data;
    return data;
}

}  // namespace shell
