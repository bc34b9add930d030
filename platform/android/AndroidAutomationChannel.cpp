/*
 * Links the automation channel to the hosting activity: start registers a proxy that passes text
 * events to the command handler, and bankData sends an answer back. A Java failure leaves start as
 * an exception but is swallowed in bankData.
 */
#include "platform/android/AndroidAutomationChannel.h"

#include <exception>
#include <memory>

#include "platform/android/JavaProxy.h"

namespace platform {

void AndroidAutomationChannel::start(CommandHandler onCommand) {
    auto proxy = std::make_shared<JavaProxy>(
        AUTOMATION_CALLBACK,
        [onCommand = std::move(onCommand)](std::string_view method, const std::vector<NativeValue>& args) {
            // Other callback names and calls without arguments are dropped, as is a first argument
            // that is not text.
            if (method != "onAutomationEvent" || args.empty())
                return;
            if (const std::string* message = textOf(args[0]))
                onCommand(*message);
        });
    java_.call(java_.currentActivity(), "setAutomationCallback", "", {std::move(proxy)});
}

void AndroidAutomationChannel::bankData(const std::string& text) {
    try {
        java_.call(java_.currentActivity(), "bankData", "", {text});
    } catch (const std::exception&) {
        // The harness is gone; the answer goes nowhere.
    }
}

}  // namespace platform
