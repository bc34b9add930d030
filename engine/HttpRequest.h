#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// Called on the main thread only.
struct HttpHandlers {
    std::function<void(const HttpRequest&)> progress;
    std::function<void(const HttpRequest&)> done;
};

struct HttpOptions {
    double connectTimeoutSeconds = 15;
    double totalTimeoutSeconds = 120;
    // A response larger than this fails instead of filling memory or the disk.
    uint64_t maxBytes = 64ull << 20;
};

// One GET or download. Its state changes on the main thread only, when the client delivers
// progress or the result, so the main thread may poll it every frame without locks.
class HttpRequest {
  public:
    enum class Kind { Get, Download };

    HttpRequest(Kind kind, std::string url, std::filesystem::path target, HttpOptions options,
                HttpHandlers handlers)
        : kind_(kind),
          url_(std::move(url)),
          target_(std::move(target)),
          options_(options),
          handlers_(std::move(handlers)) {}

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }
    // Where a download is written; empty for a GET.
    const std::filesystem::path& target() const { return target_; }
    const HttpOptions& options() const { return options_; }

    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty on success; transport failures, HTTP statuses of 400 and above and refusals otherwise.
    const std::string& error() const { return error_; }
    // HTTP status of the final response (0 when none arrived).
    int status() const { return status_; }
    uint64_t bytesReceived() const { return bytes_; }
    std::optional<uint64_t> totalBytes() const { return total_; }
    // 0 to 1; 0 while the total size is unknown, 1 once done.
    float progress() const;
    // The response body of a GET.
    const std::vector<uint8_t>& body() const { return body_; }
    std::string bodyText() const { return std::string(body_.begin(), body_.end()); }

    // Stops the request; no handler runs after this, and a download leaves no file behind.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // --- for HttpClient implementations; main thread only ---
    void deliverProgress(uint64_t bytes, std::optional<uint64_t> total);
    void deliverDone(int status, std::string error, std::vector<uint8_t> body);

  private:
    Kind kind_;
    std::string url_;
    std::filesystem::path target_;
    HttpOptions options_;
    HttpHandlers handlers_;
    std::atomic<bool> cancelled_{false};
    bool done_ = false;
    int status_ = 0;
    std::string error_;
    uint64_t bytes_ = 0;
    std::optional<uint64_t> total_;
    std::vector<uint8_t> body_;
};

}  // namespace engine
