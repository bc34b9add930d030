#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lobby {

// Which pending lobby bonus the bonus window shows next. Types are shown in the order special (1),
// welcome (2), social (3), daily (4); of a type the earliest record goes first. Records of any
// other type (or empty ones) can never be shown: they are dropped as soon as the queue is looked
// at, so a leftover record never keeps the empty-queue profile refresh from happening.
class BonusQueue {
  public:
    static constexpr int64_t kSpecial = 1;
    static constexpr int64_t kWelcome = 2;
    static constexpr int64_t kSocial = 3;
    static constexpr int64_t kDaily = 4;
    // The verification bonus: shown directly by the verification result, never queued.
    static constexpr int64_t kNumber = 5;

    enum class Kind {
        WindowOpen,  // a window is showing; the next follows when it closes
        NoList,      // there is no pending list at all
        Refresh,     // nothing (left) to show: the profile bar refreshes its chips
        Show,        // open the window for the record at `show`
    };
    struct Step {
        Kind kind = Kind::NoList;
        // Index into the list given (before any removal).
        std::optional<std::size_t> show;
        // Indexes of records that cannot be shown, in list order; the caller removes them
        // together with `show`.
        std::vector<std::size_t> dropped;
    };

    // types: the bonus type of each pending record, none for an empty record.
    static Step next(bool windowShowing, const std::optional<std::vector<std::optional<int64_t>>>& types);
    static bool showable(int64_t type) { return type >= kSpecial && type <= kDaily; }
};

}  // namespace lobby
