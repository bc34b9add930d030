#include <gtest/gtest.h>

#include "messages/AbstractMessage.h"
#include "shell/state/GameData.h"

namespace shell {
namespace {

const CommonLibrary::MessageClass& noClass() {
    static const CommonLibrary::MessageClass c{"Test", "Test", 0, {}, nullptr};
    return c;
}

namespace rummy {
struct TableInfo : CommonLibrary::AbstractMessage {
    TableInfo() : AbstractMessage(0x600001, 0, 0) {}
    const CommonLibrary::MessageClass& messageClass() const override { return noClass(); }
};
}  // namespace rummy
namespace poker {
struct TableInfo : CommonLibrary::AbstractMessage {
    TableInfo() : AbstractMessage(0x800001, 0, 0) {}
    const CommonLibrary::MessageClass& messageClass() const override { return noClass(); }
};
}  // namespace poker

TEST(GameData, StoresMessagesByTheirOwnClass) {
    GameData data;
    rummy::TableInfo first;
    first.receiverID = 1;
    data.setSocketMessage(first);
    poker::TableInfo pokerTable;
    pokerTable.receiverID = 9;
    data.setSocketMessage(pokerTable);
    // As the decoder hands it over: the base pointer, stored under the runtime class.
    auto second = std::make_unique<rummy::TableInfo>();
    second->receiverID = 2;
    data.setSocketMessage(std::shared_ptr<CommonLibrary::AbstractMessage>(std::move(second)));

    EXPECT_EQ(data.getSocketMessage<rummy::TableInfo>()->receiverID, 2);
    EXPECT_EQ(data.getSocketMessage<poker::TableInfo>()->receiverID, 9);
    data.setSocketMessageAs<poker::TableInfo>(nullptr);
    EXPECT_EQ(data.getSocketMessage<poker::TableInfo>(), nullptr);
    data.clearAllSocketMessages();
    EXPECT_EQ(data.getSocketMessage<rummy::TableInfo>(), nullptr);
}

}  // namespace
}  // namespace shell
