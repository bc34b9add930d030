#pragma once

#include "platform/android/JavaBridge.h"
#include "platform/automation/AutomationChannel.h"

namespace platform {

// The automation channel on Android: the hosting activity hands commands to a callback object
// of ours and takes each answer through its bankData.
class AndroidAutomationChannel : public AutomationChannel {
  public:
    static constexpr const char* AUTOMATION_CALLBACK = "com.brennick.MainGameActivity$AutomationCallback";

    // Not owned; outlives the channel.
    explicit AndroidAutomationChannel(JavaBridge& java) : java_(java) {}

    void start(CommandHandler onCommand) override;
    void bankData(const std::string& text) override;

  private:
    JavaBridge& java_;
};

}  // namespace platform
