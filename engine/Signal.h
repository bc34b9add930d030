#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks (a button's click, a field's submit). Emitting works on a snapshot, so a
// handler may connect or disconnect others, or itself, while it runs.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id connect(Handler h) {
        handlers_.push_back({++lastId_, std::make_shared<Handler>(std::move(h))});
        return lastId_;
    }
    void disconnect(Id id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->id == id) {
                handlers_.erase(it);
                return;
            }
    }
    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    void emit(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& s : snapshot)
            if (*s.fn)
                (*s.fn)(args...);
    }

  private:
    struct Slot {
        Id id;
        std::shared_ptr<Handler> fn;
    };
    std::vector<Slot> handlers_;
    Id lastId_ = 0;
};

}  // namespace engine
