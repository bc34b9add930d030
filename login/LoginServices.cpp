#include "login/LoginServices.h"

namespace login {

LoginServices& LoginServices::instance() {
    static LoginServices services;
    return services;
}

}  // namespace login
