#pragma once

namespace shell {

// What the back key reaches when no popup is open: the current scene controller.
class BackKeyHandler {
  public:
    virtual ~BackKeyHandler() = default;
    virtual void onBackKeyPressed() = 0;
};

}  // namespace shell
