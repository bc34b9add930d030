#include "shell/state/MessageStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace shell {
namespace {

struct Message {
    virtual ~Message() = default;
    int sequence = 0;
};
namespace rummy {
struct TableInfo : Message {};
}  // namespace rummy
namespace poker {
struct TableInfo : Message {};
}  // namespace poker
struct AccountDetails : Message {};
struct ForceTokenDetails : Message {};
struct DetailedAccount : AccountDetails {};

template <class T>
std::shared_ptr<Message> make(int sequence) {
    auto m = std::make_shared<T>();
    m->sequence = sequence;
    return m;
}

TEST(MessageStore, KeepsTheLatestOfEachRuntimeClass) {
    MessageStore<Message> store;
    store.set(make<AccountDetails>(1));
    store.set(make<AccountDetails>(2));
    store.set(make<poker::TableInfo>(3));
    store.set(make<rummy::TableInfo>(4));
    store.set(nullptr);
    EXPECT_EQ(store.get<AccountDetails>()->sequence, 2);
    EXPECT_EQ(store.get<poker::TableInfo>()->sequence, 3);
    EXPECT_EQ(store.get<rummy::TableInfo>()->sequence, 4);

    // A derived message is found only under its own class.
    store.set(make<DetailedAccount>(5));
    EXPECT_EQ(store.get<AccountDetails>()->sequence, 2);
    EXPECT_EQ(store.get<DetailedAccount>()->sequence, 5);
    EXPECT_EQ(store.get<ForceTokenDetails>(), nullptr);
}

TEST(MessageStore, StoringNoneEmptiesAnEntryAndRemovalAndClearForget) {
    MessageStore<Message> store;
    store.set(make<AccountDetails>(1));
    store.set(make<rummy::TableInfo>(2));
    store.setAs<AccountDetails>(nullptr);
    EXPECT_EQ(store.get<AccountDetails>(), nullptr);
    store.remove<rummy::TableInfo>();
    store.remove<rummy::TableInfo>();
    EXPECT_EQ(store.get<rummy::TableInfo>(), nullptr);

    auto kept = std::make_shared<DetailedAccount>();
    store.setAs<AccountDetails>(kept);
    EXPECT_EQ(store.get<AccountDetails>(), kept);
    store.clear();
    EXPECT_EQ(store.get<AccountDetails>(), nullptr);
}

// The receiving thread stores force-token details while the main thread stores and reads other
// messages: every read sees a whole message, never an older one than a read before it, and the
// store ends with the last of each.
TEST(MessageStore, LatestOfEachTypeSurvivesConcurrentWrites) {
    MessageStore<Message> store;
    constexpr int kWrites = 20000;
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        for (int i = 1; i <= kWrites; ++i)
            store.set(make<ForceTokenDetails>(i));
        done = true;
    });
    int lastSeen = 0;
    int mainWrites = 0;
    // At least one round, even when the receiver is done before the main thread first looks.
    do {
        store.set(make<AccountDetails>(++mainWrites));
        if (auto seen = store.get<ForceTokenDetails>()) {
            EXPECT_GE(seen->sequence, lastSeen);
            lastSeen = seen->sequence;
        }
        EXPECT_EQ(store.get<AccountDetails>()->sequence, mainWrites);
    } while (!done);
    receiver.join();
    EXPECT_EQ(store.get<ForceTokenDetails>()->sequence, kWrites);
    EXPECT_EQ(store.get<AccountDetails>()->sequence, mainWrites);
}

}  // namespace
}  // namespace shell
