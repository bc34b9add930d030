#include <gtest/gtest.h>

#include <tuple>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "shell/util/UtilLayer.h"

using shell::UtilLayer;

// The game id indexes the lists; an id the lists do not reach, or a negative one, has no picture.
TEST(UtilLayerTest, ChipPicturesByGameIdAndNoneOutsideTheLists) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine::Node& boot = engine.createRoot("Boot");
    UtilLayer& layer = boot.addComponent<UtilLayer>();
    EXPECT_EQ(UtilLayer::Instance(), &layer);
    EXPECT_EQ(layer.getChip(0), nullptr);
    layer.setChipIcons({{"chips0", {}, {}}, {"chips1", {}, {}}}, {{"pay0", {}, {}}});
    for (auto [id, chip, pay] :
         {std::tuple{0, "chips0", "pay0"}, {1, "chips1", ""}, {2, "", ""}, {-1, "", ""}}) {
        const engine::Sprite* c = layer.getChip(id);
        const engine::Sprite* p = layer.getPaymentChip(id);
        EXPECT_EQ(c ? c->name : "", chip) << id;
        EXPECT_EQ(p ? p->name : "", pay) << id;
    }
    boot.destroy();
    engine.step(0);
    EXPECT_EQ(UtilLayer::Instance(), nullptr);
}
