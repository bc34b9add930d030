#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/HttpClient.h"

namespace engine {

class Engine;

// HttpClient on libcurl: one worker thread drives every transfer; results are posted to the
// main thread through the engine's queue. Redirects stay on http and https.
class CurlHttpClient : public HttpClient {
  public:
    struct Limits {
        int maxConcurrent = 4;
        int maxRedirects = 5;
    };

    explicit CurlHttpClient(Engine& engine) : CurlHttpClient(engine, Limits{}) {}
    CurlHttpClient(Engine& engine, Limits limits);
    // Stops every transfer; nothing is delivered afterwards and partial downloads are removed.
    ~CurlHttpClient() override;

    std::shared_ptr<HttpRequest> get(std::string url, HttpHandlers handlers,
                                     HttpOptions options = {}) override;
    std::shared_ptr<HttpRequest> download(std::string url, std::filesystem::path target,
                                          HttpHandlers handlers, HttpOptions options = {}) override;

  private:
    struct Transfer;
    std::shared_ptr<HttpRequest> start(std::shared_ptr<HttpRequest> request);
    void run();

    Engine& engine_;
    Limits limits_;
    std::shared_ptr<bool> alive_;  // posted work checks it: results never reach a destroyed client
    std::mutex mutex_;
    std::deque<std::shared_ptr<HttpRequest>> queued_;
    bool stop_ = false;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace engine
