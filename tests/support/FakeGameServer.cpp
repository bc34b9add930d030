/*
 * Runs a real TCP server on the loopback: one thread accepts clients and one thread per connection
 * reads their frames. Heartbeat requests are counted and answered on the spot, while other frames
 * go into a single queue that tests drain with nextFrame or expectFrame. Sending, dropping and
 * resetting act on the newest connection. The server's mutex_ guards the shared lists, counters
 * and flags, and changed_ wakes waiting tests; each connection's writeMutex guards its writes and
 * its shutdown. The two kinds of lock are never held together, so they cannot deadlock against
 * each other.
 */
#include "tests/support/FakeGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "transport/FrameReader.h"
#include "transport/SocketUtil.h"

namespace testsupport {

using CommonLibrary::Frame;
using CommonLibrary::SocketUtil;

// Shared by the connection list, the reader thread and any caller using it, so the descriptor
// stays owned until the last of them lets go.
struct FakeGameServer::Connection {
    explicit Connection(int fd) : fd(fd) {}
    ~Connection() {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
    std::mutex writeMutex;
    std::thread reader;
    bool open = true;        // guarded by the server's mutex_
    bool writeShut = false;  // guarded by writeMutex
    bool reset = false;      // guarded by writeMutex: the reader closes with a reset
};

namespace {

// The socket of one connection as a byte source.
class FdSource : public CommonLibrary::ByteSource {
  public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t receive(std::uint8_t* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, size, 0);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            // An interrupted call is retried; any other error is reported as 0, the same as the
            // end of the stream.
            if (errno != EINTR)
                return 0;
        }
    }

  private:
    int fd_;
};

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // send may take only part of the data, so the loop moves on by what was taken.
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Builds the first 13 bytes of a frame by hand: 1 flag byte, 4 for the class and 8 for the
// receiver. The malformed senders append their own lengths and bodies.
std::vector<std::uint8_t> header(std::uint8_t flag, std::int32_t classID, std::int64_t receiverID) {
    std::vector<std::uint8_t> out{flag};
    const auto c = SocketUtil::intToByteArray(classID);
    const auto r = SocketUtil::longToByteArray(receiverID);
    out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), r.begin(), r.end());
    return out;
}

}  // namespace

FakeGameServer::FakeGameServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_ < 0)
        throw std::runtime_error("FakeGameServer: socket");
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname below reads back which one, so
    // servers running side by side do not collide.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listen_);
        // The destructor does not run when a constructor throws, so the listening socket has to be
        // closed before this.
        throw std::runtime_error("FakeGameServer: bind");
    }
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

FakeGameServer::~FakeGameServer() {
    std::vector<std::shared_ptr<Connection>> all;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // The copy is complete: acceptLoop checks stop_ under the same lock before adding a
        // connection, so none can join the list after this.
        all = connections_;
    }
    acceptThread_.join();
    for (auto& c : all) {
        std::lock_guard lock(c->writeMutex);
        // Shutting the socket down makes a blocked recv return, without which the join below could
        // wait forever. A descriptor of -1 was already closed by a reset.
        if (c->fd >= 0)
            ::shutdown(c->fd, SHUT_RDWR);
    }
    for (auto& c : all)
        if (c->reader.joinable())
            c->reader.join();
    ::close(listen_);
}

void FakeGameServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
        }
        pollfd p{listen_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop_ check even when no client comes, which
        // bounds how long the destructor waits.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Room for a burst the client does not read yet, so a script never waits on it.
        const int sendBuffer = 4 * 1024 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        auto connection = std::make_shared<Connection>(fd);
        std::lock_guard lock(mutex_);
        // Returning here drops the only reference to the new connection, whose destructor closes
        // the socket.
        if (stop_)
            return;
        connections_.push_back(connection);
        // The thread is stored while mutex_ is held, so the destructor, which copies the list
        // under that lock, finds it ready to join. The lambda's own reference keeps the connection
        // alive while it reads.
        connection->reader = std::thread([this, connection] { readLoop(connection); });
        changed_.notify_all();
    }
}

void FakeGameServer::readLoop(std::shared_ptr<Connection> connection) {
    FdSource source(connection->fd);
    // The client's bound is for what it receives; a server takes the large frames tests send it.
    CommonLibrary::FrameReader reader(source, 16u << 20);
    try {
        while (auto frame = reader.readFrame()) {
            bool answer = false;
            {
                std::lock_guard lock(mutex_);
                if (frame->classID == HEARTBEAT_REQUEST) {
                    ++heartbeats_;
                    // A stalled server still counts the heartbeat and only withholds the reply.
                    answer = !stalled_;
                } else {
                    received_.push_back(std::move(*frame));
                }
                changed_.notify_all();
            }
            if (answer) {
                const std::string json = "{\"classID\":1048584,\"receiverID\":-1,\"playerID\":0,\"msgId\":0}";
                Frame reply(HEARTBEAT_RESPONSE, -1, "HeartBeatResponse", SocketUtil::stringToByteArray(json));
                const auto bytes = SocketUtil::encodeMessage(reply);
                // Replies share this lock with the test's sends, so the bytes of two frames cannot
                // interleave.
                std::lock_guard lock(connection->writeMutex);
                if (!connection->writeShut)
                    writeAll(connection->fd, bytes.data(), bytes.size());
            }
        }
    } catch (const std::exception&) {
        // A client frame we cannot read ends this connection like the end of the stream.
    }
    {
        std::lock_guard lock(connection->writeMutex);
        // Set before the socket goes away, so later sends are refused instead of reaching a closed
        // descriptor.
        connection->writeShut = true;
        if (connection->reset) {
            // Closed with a zero linger: the kernel answers with a reset.
            ::close(connection->fd);
            // The number may be reused by another socket once closed; -1 keeps the destructors
            // from touching it again.
            connection->fd = -1;
        } else {
            ::shutdown(connection->fd, SHUT_RDWR);
        }
    }
    std::lock_guard lock(mutex_);
    // Marked for whatever reason the reading ended: the client closing, an unreadable frame or a
    // reset from this side.
    connection->open = false;
    changed_.notify_all();
}

std::shared_ptr<FakeGameServer::Connection> FakeGameServer::newest() const {
    std::lock_guard lock(mutex_);
    return connections_.empty() ? nullptr : connections_.back();
}

int FakeGameServer::connectionCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(connections_.size());
}

bool FakeGameServer::waitForConnections(int count, Millis timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return static_cast<int>(connections_.size()) >= count; });
}

// Looks at the newest connection only, and keeps waiting while there has been none.
bool FakeGameServer::waitForClientClose(Millis timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout,
                             [&] { return !connections_.empty() && !connections_.back()->open; });
}

// Frames from all connections share this queue in order of arrival. One that is already queued is
// returned even with a zero timeout.
std::optional<Frame> FakeGameServer::nextFrame(Millis timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [&] { return !received_.empty(); }))
        return std::nullopt;
    Frame f = std::move(received_.front());
    received_.pop_front();
    return f;
}

// Frames of other classes met on the way are discarded, so expectations must follow the order of
// arrival. The timeout covers the whole search: with 500 ms, a wrong frame after 200 ms leaves 300
// ms for the rest.
std::optional<Frame> FakeGameServer::expectFrame(std::int32_t classID, Millis timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        auto f = nextFrame(left);
        if (!f)
            return std::nullopt;
        if (f->classID == classID)
            return f;
    }
}

std::uint64_t FakeGameServer::heartbeatsSeen() const {
    std::lock_guard lock(mutex_);
    return heartbeats_;
}

// The count is a total since the server started, over all connections, so a test wanting new
// heartbeats adds to heartbeatsSeen().
bool FakeGameServer::waitForHeartbeats(std::uint64_t count, Millis timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return heartbeats_ >= count; });
}

bool FakeGameServer::sendRaw(const std::vector<std::uint8_t>& bytes) {
    auto c = newest();
    if (!c)
        return false;
    std::lock_guard lock(c->writeMutex);
    // True means the kernel accepted all the bytes, not that the client has read them.
    return !c->writeShut && writeAll(c->fd, bytes.data(), bytes.size());
}

bool FakeGameServer::send(const Frame& frame) {
    return sendRaw(SocketUtil::encodeMessage(frame));
}

bool FakeGameServer::sendMessage(std::int32_t classID, std::int64_t receiverID, const std::string& json) {
    return send(Frame(classID, receiverID, "", SocketUtil::stringToByteArray(json)));
}

void FakeGameServer::dropConnection() {
    auto c = newest();
    if (!c)
        return;
    // Our side only: the reader keeps draining what the client sends until it closes too, so the
    // kernel never answers with a reset that could discard frames still on their way.
    std::lock_guard lock(c->writeMutex);
    c->writeShut = true;
    ::shutdown(c->fd, SHUT_WR);
}

void FakeGameServer::resetConnection() {
    auto c = newest();
    if (!c)
        return;
    std::lock_guard lock(c->writeMutex);
    // Does nothing once writing is shut, so a reset after dropConnection has no effect.
    if (c->writeShut || c->fd < 0)
        return;
    c->writeShut = true;
    c->reset = true;
    // Linger on with zero seconds makes the later close send a reset and discard unsent data. The
    // close is left to the reader so the descriptor does not vanish while it is in recv.
    const linger now{1, 0};
    ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    // Wakes our reader, which closes the socket.
    ::shutdown(c->fd, SHUT_RD);
}

void FakeGameServer::closeMidFrame(const Frame& frame, bool reset) {
    const auto bytes = SocketUtil::encodeMessage(frame);
    // Half is rounded down, so a 101-byte frame is cut after 50 bytes.
    sendRaw(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    if (reset)
        resetConnection();
    else
        dropConnection();
}

bool FakeGameServer::sendGarbage() {
    auto bytes = header(0x00, 0x200004, 1);
    bytes.push_back(0xFF);  // length -1
    bytes.push_back(0xFF);
    return sendRaw(bytes);
}

bool FakeGameServer::sendOversizedLength() {
    // Here the length takes four bytes and claims 2147483647, but only four bytes of body follow.
    auto bytes = header(0x80, 0x200004, 1);
    const auto length = SocketUtil::intToByteArray(0x7FFFFFFF);
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), {'{', '"', 'a', '"'});
    return sendRaw(bytes);
}

bool FakeGameServer::sendBadZlib() {
    auto bytes = header(0x40, 0x200004, 1);
    // The lengths agree with what is sent, 40 bytes said to expand to 400, but 0xAB cannot begin a
    // zlib stream, so the failure comes from inflating.
    const std::vector<std::uint8_t> body(40, 0xAB);
    const auto length = SocketUtil::shortToByteArray(400);
    const auto compressed = SocketUtil::shortToByteArray(static_cast<std::int16_t>(body.size()));
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), compressed.begin(), compressed.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return sendRaw(bytes);
}

bool FakeGameServer::sendCompressionBomb() {
    std::string json = R"({"a":")";
    // With the 8 characters around it the text is 15,728,648 bytes, nearly all one repeated space,
    // which compresses extremely well.
    json.append(std::size_t(15) << 20, ' ');
    json += R"("})";
    return sendRaw(SocketUtil::encodeMessage(Frame(0x200004, 1, "", {json.begin(), json.end()})));
}

void FakeGameServer::stall() {
    std::lock_guard lock(mutex_);
    stalled_ = true;
}

// Only later heartbeats are answered; those that arrived during the stall get no late reply.
void FakeGameServer::resume() {
    std::lock_guard lock(mutex_);
    stalled_ = false;
}

}  // namespace testsupport
