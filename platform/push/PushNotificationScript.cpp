/*
 * Brings up push messaging in a chain: start asks for the dependency check, its answer leads to
 * dependenciesChecked, and only a good answer goes on to the listener, the topic and the
 * permission request. Answers that may come on SDK threads return through the shared hand-off and
 * find the component again before using it. Tokens go under the same storage key that FirebaseMan
 * writes, so the latest one to arrive from either is kept.
 */
#include "platform/push/PushNotificationScript.h"

#include "engine/Node.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"

namespace platform {

namespace {
void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(PushNotificationScript::CLASSNAME) + " : " + text);
}
}  // namespace

void PushNotificationScript::start() {
    node().keepAcrossScenes();
    handOff_ = std::make_shared<MainThreadHandOff>(engine());
    // The hand-off has to be created first, because the callback copies it and an implementation
    // may answer inside this very call, as the desktop one does.
    sdk_.checkAndFixDependencies([handOff = handOff_, self = engine::Ref(this)](const std::string& status) {
        handOff->run([self, status] {
            if (PushNotificationScript* script = self.get())
                script->dependenciesChecked(status);
        });
    });
}

void PushNotificationScript::onDestroy() {
    if (listenerId_ >= 0)
        sdk_.stopListening(listenerId_);
    listenerId_ = -1;
}

void PushNotificationScript::dependenciesChecked(const std::string& status) {
    // Any text other than AVAILABLE ends the set-up here: no listener, no topic, no permission
    // request, and listenerId_ stays -1, so onDestroy has nothing to stop.
    if (status != PushMessaging::AVAILABLE) {
        shell::CommonUtility::setErrorLog(std::string(CLASSNAME) +
                                          " : Could not resolve all Firebase dependencies: " + status);
        return;
    }
    initializeFirebase();
    // Switched on, not flipped: the SDK keeps the setting, so flipping it would leave every
    // other run without automatic registration.
    sdk_.setTokenRegistrationOnInitEnabled(true);
    showLog(std::string("TokenRegistrationOnInitEnabled : ") +
            (sdk_.tokenRegistrationOnInitEnabled() ? "true" : "false"));
}

void PushNotificationScript::initializeFirebase() {
    sdk_.setDeliveryMetricsExportEnabled(true);
    PushMessaging::Listener listener;
    // The listener goes in before the subscription and the permission request, so a token or
    // message that those bring about already has a receiver.
    listener.tokenReceived = [handOff = handOff_, self = engine::Ref(this)](const std::string& token) {
        handOff->run([self, token] {
            if (PushNotificationScript* script = self.get())
                script->onTokenReceived(token);
        });
    };
    listener.messageReceived = [handOff = handOff_, self = engine::Ref(this)](const PushMessage& message) {
        handOff->run([self, message] {
            if (PushNotificationScript* script = self.get())
                script->onMessageReceived(message);
        });
    };
    listenerId_ = sdk_.listen(std::move(listener));
    // These two ends arrive on the main thread and use only a static method, so they need neither
    // the hand-off nor a check that the component still exists.
    sdk_.subscribe(topic, [](const PushTaskResult& r) { logTaskCompletion("SubscribeAsync", r); });
    sdk_.requestPermission([](const PushTaskResult& r) { logTaskCompletion("RequestPermissionAsync", r); });
    // Says that the requests were issued, not that they succeeded; their ends may come later.
    isFirebaseInitialized = true;
}

void PushNotificationScript::onTokenReceived(const std::string& token) {
    // The token is a secret of this install: stored, never logged.
    shell::LocalStorageUtility::storeLocally(GCMTOKEN, token);
    showLog("Received Registration Token");
}

void PushNotificationScript::onMessageReceived(const PushMessage& message) {
    showLog("Received a new message");
    showLog("title: " + message.title);
    showLog("body: " + message.body);
    showLog("android channel_id: " + message.channelId);
    showLog("from: " + message.from);
    showLog("link: " + message.link);
    // The data pairs carry nothing the client acts on.
}

void PushNotificationScript::logTaskCompletion(const std::string& operation, const PushTaskResult& result) {
    switch (result.outcome) {
        case PushTaskResult::Outcome::Canceled:
            showLog(operation + " canceled.");
            break;
        case PushTaskResult::Outcome::Failed:
            showLog(operation + " encounted an error.");
            // The pair "Unavailable", "no push service" is logged as "Error.Unavailable: no push
            // service"; an empty code leaves the text alone.
            for (const auto& [code, text] : result.errors)
                showLog((code.empty() ? std::string() : "Error." + code + ": ") + text);
            break;
        case PushTaskResult::Outcome::Completed:
            showLog(operation + " completed");
            break;
    }
}

}  // namespace platform
