/*
 * Thins a queue of frames in place; those that stay keep their order.
 */
#include "table/flow/PauseQueueTrim.h"

#include <algorithm>

namespace table {

void PauseQueueTrim::replaceByKey(Queue& queue, Frame frame, const KeyOf& keyOf) {
    const std::string key = keyOf ? keyOf(frame) : std::string();
    // An empty key, which a null keyOf also gives, replaces nothing.
    if (!key.empty())
        std::erase_if(queue, [&](const Frame& queued) { return keyOf(queued) == key; });
    // Queued keys A, B, A and a new A end as B, A.
    queue.push_back(std::move(frame));
}

std::size_t PauseQueueTrim::keepOnly(Queue& queue, const Keep& keep) {
    // The result counts the frames removed, not those kept.
    return std::erase_if(queue, [&](const Frame& queued) { return !keep(queued); });
}

std::size_t PauseQueueTrim::dropClasses(Queue& queue, std::initializer_list<int32_t> classIDs) {
    return std::erase_if(queue, [&](const Frame& queued) {
        return std::find(classIDs.begin(), classIDs.end(), queued.classID) != classIDs.end();
    });
}

}  // namespace table
