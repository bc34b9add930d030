#pragma once

namespace engine {
class Templates;
}

namespace login {

// Registers the login's popups under their template paths in the common bundle, replacing the
// shell's empty stand-ins.
class LoginTemplates {
  public:
    static void registerAll(engine::Templates& templates);
};

}  // namespace login
