#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "messages/Frame.h"

namespace testsupport {

// A game server on 127.0.0.1 (a free port) for tests, speaking our frame codec. Tests script it
// frame by frame: wait for a frame of a class, answer with frames, drop the connection, stall,
// or send a fault (garbage, an oversized length, a bad zlib body, half a frame).
//
// Frames the client sends are collected from every connection in arrival order. Heartbeat
// requests are answered with a heartbeat response (unless stalled) and counted, not collected.
// What the server sends goes to the newest connection.
class FakeGameServer {
  public:
    static constexpr std::int32_t HEARTBEAT_REQUEST = 0x100007;
    static constexpr std::int32_t HEARTBEAT_RESPONSE = 0x100008;
    using Millis = std::chrono::milliseconds;

    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    std::uint16_t port() const { return port_; }

    // Connections accepted so far, and whether the newest one is still open on our side.
    int connectionCount() const;
    bool waitForConnections(int count, Millis timeout = Millis(5000));
    // True once the newest connection has been closed by the client (or by us).
    bool waitForClientClose(Millis timeout = Millis(5000));

    // The next frame the client sent, or nothing after the timeout.
    std::optional<CommonLibrary::Frame> nextFrame(Millis timeout = Millis(5000));
    // The next frame of that class; frames of other classes before it are discarded.
    std::optional<CommonLibrary::Frame> expectFrame(std::int32_t classID, Millis timeout = Millis(5000));
    std::uint64_t heartbeatsSeen() const;
    bool waitForHeartbeats(std::uint64_t count, Millis timeout = Millis(5000));

    // --- to the client, on the newest connection; false when it is gone ---
    bool send(const CommonLibrary::Frame& frame);
    // A frame whose body is the given JSON text.
    bool sendMessage(std::int32_t classID, std::int64_t receiverID, const std::string& json);
    bool sendRaw(const std::vector<std::uint8_t>& bytes);

    // Closes our side once everything sent has left (the client sees the end of the stream).
    void dropConnection();
    // Resets the newest connection (the client sees a reset, not the end of the stream).
    void resetConnection();
    // The first half of the frame, then the end of the stream (or a reset).
    void closeMidFrame(const CommonLibrary::Frame& frame, bool reset = false);
    // A header whose 2-byte length is negative.
    bool sendGarbage();
    // A header declaring a 2 GiB body, followed by a few bytes.
    bool sendOversizedLength();
    // A frame flagged compressed whose body is not a zlib stream.
    bool sendBadZlib();
    // A compressed frame of some 15 KB that inflates to 15 MiB of JSON, its length declared.
    bool sendCompressionBomb();
    // Stops answering heartbeats (the connection stays open and silent) / answers them again.
    void stall();
    void resume();

  private:
    struct Connection;
    void acceptLoop();
    void readLoop(std::shared_ptr<Connection> connection);
    std::shared_ptr<Connection> newest() const;

    int listen_ = -1;
    std::uint16_t port_ = 0;
    std::thread acceptThread_;
    bool stop_ = false;  // guarded by mutex_

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Connection>> connections_;
    std::deque<CommonLibrary::Frame> received_;
    std::uint64_t heartbeats_ = 0;
    bool stalled_ = false;
};

}  // namespace testsupport
