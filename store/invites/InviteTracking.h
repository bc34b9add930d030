#pragma once

#include <string>

namespace store {

// The invite popups' tracking events: the scene's tag first, the social sign-in flag third.
class InviteTracking {
  public:
    static void track(const std::string& st1, const std::string& st2, const std::string& name,
                      const std::string& value, bool withSocialFlag = true);
    // The scene tag of the current scene ("MainLobby", "QZGame", ...; "" elsewhere).
    static std::string sceneTag();
};

}  // namespace store
