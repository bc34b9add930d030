#pragma once

// A scripted HttpClient for tests: requests are recorded, answers are scripted per address or
// given by hand, and every result reaches the main thread through the engine's post queue on
// the next frame, as with the real client.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/HttpClient.h"

class HttpFakeClient : public engine::HttpClient {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string error;  // a transport error; a status of 400 and above fails by itself
    };

    explicit HttpFakeClient(engine::Engine& engine) : engine_(engine) {}

    // Every later request for this address is answered with the reply.
    void script(const std::string& url, Reply reply) { scripted_[url] = std::move(reply); }

    std::shared_ptr<engine::HttpRequest> get(std::string url, engine::HttpHandlers handlers,
                                             engine::HttpOptions options = {}) override {
        return begin(std::make_shared<engine::HttpRequest>(engine::HttpRequest::Kind::Get, std::move(url),
                                                           std::filesystem::path{}, options,
                                                           std::move(handlers)));
    }
    std::shared_ptr<engine::HttpRequest> download(std::string url, std::filesystem::path target,
                                                  engine::HttpHandlers handlers,
                                                  engine::HttpOptions options = {}) override {
        return begin(std::make_shared<engine::HttpRequest>(engine::HttpRequest::Kind::Download,
                                                           std::move(url), std::move(target), options,
                                                           std::move(handlers)));
    }

    const std::vector<std::shared_ptr<engine::HttpRequest>>& requests() const { return requests_; }
    int count(const std::string& url) const {
        int n = 0;
        for (auto& r : requests_)
            n += r->url() == url;
        return n;
    }

    // Answers a request by hand (delivered on the next frame).
    void complete(const std::shared_ptr<engine::HttpRequest>& req, Reply reply) {
        engine_.post([req, reply = std::move(reply)] { finish(*req, reply); });
    }
    void progress(const std::shared_ptr<engine::HttpRequest>& req, uint64_t bytes, uint64_t total) {
        engine_.post([req, bytes, total] { req->deliverProgress(bytes, total); });
    }

  private:
    std::shared_ptr<engine::HttpRequest> begin(std::shared_ptr<engine::HttpRequest> req) {
        requests_.push_back(req);
        if (!isWebUrl(req->url()))
            complete(req, {0, "", "refused: not an http or https address"});
        else if (auto it = scripted_.find(req->url()); it != scripted_.end())
            complete(req, it->second);
        return req;
    }

    static void finish(engine::HttpRequest& req, const Reply& reply) {
        std::string error = reply.error;
        if (error.empty() && reply.status >= 400)
            error = "HTTP " + std::to_string(reply.status);
        if (req.cancelled())
            return;
        std::vector<uint8_t> body(reply.body.begin(), reply.body.end());
        if (req.kind() == engine::HttpRequest::Kind::Download) {
            if (error.empty()) {
                std::filesystem::create_directories(req.target().parent_path());
                std::ofstream(req.target(), std::ios::binary) << reply.body;
            }
            req.deliverProgress(body.size(), body.size());
            body.clear();
        }
        req.deliverDone(reply.status, error, std::move(body));
    }

    engine::Engine& engine_;
    std::map<std::string, Reply> scripted_;
    std::vector<std::shared_ptr<engine::HttpRequest>> requests_;
};
