/*
 * Runs HTTP transfers on one worker thread around a libcurl multi handle. Callers put requests in
 * a queue under the mutex and wake the worker, which starts them up to the limit, drives them and
 * posts progress and results to the engine's queue. Each running request has a Transfer that owns
 * its curl handle, its body and its partial file. Posted work holds a weak reference to alive_, so
 * it does nothing once the client is gone.
 */
#include "engine/CurlHttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/Engine.h"
#include "engine/PrivateFolder.h"

namespace engine {

namespace {
// libcurl's global setup is per process, so all clients share this flag.
std::once_flag curlInit;
}

// libcurl holds raw pointers to this object as callback data and error buffer, so it must keep its
// address while the handle lives. The map therefore stores it by unique_ptr.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    FILE* file = nullptr;
    std::filesystem::path part;
    uint64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    // Shared with the posted report, which can outlive the transfer.
    std::shared_ptr<std::atomic<bool>> progressPending = std::make_shared<std::atomic<bool>>(false);
    uint64_t reported = 0;
    Engine* engine = nullptr;
    std::weak_ptr<bool> alive;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        discardFile();
    }
    void discardFile() {
        if (file)
            std::fclose(file);
        file = nullptr;
        // An empty part means there is no partial file to remove, as after a successful rename.
        if (!part.empty()) {
            std::error_code ec;
            std::filesystem::remove(part, ec);
            part.clear();
        }
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Checked before storing, so no more than maxBytes is kept. Returning 0 makes libcurl
        // abort with a general write error; the flag preserves the real reason for finish().
        if (t->received + n > t->request->options().maxBytes) {
            t->tooLarge = true;
            return 0;
        }
        if (t->file) {
            if (std::fwrite(data, 1, n, t->file) != n) {
                t->writeFailed = true;
                return 0;
            }
        } else {
            t->body.insert(t->body.end(), data, data + n);
        }
        t->received += n;
        return n;
    }

    // A nonzero return aborts the transfer. The total is 0 while the size is unknown, so onData
    // enforces the limit in that case.
    static int onProgress(void* self, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(self);
        if (t->request->cancelled())
            return 1;
        if (total > 0 && uint64_t(total) > t->request->options().maxBytes) {
            t->tooLarge = true;
            return 1;
        }
        // One progress report in flight at a time; the main thread sees the latest figures.
        if (t->received != t->reported && !t->progressPending->exchange(true)) {
            t->reported = t->received;
            std::optional<uint64_t> size;
            if (total > 0)
                size = uint64_t(total);
            t->engine->post([alive = t->alive, req = t->request, pending = t->progressPending,
                             bytes = t->received, size] {
                // Cleared before delivery, so the worker can queue the next report meanwhile.
                pending->store(false);
                if (!alive.expired())
                    req->deliverProgress(bytes, size);
            });
        }
        return 0;
    }
};

CurlHttpClient::CurlHttpClient(Engine& engine, Limits limits)
    : engine_(engine), limits_(limits), alive_(std::make_shared<bool>(true)) {
    // With a limit of 0 the worker would leave every request in the queue.
    if (limits_.maxConcurrent < 1)
        limits_.maxConcurrent = 1;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, because run() uses multi_, limits_ and alive_ at once.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Cuts the worker's poll short so that it sees stop_. The join must come before the multi
    // handle is freed, since the worker uses it until it returns.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    // Expires the weak references in work that is still queued, which then skips its handlers.
    alive_.reset();
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(std::string url, HttpHandlers handlers,
                                                 HttpOptions options) {
    return start(std::make_shared<HttpRequest>(HttpRequest::Kind::Get, std::move(url),
                                               std::filesystem::path{}, options, std::move(handlers)));
}

std::shared_ptr<HttpRequest> CurlHttpClient::download(std::string url, std::filesystem::path target,
                                                      HttpHandlers handlers, HttpOptions options) {
    return start(std::make_shared<HttpRequest>(HttpRequest::Kind::Download, std::move(url), std::move(target),
                                               options, std::move(handlers)));
}

std::shared_ptr<HttpRequest> CurlHttpClient::start(std::shared_ptr<HttpRequest> request) {
    std::string refusal;
    if (!isWebUrl(request->url()))
        refusal = "refused: not an http or https address";
    else if (request->kind() == HttpRequest::Kind::Download && request->target().empty())
        refusal = "refused: no download target";
    if (!refusal.empty()) {
        // A refusal goes through the queue like any other result instead of calling the handler
        // from inside get() or download().
        engine_.post([alive = std::weak_ptr<bool>(alive_), request, refusal] {
            if (!alive.expired())
                request->deliverDone(0, refusal, {});
        });
        return request;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(request);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void CurlHttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Keyed by curl handle, because libcurl reports completions by handle. It is local to the
    // worker and needs no lock.
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    const std::weak_ptr<bool> alive = alive_;

    auto post = [&](std::shared_ptr<HttpRequest> req, int status, std::string error,
                    std::vector<uint8_t> body) {
        engine_.post([alive, req = std::move(req), status, error = std::move(error),
                      body = std::move(body)]() mutable {
            if (!alive.expired())
                req->deliverDone(status, std::move(error), std::move(body));
        });
    };

    auto begin = [&](std::shared_ptr<HttpRequest> req) {
        auto t = std::make_unique<Transfer>();
        t->request = req;
        t->engine = &engine_;
        t->alive = alive;
        if (req->kind() == HttpRequest::Kind::Download) {
            // Downloads land in the private data folder's caches: made owner-only like it.
            if (req->target().has_parent_path())
                (void)createPrivateFolder(req->target().parent_path());
            t->part = req->target();
            t->part += ".part";
            // O_TRUNC drops leftovers of an earlier attempt, O_NOFOLLOW refuses a symbolic link as
            // the last path component, and 0600 gives a new file to its owner alone.
            const int fd =
                ::open(t->part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
            t->file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
            if (!t->file) {
                // A failed fdopen leaves the descriptor open, so it is closed here.
                if (fd >= 0)
                    ::close(fd);
                t->part.clear();
                post(req, 0, "cannot write " + req->target().string(), {});
                return;
            }
        }
        CURL* e = curl_easy_init();
        t->easy = e;
        const auto& o = req->options();
        curl_easy_setopt(e, CURLOPT_URL, req->url().c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(limits_.maxRedirects));
        // Seconds become milliseconds. To libcurl, 0 means its default limit here and no limit at
        // all for the total time below.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(o.connectTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(o.totalTimeoutSeconds * 1000));
        // Keeps libcurl from using signals for timeouts, which would affect the whole
        // multi-threaded process.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A timed-out transfer leaves a lookup stuck in the system resolver behind instead of
        // waiting for it: waiting would stall every other request on this thread.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        // libcurl skips the progress callback unless this is 0, and onProgress also handles
        // cancelling.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi, e);
        active.emplace(e, std::move(t));
    };

    auto finish = [&](CURL* e, CURLcode result) {
        auto it = active.find(e);
        if (it == active.end())
            return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        // The handle has to leave the multi handle before the Transfer's destructor cleans it up.
        curl_multi_remove_handle(multi, e);
        if (t->request->cancelled())
            return;  // the destructor discards the partial file
        long code = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
        std::string error;
        // The transfer's own flags come first, because an abort from a callback also sets a
        // libcurl error that would hide the cause. An HTTP error status still ends with CURLE_OK,
        // so it is tested separately: 404 gives "HTTP 404".
        if (t->tooLarge)
            error = "response larger than " + std::to_string(t->request->options().maxBytes) + " bytes";
        else if (t->writeFailed)
            error = "cannot write " + t->request->target().string();
        else if (result != CURLE_OK)
            error = t->errorText[0] ? t->errorText : curl_easy_strerror(result);
        else if (code >= 400)
            error = "HTTP " + std::to_string(code);
        if (t->file) {
            // Closing flushes buffered data, so a full disk may show up only now. It must succeed
            // before the file takes its final name.
            const bool closed = std::fclose(t->file) == 0;
            t->file = nullptr;
            if (error.empty() && !closed)
                error = "cannot write " + t->request->target().string();
            if (error.empty()) {
                std::error_code ec;
                // The partial file sits beside the target, so the rename puts a complete file in
                // place in one step. If it fails, part stays set and the destructor removes the
                // file.
                std::filesystem::rename(t->part, t->request->target(), ec);
                if (ec)
                    error = "cannot write " + t->request->target().string();
                else
                    t->part.clear();
            }
        }
        // Final figures first, so a poller sees the byte count with the result.
        const uint64_t bytes = t->received;
        auto req = t->request;
        engine_.post([alive, req, bytes] {
            if (!alive.expired())
                req->deliverProgress(bytes, bytes);
        });
        // The status and any body received go along with the error, so a 404 page still reaches
        // the request.
        post(req, int(code), std::move(error), std::move(t->body));
    };

    for (;;) {
        std::deque<std::shared_ptr<HttpRequest>> starting;
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                break;
            // Requests picked in this round count too: with 3 active and a limit of 4, one more
            // starts. Cancelled ones are dropped without a result or a slot.
            while (!queued_.empty() && active.size() + starting.size() < std::size_t(limits_.maxConcurrent)) {
                if (!queued_.front()->cancelled())
                    starting.push_back(queued_.front());
                queued_.pop_front();
            }
        }
        // Runs outside the lock, so file and curl setup does not hold up callers adding requests.
        for (auto& req : starting)
            begin(req);
        for (auto it = active.begin(); it != active.end();) {
            if (it->second->request->cancelled()) {
                // Removal comes first, as erasing destroys the Transfer, which frees the handle
                // and deletes its partial file.
                curl_multi_remove_handle(multi, it->first);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        // Does what is possible without waiting; onData and onProgress run inside this call, on
        // this thread.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE)
                finish(msg->easy_handle, msg->data.result);
        // Sleeps until there is socket activity or a wakeup, at most 50 ms, so cancelled requests
        // are noticed even without either.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    // Stopping posts nothing. Handles are detached first, then clear() frees them and deletes
    // partial files.
    for (auto& [e, t] : active)
        curl_multi_remove_handle(multi, e);
    active.clear();
}

}  // namespace engine
