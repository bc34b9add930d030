#pragma once

namespace shell {

// Two flags the disconnection handling reads: whether the network counts as connected, and
// whether the game counts as paused (nothing sets it, so it stays false).
class ViewUtils {
  public:
    static bool netConnected() { return netConnected_; }
    static void setNetConnected(bool on) { netConnected_ = on; }
    static bool gamePaused() { return gamePaused_; }
    static void setGamePaused(bool on) { gamePaused_ = on; }

  private:
    static inline bool netConnected_ = true;
    static inline bool gamePaused_ = false;
};

}  // namespace shell
