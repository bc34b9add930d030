/*
 * Holds the single WidgetRoles, built on the first call to instance.
 */
#include "shell/roles/WidgetRoles.h"

namespace shell {

WidgetRoles& WidgetRoles::instance() {
    static WidgetRoles roles;
    return roles;
}

}  // namespace shell
