#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "transport/ClientServices.h"

namespace engine {
class HttpClient;
class Platform;
}  // namespace engine

namespace platform {

class NativeCall;
class TrackingData;

// The sender of tracking events to the web collector: one HTTP GET per event, fired and
// forgotten; the answer is only logged. It lives on a node kept for the whole run.
class TrackingUtility : public engine::Component {
  public:
    // Named values sent in this order.
    using Dictionary = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* CLASSNAME = "TrackingUtility";
    static constexpr const char* ACTION = "/a";
    static constexpr const char* LAUNCH = "/l";
    static constexpr const char* LOGIN_FAIL_PATH = "/cf";
    // Requests waiting for their answer at most; an event beyond them is dropped and logged,
    // so an unreachable collector cannot pile up requests.
    static constexpr int MAX_IN_FLIGHT = 32;
    static inline double CONNECT_TIMEOUT_SECONDS = 10;
    static inline double TOTAL_TIMEOUT_SECONDS = 30;

    // The application identifier picks the edition's collector when the sender starts.
    TrackingUtility(engine::HttpClient& http, std::string appIdentifier);
    ~TrackingUtility() override;

    // The started sender, or null.
    static TrackingUtility* getInstance() { return instance_.get(); }

    void trackAction(TrackingData& record);
    // Sends the record on the path, then empties it; after a failure it keeps its fields.
    void trackData(TrackingData& record, const std::string& trackingPath);
    // "key=value&..." in order; an empty value goes as "na". An empty dictionary sends nothing.
    void trackData(const Dictionary& dictionary, const std::string& trackingPath);

    // Fills the shared record with all five texts of the event and sends it as an action. Without
    // a started sender the event is dropped and logged, and the record keeps the texts.
    static void track(const CommonLibrary::TrackingEvent& event) { track(event, ACTION); }
    // The same on another path ("/cf" before sign-in).
    static void track(const CommonLibrary::TrackingEvent& event, const std::string& trackingPath);

    // The launch record of this run, in the collector's order.
    static Dictionary launchDictionary(NativeCall& bridge, const engine::Platform& platform);

    // The collector's address without a path or trailing "/".
    static void setBaseURL(std::string url);
    static std::string baseURL();
    static void setSessionID(std::string id);
    static std::string sessionID();
    static bool hasSessionID() { return !sessionID().empty(); }

    int requestsInFlight() const { return *inFlight_; }

  protected:
    void start() override;
    void onDestroy() override;

  private:
    // logContent: the content as the log line shows it ("" shows the content itself).
    void sendRequest(const std::string& content, const std::string& trackingPath,
                     const std::string& logContent = "");

    static inline engine::Ref<TrackingUtility> instance_;
    engine::HttpClient& http_;
    std::string appIdentifier_;
    // Shared with the requests' handlers, which may outlive the component.
    std::shared_ptr<int> inFlight_;
};

}  // namespace platform
