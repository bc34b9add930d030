#pragma once

namespace engine {
class Templates;
}

namespace shell {

// Registers a builder for every template the category lists name. The shell's own popups and
// screens get their real builders; every other listed template gets an empty stand-in that the
// feature owning it replaces by registering its own builder under the same path.
class ShellTemplates {
  public:
    static void registerAll(engine::Templates& templates);
};

}  // namespace shell
