/*
 * Sends tracking events as GET requests whose query holds the event, the session id and the
 * player's id. The shared record and free-form dictionaries each become escaped query text in a
 * trackData overload, and both end in sendRequest, which limits the requests in flight and logs
 * each answer. Failures are thrown inside and caught in trackData, so they end as a log line. The
 * collector's address and the session id are shared by all instances.
 */
#include "platform/tracking/TrackingUtility.h"

#include <optional>
#include <stdexcept>

#include "engine/HttpClient.h"
#include "engine/Platform.h"
#include "platform/native/NativeCall.h"
#include "platform/tracking/TrackingData.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"

namespace platform {

namespace {

// Until the first start or set-up the collector is the multi-game edition's, and the session id
// is the one GameData holds at first use.
struct Addresses {
    // None means not set yet, which differs from an empty text: an empty one is used as it is.
    std::optional<std::string> baseURL;
    std::optional<std::string> sessionID;
};
Addresses& addresses() {
    static Addresses a;
    return a;
}

void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(TrackingUtility::CLASSNAME) + " : " + text);
}

}  // namespace

// The count is held by a shared pointer because a request's end may come after this object is gone
// and still has to lower it.
TrackingUtility::TrackingUtility(engine::HttpClient& http, std::string appIdentifier)
    : http_(http), appIdentifier_(std::move(appIdentifier)), inFlight_(std::make_shared<int>(0)) {}

TrackingUtility::~TrackingUtility() = default;

void TrackingUtility::start() {
    // Until this runs, track finds no sender and drops its events. The address chosen next
    // replaces any that was set earlier.
    instance_ = this;
    setBaseURL(shell::ServerConfiguration::isRummyEdition(appIdentifier_)
                   ? shell::GameConstants::QZ_WEBCOLLECTOR_URL
                   : shell::GameConstants::WEBCOLLECTOR_URL);
}

void TrackingUtility::onDestroy() {
    if (instance_ == this)
        instance_.reset();
}

void TrackingUtility::setBaseURL(std::string url) {
    addresses().baseURL = std::move(url);
}

std::string TrackingUtility::baseURL() {
    return addresses().baseURL.value_or(shell::GameConstants::WEBCOLLECTOR_URL);
}

void TrackingUtility::setSessionID(std::string id) {
    addresses().sessionID = std::move(id);
}

// The first call fixes the id: later changes in GameData are not followed until setSessionID is
// called.
std::string TrackingUtility::sessionID() {
    Addresses& a = addresses();
    if (!a.sessionID)
        a.sessionID = shell::GameData::instance().sessionId;
    return *a.sessionID;
}

void TrackingUtility::trackAction(TrackingData& record) {
    trackData(record, ACTION);
}

void TrackingUtility::trackData(TrackingData& record, const std::string& trackingPath) {
    try {
        const std::string content = record.getData();
        // Left empty for other events, which makes sendRequest log the address as it was sent. The
        // search below can only find the real last part, since "&" and "=" inside values are
        // escaped.
        std::string logContent;
        // The verification results carry the player's phone number as their value: the collector
        // gets it, a log line never does.
        if (record.eventName() == "BonusPopupSeen" || record.eventName() == "InvalidOtpSeen")
            if (const auto at = content.rfind("&v="); at != std::string::npos)
                logContent = content.substr(0, at) + "&v=****";
        sendRequest(content, trackingPath, logContent);
        // Reached only when sendRequest did not throw; a refused event leaves its texts in the
        // record.
        record.reset();
    } catch (const std::exception& e) {
        showLog(std::string("trackData2 Exception : ") + e.what());
    }
}

void TrackingUtility::trackData(const Dictionary& dictionary, const std::string& trackingPath) {
    try {
        // Thrown to the handler below, so an empty dictionary sends nothing and pop_back never
        // meets an empty string.
        if (dictionary.empty())
            throw std::out_of_range("an empty record has no last character to drop");
        std::string content;
        // The pairs gt = "2" and nid = "" give "gt=2&nid=na&", and the last "&" is then dropped.
        for (const auto& [key, value] : dictionary)
            content +=
                TrackingData::escape(key) + "=" + (value.empty() ? "na" : TrackingData::escape(value)) + "&";
        content.pop_back();
        sendRequest(content, trackingPath);
    } catch (const std::exception& e) {
        showLog(std::string("trackData Exception : ") + e.what());
    }
}

void TrackingUtility::track(const CommonLibrary::TrackingEvent& event, const std::string& trackingPath) {
    // All five texts are overwritten, so nothing left from an earlier event can mix in.
    TrackingData& record = TrackingData::Instance();
    record.setSt1(event.st1);
    record.setSt2(event.st2);
    record.setSt3(event.st3);
    record.setName(event.name);
    record.setValue(event.value);
    if (TrackingUtility* sender = getInstance())
        sender->trackData(record, trackingPath);
    else
        showLog("trackData2 Exception : no tracking sender yet; " + event.name + " dropped");
}

void TrackingUtility::sendRequest(const std::string& content, const std::string& trackingPath,
                                  const std::string& logContent) {
    // Comes before the count is raised, so a refused request does not take up a place.
    if (*inFlight_ >= MAX_IN_FLIGHT)
        throw std::runtime_error(std::to_string(MAX_IN_FLIGHT) + " requests in flight already");
    // The content arrives already escaped and must not be escaped again, or "%26" would turn into
    // "%2526"; only the session id still needs it here.
    const std::string tail = "&sid=" + TrackingData::escape(sessionID()) +
                             "&uid=" + std::to_string(shell::UserData::instance().playerID);
    const std::string url = baseURL() + trackingPath + "?" + content + tail;
    const std::string logUrl = logContent.empty() ? url : baseURL() + trackingPath + "?" + logContent + tail;
    engine::HttpOptions options;
    options.connectTimeoutSeconds = CONNECT_TIMEOUT_SECONDS;
    options.totalTimeoutSeconds = TOTAL_TIMEOUT_SECONDS;
    options.maxBytes = 64 * 1024;
    // Raised before the request is handed over, so the count is right even if the end is reported
    // inside that call.
    ++*inFlight_;
    engine::HttpHandlers handlers;
    // Lowers the count on success and failure alike; otherwise failed requests would use up the
    // limit for good.
    handlers.done = [inFlight = inFlight_, logUrl](const engine::HttpRequest& request) {
        --*inFlight;
        if (request.succeeded())
            showLog(logUrl + " : " + request.bodyText());
        else
            showLog(logUrl + " : " + request.error());
    };
    http_.get(url, std::move(handlers), options);
}

// Values are left raw and may be empty, because the dictionary overload of trackData escapes them
// and writes "na" for empty ones. Screen sizes lose their fraction: 1170.0 by 2532.0 gives
// "1170x2532".
TrackingUtility::Dictionary TrackingUtility::launchDictionary(NativeCall& bridge,
                                                              const engine::Platform& platform) {
    const shell::DeviceData& device = shell::DeviceData::instance();
    const engine::Vec2 screen = platform.screenPixels();
    return {
        {"gt", "2"},
        {"did", device.deviceID},
        {"sid", shell::GameData::instance().sessionId},
        {"lflags", bridge.isNotifLaunch() ? "1" : "0"},
        {"nid", bridge.notifRef()},
        {"make", device.manufacturer},
        {"model", device.model},
        {"pf", device.platform},
        {"ver", device.osVersion},
        {"res",
         std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y))},
        {"conn", device.connectionType},
        {"carrier", device.networkOperator},
        {"location", device.latitude + "," + device.longitude},
        {"appver", platform.versionText()},
        {"instsrc", platform.appIdentifier()},
        {"city", device.cityName},
    };
}

}  // namespace platform
