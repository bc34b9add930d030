#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: fixed routes, optional slow or stalled answers.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class HttpTestServer {
  public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::size_t chunkSize = 0;  // 0: the whole body at once
        int chunkDelayMs = 0;       // pause between chunks
        bool stall = false;         // read the request, then never answer
        bool noLength = false;      // no Content-Length: the body ends with the connection
    };

    HttpTestServer();
    ~HttpTestServer();

    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void route(const std::string& path, Response r);
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Most connections that were being answered at once.
    int peakConcurrent() const { return peak_; }
    // Every request's target (path and query), oldest first.
    std::vector<std::string> targets() const;
    int hits(const std::string& path) const;

  private:
    void acceptLoop();
    // Waits for the socket to be readable; false once stopping or the peer has gone.
    bool waitReadable(int fd, int ms);
    bool sendAll(int fd, const std::string& data);
    void serve(int fd);

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> open_{0};
    std::atomic<int> peak_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, Response> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::string> targets_;
};
