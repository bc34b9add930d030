#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "messages/Frame.h"

namespace table {

// Helpers for the rules by which a game trims its pause queue while the app is away from its
// table: they run on the receiving thread under the queue's lock, so they only move frames
// about and never decode or call out. A key is any text the game derives from a frame (its
// class, a notification type, a player); an empty key means the frame is kept as it is.
struct PauseQueueTrim {
    using Frame = CommonLibrary::Frame;
    using Queue = std::deque<Frame>;
    using KeyOf = std::function<std::string(const Frame&)>;
    using Keep = std::function<bool(const Frame&)>;

    // Appends the frame; a queued frame with the same key is dropped, so the newest of each key
    // is kept and moves to the end.
    static void replaceByKey(Queue& queue, Frame frame, const KeyOf& keyOf);
    // Drops every queued frame the rule does not keep; returns how many went.
    static std::size_t keepOnly(Queue& queue, const Keep& keep);
    // Drops the queued frames of these classes.
    static std::size_t dropClasses(Queue& queue, std::initializer_list<int32_t> classIDs);
    // The class id as a key, the common case.
    static std::string classKey(const Frame& frame) { return std::to_string(frame.classID); }
};

}  // namespace table
