#pragma once

namespace engine {
class Templates;
}

namespace platform {

// Registers the builders of the platform's own popups (the ad reward, the audio consent) under
// their template paths in the common bundle, in place of the shell's empty stand-ins. Call it
// after the shell has registered its templates.
class PlatformTemplates {
  public:
    static void registerAll(engine::Templates& templates);
};

}  // namespace platform
