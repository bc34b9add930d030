#pragma once

#include "platform/native/NativeCall.h"

namespace platform {

// The bridge on iOS: every operation is the base one; the device data arrives instead as named
// messages to IOSDataReceiver.
class IOSNativeCall : public NativeCall {};

}  // namespace platform
