#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>

namespace shell {

// The latest message of each runtime class. Each concrete class has its own entry: classes of one
// name in different namespaces are different keys, and a message of a derived class is found only
// under its own class. One lock is held for each single store, lookup or removal, because the
// receiving thread stores some messages directly.
template <class Base>
class MessageStore {
  public:
    // Under the message's runtime class, replacing what was there; a null message is ignored.
    void set(std::shared_ptr<Base> message) {
        if (!message)
            return;
        const std::type_index key(typeid(*message));
        std::lock_guard lock(mutex_);
        entries_[key] = std::move(message);
    }

    // Under class T; storing none empties that entry.
    template <class T>
    void setAs(std::shared_ptr<T> message) {
        std::lock_guard lock(mutex_);
        entries_[std::type_index(typeid(T))] = std::move(message);
    }

    // The message stored under class T, or none.
    template <class T>
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end())
            return nullptr;
        return std::dynamic_pointer_cast<T>(it->second);
    }

    template <class T>
    void remove() {
        std::lock_guard lock(mutex_);
        entries_.erase(std::type_index(typeid(T)));
    }

    void clear() {
        std::map<std::type_index, std::shared_ptr<Base>> released;
        {
            std::lock_guard lock(mutex_);
            released.swap(entries_);
        }
    }

  private:
    mutable std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<Base>> entries_;
};

}  // namespace shell
