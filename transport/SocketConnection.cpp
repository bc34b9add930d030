/*
 * Runs one TCP connection at a time and turns what happens on it into callbacks. connect() makes a
 * numbered Conn the current one and posts the work to a single I/O thread, which looks up the
 * host, connects and later writes the queued frames. Once connected, a receiving thread for that
 * Conn blocks in reads and passes on frames stamped with the Conn's number. A Conn that is closed
 * or replaced gets its closed flag set, which silences its remaining handlers. stopThreads() has
 * to end these threads before the object goes away.
 */
#include "transport/SocketConnection.h"

#include <poll.h>
#include <atomic>
#include <boost/asio.hpp>
#include <cerrno>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "transport/FrameReader.h"
#include "transport/PayloadMask.h"
#include "transport/SocketUtil.h"

namespace CommonLibrary {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Status = SocketData::SocketStatus;

namespace {

constexpr const char* kClass = "SocketConnection";

std::string line(const std::string& text) {
    return std::string(kClass) + text;
}

// One connection: its socket and what the other threads may know about it. `mutex` guards
// opening, closing and shutting the socket down; once connected, the receiving thread reads and
// the I/O thread writes without it (the descriptor no longer changes until the link dies).
struct Conn {
    // The number comes from nextLinkId, incremented before use, so the first connection is 1 and 0
    // is free to mean "no connection". The object is held by shared_ptr: pending handlers and the
    // receiving thread each keep their own reference, so a replaced connection lives until the
    // last of them is done.
    explicit Conn(asio::io_context& io, std::uint64_t id) : socket(io), id(id) {}
    std::mutex mutex;
    tcp::socket socket;
    const std::uint64_t id;
    bool connected = false;           // guarded by mutex
    std::atomic<bool> closed{false};  // shut down by us or replaced by a newer connection
    std::string endpoint;             // written on the I/O thread before the receiving thread starts
};

// The receiving thread's byte source: blocking reads on its own socket.
class LinkSource : public ByteSource {
  public:
    explicit LinkSource(Conn& link) : link_(link) {}
    // Asio reports the end of the stream as an error. It becomes 0 here, as with a plain read(),
    // while other errors are thrown as system_error for receiveLoop to catch.
    std::size_t receive(std::uint8_t* buffer, std::size_t size) override {
        boost::system::error_code ec;
        const std::size_t got = link_.socket.read_some(asio::buffer(buffer, size), ec);
        if (ec == asio::error::eof)
            return 0;
        if (ec)
            throw boost::system::system_error(ec);
        return got;
    }

  private:
    Conn& link_;
};

// An IPv6 address contains colons itself, so it is put in brackets to keep the port
// distinguishable.
std::string endpointText(const tcp::endpoint& e) {
    const auto a = e.address();
    return (a.is_v6() ? "[" + a.to_string() + "]" : a.to_string()) + ":" + std::to_string(e.port());
}

// Set while a connection's own end is being reported on this thread.
thread_local std::uint64_t reportingConnection = 0;
class ReportingFor {
  public:
    // The callback runs on the same thread inside this scope, so reportedConnection() can read the
    // number without it being a callback argument. If connection 3 ends while 4 is already
    // current, the callback sees 3. The old value is restored on exit, so nested reports on one
    // thread unwind correctly.
    explicit ReportingFor(std::uint64_t id) : previous_(std::exchange(reportingConnection, id)) {}
    ~ReportingFor() { reportingConnection = previous_; }
    ReportingFor(const ReportingFor&) = delete;
    ReportingFor& operator=(const ReportingFor&) = delete;

  private:
    std::uint64_t previous_;
};

}  // namespace

// The threads, locks and queues behind SocketConnection. Handlers capture a raw pointer to this
// object, so it must outlive the I/O thread and all receiving threads; stop() guarantees that by
// joining them.
struct SocketConnection::Impl {
    Impl(SocketConnection& owner, TransportLog& log, Options options)
        : owner(owner), log(log), options(options), work(io.get_executor()), resolver(io) {
        // Started in the body, once io, the work guard and the resolver exist. Without the guard
        // run() would return at once, because nothing has been posted yet.
        ioThread = std::thread([this] { io.run(); });
    }

    // Stops every thread of the connection; what they call back into is still alive.
    void stop() {
        // The order matters. Taking the current link away and shutting it down wakes a receiving
        // thread blocked in a read, and its closed flag makes it end without a report. A second
        // call finds no link, no joinable I/O thread and no readers, so it does nothing more. It
        // must not run on the I/O thread or a receiving thread, since a thread cannot join itself.
        std::shared_ptr<Conn> last;
        {
            std::lock_guard lock(linkMutex);
            last = std::move(current);
        }
        if (last)
            quietShutdown(last);
        // The I/O thread first: nothing starts a receiving thread after it.
        work.reset();
        io.stop();
        if (ioThread.joinable())
            ioThread.join();
        std::vector<Reader> all;
        {
            std::lock_guard lock(readersMutex);
            // Swapped out so that the joins happen without readersMutex held. A receiving thread
            // that is inside the message callback holds up its join until that callback returns.
            all.swap(readers);
        }
        for (auto& r : all)
            r.thread.join();
    }

    // --- links ---
    std::shared_ptr<Conn> currentLink() const {
        std::lock_guard lock(linkMutex);
        return current;
    }
    std::string ip() const {
        std::lock_guard lock(linkMutex);
        return ipaddress;
    }
    void setIp(std::string text) {
        std::lock_guard lock(linkMutex);
        ipaddress = std::move(text);
    }

    // Shuts a link down without reporting anything. A connect still under way is aborted on
    // the I/O thread, where it runs; a connected socket is only shut down here, which wakes its
    // receiving thread.
    void quietShutdown(const std::shared_ptr<Conn>& link, boost::system::error_code* result = nullptr) {
        // onConnected tests closed and sets connected under this same mutex, so one side wins
        // cleanly: either the close comes first and the link never counts as connected, or the
        // link is connected and gets a real shutdown.
        std::lock_guard lock(link->mutex);
        link->closed = true;
        boost::system::error_code ec;
        if (link->connected) {
            link->socket.shutdown(tcp::socket::shutdown_both, ec);
        } else {
            ec = asio::error::not_connected;
            // An asio socket may not be used from two threads at once, and the pending connect
            // belongs to the I/O thread, so the close is posted there. The caller gets
            // not_connected as the result without waiting for it. A host lookup is not cancelled;
            // onResolved drops its late answer because of the closed flag.
            asio::post(io, [link] {
                std::lock_guard inner(link->mutex);
                boost::system::error_code ignored;
                if (!link->connected)
                    link->socket.close(ignored);
            });
        }
        if (result)
            *result = ec;
    }

    // --- connecting (I/O thread) ---
    void beginConnect(const std::shared_ptr<Conn>& link, const std::string& host, std::int32_t port) {
        // The link may have been closed or replaced between the post in connect() and this call.
        if (link->closed)
            return;
        try {
            {
                std::lock_guard lock(link->mutex);
                // The address family is not known before the lookup, so the socket starts as IPv6
                // and onResolved swaps it for an IPv4 one when needed.
                link->socket.open(tcp::v6());
            }
            // True announces the attempt to set the socket option, false that it failed. A failure
            // is only logged and the connect goes on.
            owner.SendSocketOptionsForTracking(true);
            boost::system::error_code ec;
            link->socket.set_option(asio::ip::v6_only(false), ec);
            if (ec) {
                owner.SendSocketOptionsForTracking(false);
                log.debugLog("Failed to unset IPv6Only. Linux and Mac have this option off by default.");
            }
            // Checked before the lookup: 0, -1 and 65536 end in connectError through the catch
            // below, just like a failed open, so the caller learns of a bad port by the same
            // lost-connection report.
            if (port < 1 || port > 65535)
                throw boost::system::system_error(asio::error::invalid_argument,
                                                  "port " + std::to_string(port));
            resolver.async_resolve(
                host, std::to_string(port),
                [this, link](const boost::system::error_code& error, tcp::resolver::results_type results) {
                    onResolved(link, error, std::move(results));
                });
        } catch (const boost::system::system_error& e) {
            connectError(link, e.code().message());
        }
    }

    void onResolved(const std::shared_ptr<Conn>& link, const boost::system::error_code& error,
                    const tcp::resolver::results_type& results) {
        if (link->closed)
            return;
        try {
            if (error)
                throw boost::system::system_error(error);
            if (results.empty())
                throw boost::system::system_error(asio::error::host_not_found);
            // Only the first address of the lookup is tried; the others are not used as a
            // fallback.
            const tcp::endpoint endpoint = results.begin()->endpoint();
            const std::string address = endpoint.address().to_string();
            setIp(address);
            log.debugLog("ipAddress.ToString() = " + address);
            if (endpoint.address().is_v4()) {
                log.debugLog("ipAddress = IPv4");
                // An IPv4 endpoint cannot be connected from an IPv6 socket, so the descriptor is
                // replaced. This is done under the mutex because the other threads may look at the
                // socket meanwhile. The throwing overloads of close and open lead to connectError.
                std::lock_guard lock(link->mutex);
                link->socket.close();
                link->socket.open(tcp::v4());
            } else {
                log.debugLog("ipAddress = IPv6");
            }
            link->endpoint = endpointText(endpoint);
            link->socket.async_connect(
                endpoint, [this, link](const boost::system::error_code& ec) { onConnected(link, ec); });
        } catch (const boost::system::system_error& e) {
            connectError(link, e.code().message());
        }
    }

    // A status about `link`, reported with that connection's number.
    void reportAbout(const std::shared_ptr<Conn>& link, Status status) {
        const ReportingFor about(link ? link->id : 0);
        owner.sendSocketConnectionStatus(status);
    }
    // Goes through connectionLost(), which also stops the heartbeat and drops the signal level,
    // where reportAbout sends only a status. With no link the number is 0, and
    // reportedConnection() then falls back to the current connection.
    void lost(const std::shared_ptr<Conn>& link) {
        const ReportingFor about(link ? link->id : 0);
        owner.connectionLost();
    }

    // Common end of failures before the connect itself is started. A link already closed stays
    // silent, because whoever closed it has done the reporting.
    void connectError(const std::shared_ptr<Conn>& link, const std::string& message) {
        if (link->closed)
            return;
        log.errorLog(line(" : Connection Error in connectSocket() : " + message));
        owner.SendSocketExceptionForTracking(message, true, false, ip());
        lost(link);
    }

    void onConnected(const std::shared_ptr<Conn>& link, const boost::system::error_code& ec) {
        try {
            {
                std::lock_guard lock(link->mutex);
                // Closed or replaced while connecting: whoever did that has reported it.
                if (link->closed)
                    return;
                if (!ec)
                    link->connected = true;
            }
            if (ec) {
                owner.SendSocketErrorForTracking(ec.value(), false, ip());
                log.warningLog(line(" : Connection Failed : " + link->endpoint + " : " +
                                    socketErrorName(ec.value()) + " : connection " +
                                    std::to_string(link->id)));
                lost(link);
                return;
            }
            log.debugLog(line(" : Connection Established : " + link->endpoint));
            // The thread starts before CONNECTED is reported. If it cannot be created, the
            // exception skips that report and the catch reports a lost connection instead. It also
            // means that a first frame can reach the message callback before the CONNECTED status
            // does.
            startReceiver(link);
            owner.sendSocketConnectionStatus(Status::CONNECTED);
        } catch (const std::exception& e) {
            log.errorLog(line(std::string(" : SocketConnectException : ") + e.what()));
            owner.SendSocketExceptionForTracking(e.what(), false, false, ip());
            lost(link);
        }
    }

    // --- receiving ---
    struct Reader {
        std::thread thread;
        // Shared with the thread because the Reader itself moves when the vector grows or erases,
        // while the flag needs a fixed address.
        std::shared_ptr<std::atomic<bool>> done;
    };

    void startReceiver(const std::shared_ptr<Conn>& link) {
        // Threads of earlier connections are collected here, when a new one starts. Only those
        // with done set are joined, so the I/O thread never waits for one still reading; that one
        // is left for a later call or for stop().
        std::lock_guard lock(readersMutex);
        for (auto it = readers.begin(); it != readers.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = readers.erase(it);
            } else {
                ++it;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        readers.push_back({std::thread([this, link, done] {
                               receiveLoop(link);
                               done->store(true);
                           }),
                           done});
    }

    void receiveLoop(const std::shared_ptr<Conn>& link) {
        // The source and the reader are local to this thread and this link, so bytes of a
        // half-read frame can never run into the next connection. Leaving the loop normally means
        // that the stream ended.
        LinkSource source(*link);
        FrameReader reader(source, options.frameLimit);
        std::string reason;
        bool closeAfter = true;
        try {
            while (auto frame = reader.readFrame()) {
                // Stamped here so that the receiver can tell frames of an older connection from
                // those of the current one after a reconnect.
                frame->connection = link->id;
                messageReceived(std::move(*frame));
            }
            reason = "the server closed the connection";
        } catch (const boost::system::system_error& e) {
            reason = e.what();
        } catch (const std::bad_alloc&) {
            reason = "out of memory";
        } catch (const std::exception& e) {
            // A frame that cannot be decoded: the heartbeat notices the silence.
            reason = e.what();
            // The link stays open and no status is sent, but nothing reads from it any more.
            closeAfter = false;
        }
        // A socket we shut down ourselves, or one a newer connection replaced, ends quietly.
        if (link->closed)
            return;
        log.warningLog(line(" : startReceiver() : " + reason));
        if (closeAfter)
            closeLink(link, Status::CLOSED_BY_SERVER);
    }

    // Copies the callback under the lock and calls it outside, when it is set.
    template <class Callback, class... Args>
    void notify(Callback Impl::*slot, Args&&... args) {
        // callbackMutex is not recursive, so a callback that replaced the callbacks would deadlock
        // if it were called under the lock. The price is that a callback copied just before its
        // replacement can still run once afterwards.
        Callback callback;
        {
            std::lock_guard lock(callbackMutex);
            callback = this->*slot;
        }
        if (callback)
            callback(std::forward<Args>(args)...);
    }

    void messageReceived(Frame frame) { notify(&Impl::messageReceiver, std::move(frame)); }

    // closeSocket for one link only: a newer connection is left alone. A link the server ended
    // stops the heartbeat with it: there is nothing left to check.
    void closeLink(const std::shared_ptr<Conn>& expected, Status report = Status::CLOSED_MANUALLY) {
        // A null expected means whichever link is current. The status is reported even when there
        // was nothing to close: with no open link the warning says "no open connection" and the
        // report still follows, so a caller waiting for it is not left hanging.
        std::shared_ptr<Conn> link = currentLink();
        if (expected && link != expected)
            return;
        if (report == Status::CLOSED_BY_SERVER) {
            owner.checker().stopInternetChecker();
            owner.setSignalStrength(SignalStrengthLogic::SignalStrengthStates::DISCONNECTED);
        }
        std::string failure;
        if (!link || link->closed) {
            failure = "no open connection";
        } else {
            boost::system::error_code ec;
            quietShutdown(link, &ec);
            if (ec)
                failure = ec.message();
        }
        if (!failure.empty())
            log.warningLog(line(" : closeSocket() : " + failure));
        reportAbout(link, report);
    }

    // A connect or name lookup still under way on `id` is given up as failed.
    bool abandonConnect(std::uint64_t id, const std::string& why) {
        // Returns true only when it gave the connect up and reported the loss. False means that
        // the number is not the current connection's, or that the connection is already
        // established or closed, and nothing was changed.
        std::shared_ptr<Conn> link = currentLink();
        if (!link || link->id != id)
            return false;
        {
            std::lock_guard lock(link->mutex);
            if (link->connected || link->closed)
                return false;
        }
        quietShutdown(link);
        log.errorLog(line(" : Connection Error in connectSocket() : " + why));
        owner.SendSocketExceptionForTracking(why, true, false, ip());
        lost(link);
        return true;
    }

    // --- sending ---
    void sendNextMessage() {
        std::vector<std::uint8_t> bytes;
        {
            // processingMessageSend admits one frame at a time to the I/O thread, which keeps the
            // order and keeps frames from mixing. With A, B and C queued in quick succession, A is
            // posted while B and C wait; write(A) then clears the flag and calls this again, which
            // posts B.
            std::lock_guard lock(sendMutex);
            if (processingMessageSend || sendingMessageList.empty())
                return;
            processingMessageSend = true;
            bytes = std::move(sendingMessageList.front());
            sendingMessageList.pop_front();
        }
        asio::post(io, [this, bytes = std::move(bytes)] { write(bytes); });
    }

    // I/O thread: one frame, then the next.
    void write(const std::vector<std::uint8_t>& bytes) {
        std::shared_ptr<Conn> link = currentLink();
        bool shut = false;
        if (link) {
            std::lock_guard lock(link->mutex);
            shut = link->closed;
        }
        if (!link || shut) {
            // Nothing can carry the frame until a new connection: that is a lost connection. A
            // connect still under way reports its own end instead.
            const std::string message =
                link ? "the socket is not connected" : "no connection has been opened";
            log.errorLog(line(" : sendMessage() : " + message));
            owner.SendSocketExceptionForTracking(message, true, true, ip());
            // The frame has already left the queue and is not put back, so it is gone, as after a
            // failed write below.
            lost(link);
        } else {
            boost::system::error_code ec;
            bool connected;
            {
                std::lock_guard lock(link->mutex);
                connected = link->connected && !link->closed;
            }
            // The mutex is released before the blocking write. quietShutdown needs it, and its
            // shutdown is what ends a write stuck on a peer that does not read.
            if (connected)
                asio::write(link->socket, asio::buffer(bytes), ec);
            else
                ec = asio::error::not_connected;
            if (ec) {
                owner.SendSocketErrorForTracking(ec.value(), true, ip());
                log.warningLog(line(" : Sending message failed : " + socketErrorName(ec.value())));
            }
        }
        {
            // Cleared on every path above, sent or not; otherwise the queue would stand still for
            // good. The next frame is posted, not written from here, so a long queue does not
            // deepen the stack.
            std::lock_guard lock(sendMutex);
            processingMessageSend = false;
        }
        sendNextMessage();
    }

    SocketConnection& owner;
    TransportLog& log;
    const Options options;

    // Declared before the work guard, the resolver and the current link, which all refer to it, so
    // it is destroyed after them.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::resolver resolver;  // I/O thread only
    std::thread ioThread;

    mutable std::mutex linkMutex;
    std::shared_ptr<Conn> current;
    std::string ipaddress;
    std::uint64_t nextLinkId = 0;

    std::mutex callbackMutex;
    MessageReceiver messageReceiver;
    SocketConnectionReceiver socketConnReceiver;
    SignalStrength signalStrengthReceiver;
    SocketConnectionStatusForTracking socketConnStatusForTracking;
    SocketExceptionForTracking socketExceptionForTracking;
    SocketOptionsForTracking socketOptionsForTracking;

    mutable std::mutex sendMutex;
    std::deque<std::vector<std::uint8_t>> sendingMessageList;
    bool processingMessageSend = false;

    std::mutex readersMutex;
    std::vector<Reader> readers;
};

// The checker keeps using the timer it is given here, so the timer has to be constructed before it
// and released after it has stopped.
SocketConnection::SocketConnection(TransportLog& log, std::unique_ptr<PeriodicTimer> heartbeatTimer,
                                   Options options)
    : timer_(std::move(heartbeatTimer)),
      checker_(*this, *timer_),
      impl_(std::make_unique<Impl>(*this, log, options)) {}

SocketConnection::~SocketConnection() {
    // The heartbeat stops ticking, the sockets and their threads stop, then the timer's thread
    // ends after any tick under way. Only then does anything they use go away.
    stopThreads();
    timer_.reset();
}

void SocketConnection::stopThreads() {
    checker_.stopInternetChecker();
    impl_->stop();
}

void SocketConnection::connectSocket(SocketConnectionReceiver connReceiver, SignalStrength strength,
                                     SocketConnectionStatusForTracking connectionStatusForTracking,
                                     SocketExceptionForTracking socketExceptionForTracking,
                                     SocketOptionsForTracking socketOptions) {
    // Set before connecting, because the I/O thread may report a failure as soon as the connect is
    // posted.
    setCallbacks(std::move(connReceiver), std::move(strength), std::move(connectionStatusForTracking),
                 std::move(socketExceptionForTracking), std::move(socketOptions));
    connect();
}

void SocketConnection::connect() {
    std::shared_ptr<Conn> link, previous;
    {
        std::lock_guard lock(impl_->linkMutex);
        // Numbering and replacing happen under one lock, so of two concurrent calls the one with
        // the higher number ends up current. Clearing the address keeps a failed lookup from being
        // tracked with the previous server's address.
        link = std::make_shared<Conn>(impl_->io, ++impl_->nextLinkId);
        previous = std::exchange(impl_->current, link);
        impl_->ipaddress.clear();
    }
    // A connection left open would keep its descriptor and its receiving thread for good.
    if (previous && !previous->closed)
        impl_->quietShutdown(previous);
    // Host and port are copied now, so later changes to data_ affect only the next connect and are
    // never read from the I/O thread.
    asio::post(impl_->io, [impl = impl_.get(), link, host = data_.Host, port = data_.Port] {
        impl->beginConnect(link, host, port);
    });
}

void SocketConnection::setCallbacks(SocketConnectionReceiver connReceiver, SignalStrength strength,
                                    SocketConnectionStatusForTracking connectionStatusForTracking,
                                    SocketExceptionForTracking socketExceptionForTracking,
                                    SocketOptionsForTracking socketOptions) {
    std::lock_guard lock(impl_->callbackMutex);
    impl_->socketConnReceiver = std::move(connReceiver);
    impl_->signalStrengthReceiver = std::move(strength);
    impl_->socketConnStatusForTracking = std::move(connectionStatusForTracking);
    impl_->socketExceptionForTracking = std::move(socketExceptionForTracking);
    impl_->socketOptionsForTracking = std::move(socketOptions);
}

void SocketConnection::setMessageReceiverDelegate(MessageReceiver receiver) {
    std::lock_guard lock(impl_->callbackMutex);
    impl_->messageReceiver = std::move(receiver);
}

void SocketConnection::sendMessage(const Frame& frame) {
    // Heartbeat requests go out without a log line. For the rest the line is written before
    // encoding and queuing, so it does not prove that the frame was sent.
    if (frame.classID != HEARTBEAT_REQUEST_ID)
        impl_->log.debugLog(
            line(" : Sending " + frame.messageName + " : " + PayloadMask::mask(frame.message())));
    std::vector<std::uint8_t> bytes;
    try {
        // Encoded on the caller's thread. A frame that cannot be encoded is logged and dropped
        // here, without a status or tracking report, and never reaches the queue.
        bytes = SocketUtil::encodeMessage(frame);
    } catch (const std::exception& e) {
        impl_->log.errorLog(line(std::string(" : sendMessage() : ") + e.what()));
        return;
    }
    {
        std::lock_guard lock(impl_->sendMutex);
        impl_->sendingMessageList.push_back(std::move(bytes));
    }
    impl_->sendNextMessage();
}

void SocketConnection::closeSocket() {
    impl_->closeLink(nullptr);
}

void SocketConnection::connectionLost() {
    // The heartbeat stops and the signal level falls before the status goes out, so a status
    // handler that starts a new connection is not followed by a late DISCONNECTED level from the
    // old one.
    checker_.stopInternetChecker();
    setSignalStrength(SignalStrengthLogic::SignalStrengthStates::DISCONNECTED);
    sendSocketConnectionStatus(Status::CONNECTION_LOST);
}

void SocketConnection::setSignalStrength(SignalStrengthLogic::SignalStrengthStates state) {
    impl_->notify(&Impl::signalStrengthReceiver, state);
}

void SocketConnection::sendSocketConnectionStatus(SocketData::SocketStatus status) {
    impl_->notify(&Impl::socketConnReceiver, status);
}

void SocketConnection::SendSocketOptionsForTracking(bool IsTry) {
    impl_->notify(&Impl::socketOptionsForTracking, IsTry);
}

void SocketConnection::SendSocketErrorForTracking(int socketError, bool IsMessage,
                                                  const std::string& ipaddress) {
    impl_->notify(&Impl::socketConnStatusForTracking, socketError, IsMessage, ipaddress);
}

// IsMessage is true when a send failed and false for a failed connect. IsSocketException is false
// when onConnected caught an exception after the connect had completed.
void SocketConnection::SendSocketExceptionForTracking(const std::string& Msg, bool IsSocketException,
                                                      bool IsMessage, const std::string& ipAddress) {
    impl_->notify(&Impl::socketExceptionForTracking, Msg, IsSocketException, IsMessage, ipAddress);
}

// Reports CLOSED_MANUALLY like any other close. The I/O thread keeps running; only stopThreads()
// ends it.
void SocketConnection::shutdown() {
    closeSocket();
    checker_.stopInternetChecker();
}

std::uint64_t SocketConnection::currentConnection() const {
    std::shared_ptr<Conn> link = impl_->currentLink();
    return link ? link->id : 0;
}

std::uint64_t SocketConnection::reportedConnection() const {
    // Inside a ReportingFor scope this is the connection the status is about; elsewhere it is the
    // current one, or 0 when there is none.
    return reportingConnection != 0 ? reportingConnection : currentConnection();
}

// Looks only at the number and the closed flag, so a connect still under way counts as open too.
bool SocketConnection::isOpen(std::uint64_t connection) const {
    std::shared_ptr<Conn> link = impl_->currentLink();
    return link && link->id == connection && !link->closed;
}

// Answers true for a connection that is not current, not yet established or already closed, since
// no more data can be expected from it.
bool SocketConnection::peerClosed(std::uint64_t connection) const {
    std::shared_ptr<Conn> link = impl_->currentLink();
    if (!link || link->id != connection)
        return true;
    std::lock_guard lock(link->mutex);
    if (!link->connected || link->closed)
        return true;
    // Unread data stays where it is: this only asks whether the end of the stream or a reset
    // is already waiting behind it.
    pollfd p{link->socket.native_handle(), POLLRDHUP, 0};
    // The timeout of 0 makes poll return at once. POLLHUP and POLLERR are reported without being
    // asked for, so only POLLRDHUP is in the request.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool SocketConnection::abandonConnect(std::uint64_t connection, const std::string& why) {
    return impl_->abandonConnect(connection, why);
}

std::string SocketConnection::ipaddress() const {
    return impl_->ip();
}

std::size_t SocketConnection::pendingSends() const {
    std::lock_guard lock(impl_->sendMutex);
    // The frame being written has left the list, so it is added back: one in flight and two
    // waiting give 3.
    return impl_->sendingMessageList.size() + (impl_->processingMessageSend ? 1 : 0);
}

// Takes errno values, as asio's system errors carry them on this platform. Unlisted ones keep
// their number, so 9999 gives "SocketError9999".
std::string socketErrorName(int socketError) {
    switch (socketError) {
        case 0:
            return "Success";
        case ECONNREFUSED:
            return "ConnectionRefused";
        case ETIMEDOUT:
            return "TimedOut";
        case ECONNRESET:
            return "ConnectionReset";
        case ECONNABORTED:
            return "ConnectionAborted";
        case ENETUNREACH:
            return "NetworkUnreachable";
        case EHOSTUNREACH:
            return "HostUnreachable";
        case ENETDOWN:
            return "NetworkDown";
        case ENOTCONN:
            return "NotConnected";
        case EPIPE:
            return "Shutdown";
        case EADDRNOTAVAIL:
            return "AddressNotAvailable";
        case EAFNOSUPPORT:
            return "AddressFamilyNotSupported";
        case EINVAL:
            return "InvalidArgument";
        case ECANCELED:
            return "OperationAborted";
        case EINPROGRESS:
            return "InProgress";
        // On Linux EAGAIN has the same value, so a separate case for it would not compile.
        case EWOULDBLOCK:
            return "WouldBlock";
        case EMSGSIZE:
            return "MessageSize";
        case ENOBUFS:
            return "NoBufferSpaceAvailable";
        case EACCES:
            return "AccessDenied";
        default:
            return "SocketError" + std::to_string(socketError);
    }
}

}  // namespace CommonLibrary
