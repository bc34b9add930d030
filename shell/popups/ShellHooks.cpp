#include "shell/popups/ShellHooks.h"

namespace shell {

ShellHooks& ShellHooks::instance() {
    static ShellHooks hooks;
    return hooks;
}

}  // namespace shell
