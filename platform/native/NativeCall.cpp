/*
 * Keeps the factory and the bridge together in one function-local static, built on first use.
 */
#include "platform/native/NativeCall.h"

#include "shell/state/GameData.h"

namespace platform {

namespace {
struct Slot {
    NativeCall::Factory factory;
    std::unique_ptr<NativeCall> instance;
};
Slot& slot() {
    static Slot s;
    return s;
}
}  // namespace

NativeCall& NativeCall::Instance() {
    Slot& s = slot();
    if (!s.instance)
        s.instance = s.factory ? s.factory() : nullptr;
    // Also covers a factory that returns null, so the reference is always valid.
    if (!s.instance)
        s.instance = std::make_unique<NativeCall>();
    return *s.instance;
}

void NativeCall::setFactory(Factory factory) {
    slot().factory = std::move(factory);
    // References obtained earlier from Instance() dangle after this; the next call uses the new
    // factory.
    slot().instance.reset();
}

void NativeCall::reset() {
    slot().instance.reset();
}

void NativeCall::SetBundleVersionCode() {
    shell::GameData::instance().bundleVersionCode = DEFAULT_BUNDLE_VERSION_CODE;
}

}  // namespace platform
