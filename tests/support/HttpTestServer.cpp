/*
 * Runs a small HTTP server inside the test process, with one thread accepting connections and a
 * further thread for each connection accepted. route() fills a table that the connection threads
 * look up, and a request that arrives complete is recorded for targets() and hits(); mutex_ guards
 * all of these. A connection carries one request and is then closed. Waits for incoming data are
 * cut into 20 ms steps, so a set stop_ is noticed soon and the destructor can join the threads.
 */
#include "tests/support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

HttpTestServer::HttpTestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free port; getsockname below reads back which one, for url().
    addr.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0)
        throw std::runtime_error("HttpTestServer: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since acceptLoop() polls listen_ at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    stop_ = true;
    // Joined before listen_ is closed and before the connections are collected: after this no
    // thread can be added to them.
    acceptor_.join();
    ::close(listen_);
    // Joined from a local list with the lock released, because serve() takes mutex_ and would
    // otherwise never finish.
    std::vector<std::thread> conns;
    {
        std::lock_guard lock(mutex_);
        conns.swap(connections_);
    }
    for (auto& t : conns)
        t.join();
}

void HttpTestServer::route(const std::string& path, Response r) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(r);
}

std::vector<std::string> HttpTestServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

int HttpTestServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void HttpTestServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

bool HttpTestServer::waitReadable(int fd, int ms) {
    // A peer that hung up also counts as readable, so the recv that follows reports the end.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

bool HttpTestServer::sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

void HttpTestServer::serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (stop_)
            return;
        if (!waitReadable(fd, 20))
            continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        request.append(buf, std::size_t(n));
    }
    const auto sp1 = request.find(' ');
    const auto sp2 = request.find(' ', sp1 + 1);
    // For "GET /a?b=1 HTTP/1.1" this is "/a?b=1": routes and hits match on the query too.
    const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    Response r;
    {
        std::lock_guard lock(mutex_);
        ++hits_[path];
        targets_.push_back(path);
        auto it = routes_.find(path);
        if (it == routes_.end())
            r = Response{404, "no such route", {}, 0, 0, false};
        else
            r = it->second;
    }
    if (r.stall) {
        while (!stop_)
            if (waitReadable(fd, 20) && ::recv(fd, buf, sizeof buf, 0) <= 0)
                return;
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Status\r\nConnection: close\r\n";
    if (!r.noLength)
        head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    for (auto& [k, v] : r.headers)
        head += k + ": " + v + "\r\n";
    head += "\r\n";
    if (!sendAll(fd, head))
        return;
    // Counted as answering until the last chunk goes out, so a client that has the whole
    // body never sees this connection as still open.
    const int now = ++open_;
    // A failed exchange reloads seen, so the loop ends once this count is stored or another thread
    // has stored one at least as high.
    for (int seen = peak_; now > seen && !peak_.compare_exchange_weak(seen, now);) {
    }
    const std::size_t chunk = r.chunkSize ? r.chunkSize : r.body.size();
    std::size_t at = 0;
    // Sends all but the last piece: a body of 10 in chunks of 4 sends 4 and 4 here and leaves 2
    // for after the count drops.
    for (; at + chunk < r.body.size() && !stop_; at += chunk) {
        if (!sendAll(fd, r.body.substr(at, chunk)))
            break;
        if (r.chunkDelayMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(r.chunkDelayMs));
    }
    --open_;
    if (at < r.body.size() && !stop_)
        sendAll(fd, r.body.substr(at));
}
