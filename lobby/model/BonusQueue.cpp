/*
 * Picks the bonus window's next step from the pending types alone, leaving the list itself
 * unchanged.
 */
#include "lobby/model/BonusQueue.h"

namespace lobby {

BonusQueue::Step BonusQueue::next(bool windowShowing,
                                  const std::optional<std::vector<std::optional<int64_t>>>& types) {
    Step step;
    if (windowShowing) {
        step.kind = Kind::WindowOpen;
        return step;
    }
    if (!types) {
        step.kind = Kind::NoList;
        return step;
    }
    for (std::size_t i = 0; i < types->size(); ++i) {
        const auto& type = (*types)[i];
        if (!type || !showable(*type))
            step.dropped.push_back(i);
    }
    // The outer loop walks the priorities and the inner one the records, so types 4, 9, 1 drop
    // index 1 and show index 2. An empty record equals no wanted type.
    for (int64_t wanted = kSpecial; wanted <= kDaily && !step.show; ++wanted) {
        for (std::size_t i = 0; i < types->size(); ++i) {
            if ((*types)[i] == wanted) {
                step.show = i;
                break;
            }
        }
    }
    step.kind = step.show ? Kind::Show : Kind::Refresh;
    return step;
}

}  // namespace lobby
