/*
 * Downloads the custom-message configuration and steers the login by the outcome. begin starts a
 * request and downloadCompleted either stores the parsed result and calls back, or raises
 * isTryAgain_. update watches that flag, waits out the pause and calls tryLoadJson, which begins
 * again or reports failure once the attempts are used up. The callback is kept in the component
 * between attempts, so retries answer the same caller.
 */
#include "login/flow/LoadJsonFromURL.h"

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/Node.h"
#include "login/LoginServices.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace login {

void LoadJsonFromURL::awake() {
    node().keepAcrossScenes();
    instance_ = this;
}

void LoadJsonFromURL::onDestroy() {
    if (request_)
        request_->cancel();
    // Cleared only if it still points here, so that destroying an old component does not
    // unregister a newer one that has taken its place.
    if (instance_.get() == this)
        instance_.reset();
}

void LoadJsonFromURL::showLog(const std::string& text) const {
    shell::CommonUtility::setDebugLog(std::string(CLASSNAME) + " : " + text);
}

std::string LoadJsonFromURL::JSON_FILE_URL() {
    return shell::GameData::instance().isProductionServer ? ASSET_HOST + kConfigPath
                                                          : STAGING_HOST + kStagingConfigPath;
}

std::string LoadJsonFromURL::imageBaseUrl() {
    return shell::GameData::instance().isProductionServer ? ASSET_HOST + kImagePath
                                                          : STAGING_HOST + kStagingImagePath;
}

void LoadJsonFromURL::loadJson(std::shared_ptr<JsonLoadedCallBackInterface> callback) {
    // Without a live component there is nobody to run the retries, so the caller is sent on at
    // once with no data.
    if (LoadJsonFromURL* self = Instance()) {
        self->begin(std::move(callback));
        return;
    }
    shell::CommonUtility::setErrorLog(std::string(CLASSNAME) + " : no downloader; going on");
    if (callback)
        callback->ProceedToLoginScrn(std::nullopt);
}

void LoadJsonFromURL::begin(std::shared_ptr<JsonLoadedCallBackInterface> callback) {
    const std::string url = JSON_FILE_URL();
    jsonLoadedCallBackVal_ = std::move(callback);
    // Counted at the start, not at the end: the first download makes it 1, and after the third has
    // failed tryLoadJson sees 3 and stops.
    ++attemptCount_;
    engine::HttpClient* http = LoginServices::instance().http;
    if (!http) {
        showLog("loadJson : cannot start the download of " + url);
        if (jsonLoadedCallBackVal_)
            jsonLoadedCallBackVal_->ProceedToLoginScrn(std::nullopt);
        return;
    }
    engine::Ref<LoadJsonFromURL> self(this);
    engine::HttpHandlers handlers;
    // The completion goes through the Ref and checks it, so an answer that comes after the
    // component is gone is dropped.
    handlers.done = [self](const engine::HttpRequest& request) {
        if (LoadJsonFromURL* loader = self.get())
            loader->downloadCompleted(request);
    };
    engine::HttpOptions options;
    options.connectTimeoutSeconds = ATTEMPT_TIMEOUT_SECONDS;
    options.totalTimeoutSeconds = ATTEMPT_TIMEOUT_SECONDS;
    options.maxBytes = 256 * 1024;
    request_ = http->get(url, std::move(handlers), options);
}

void LoadJsonFromURL::downloadCompleted(const engine::HttpRequest& request) {
    request_.reset();
    if (!request.error().empty()) {
        showLog("ERROR: " + request.error());
        isTryAgain_ = true;
        return;
    }
    const std::string body = request.bodyText();
    if (body.empty()) {
        isTryAgain_ = true;
        return;
    }
    // A document that does not read, or whose version bounds are not numbers, counts as a failed
    // download: it must never hold the login back.
    const auto details = CustomMessageDetails::parse(body);
    // Three outcomes: no value means the version bounds could not be read and leads to a retry,
    // true shows the message, false lets the login proceed.
    const auto due = details ? details->isDue(shell::GameData::instance().bundleVersionCode) : std::nullopt;
    if (!details || !due) {
        showLog("ERROR: unreadable configuration");
        isTryAgain_ = true;
        return;
    }
    showLog("Json Downloaded " + details->is_img_msg.value_or("null") + " " +
            details->message_str.value_or("null"));
    // Stored before the callback runs, so the popup it opens can already read the configuration.
    customMessageDetails_ = details;
    // A local copy keeps the callback alive through both calls, even if one of them starts a new
    // load that replaces the member.
    const auto callback = jsonLoadedCallBackVal_;
    if (!callback)
        return;
    callback->JsonLoaded();
    if (*due)
        callback->ShowCustomMsgPopup();
    else
        callback->ProceedToLoginScrn(data_);
}

void LoadJsonFromURL::update(float dt) {
    if (!isTryAgain_)
        return;
    // Time gathers only while a retry is wanted. With steps of 0.15 s the first update reaches
    // 0.15 and waits, the second reaches 0.30 and starts the retry.
    delayTimer_ += dt;
    if (delayTimer_ < delayVal)
        return;
    delayTimer_ = 0;
    isTryAgain_ = false;
    tryLoadJson();
}

void LoadJsonFromURL::tryLoadJson() {
    showLog("tryLoadJson : attemptCount = " + std::to_string(attemptCount_) +
            " : MAX_ATTEMPT = " + std::to_string(MAX_ATTEMPT));
    if (attemptCount_ < MAX_ATTEMPT) {
        begin(jsonLoadedCallBackVal_);
        return;
    }
    showLog("tryLoadJson : Failed Loading the file after " + std::to_string(MAX_ATTEMPT) + " attempts");
    // Reset before the callback, so a load started from inside it has its full number of attempts.
    attemptCount_ = 0;
    if (const auto callback = jsonLoadedCallBackVal_)
        callback->JsonLoadFailed(data_);
}

}  // namespace login
