#pragma once

#include <string>

#include "tests/support/StandInController.h"
#include "transport/SceneControllerSinks.h"

namespace testing_support {

// A table's stand-in: a table controller to the dispatcher, which logs the chat and signal levels
// it is handed.
class StandInTableController : public StandInController, public CommonLibrary::TableMessageSink {
  public:
    explicit StandInTableController(std::string className) : StandInController(std::move(className)) {}

    void showChatMessage(const CommonMessage::ChatResponse&) override { logReceived("showChatMessage"); }
    void setSignalStrength(CommonLibrary::SignalStrengthLogic::SignalStrengthStates state) override {
        logReceived("setSignalStrength " + std::to_string(static_cast<int>(state)));
    }
};

}  // namespace testing_support
