/*
 * Checks the registry that turns a component type into a template path and hands out one live
 * instance per type. Requests go through getLoadedPrefab(), which finds or creates the instance,
 * moves it under the given parent and sets its active state. The tests compare the table with the
 * loader's lists, then follow an instance through new parents, scene changes and failed requests.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Templates.h"
#include "shell/assets/AssetLoadingContent.h"
#include "shell/popups/InformationPopup.h"
#include "tests/shell/popups/PopupFixture.h"

namespace shell {
namespace {

// A component type the registry has no row for.
struct UnlistedWidget : engine::Component {
    static constexpr const char* CLASSNAME = "UnlistedWidget";
};
// A row whose template lacks the component.
struct LobbyHeader : engine::Component {
    static constexpr const char* CLASSNAME = "LobbyHeader";
};

using RegistryTest = PopupFixture;

TEST_F(RegistryTest, EveryRowNamesATemplateOfTheCategoryLists) {
    const auto& rows = PrefabInstantiator::Instance().rows();
    // A fixed count, so adding or removing a row means changing this number too.
    ASSERT_EQ(rows.size(), 124u);
    const GameLoaderConstants lists;
    std::set<std::string> listed;
    for (const auto* list :
         {&lists.CommonPrefabList, &lists.RummyPrefabList, &lists.TeenpattiPrefabList, &lists.PokerPrefabList,
          &lists.HelpRummyPrefabList, &lists.HelpTeenpattiPrefabList, &lists.HelpPokerPrefabList})
        for (const auto& path : *list)
            listed.insert(std::string(engine::Templates::fileName(path)));
    std::set<std::string> types;
    for (const auto& [type, path] : rows) {
        EXPECT_TRUE(listed.count(std::string(engine::Templates::fileName(path)))) << type << " " << path;
        types.insert(type);
    }
    // A set drops duplicates, so equal sizes prove that no type has two rows.
    EXPECT_EQ(types.size(), rows.size());
    EXPECT_EQ(PrefabInstantiator::Instance().pathFor("InformationPopup"),
              "Prefabs/Common/Popups/InformationPopup");
    EXPECT_EQ(PrefabInstantiator::Instance().pathFor("SwitchGameBonusPopup"),
              "Prefabs/Common/SwitchGameBonusPopup");
    EXPECT_EQ(PrefabInstantiator::Instance().pathFor("InfoHelp"), "InfoPopup");
}

TEST_F(RegistryTest, OneInstancePerTypeReparentedOnEveryRequest) {
    auto* first = PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(layer->layer1(), true);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->node().activeSelf()) << "a popup comes back inactive";
    auto* second = PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(layer->layer3(), true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->node().parent(), layer->layer3());
    // The instance was moved, not copied, so nothing stays behind on the first layer.
    EXPECT_EQ(layer->layer1()->childCount(), 0u);

    // While this flag is set, a request leaves the popup active instead of switching it off. It is
    // shared state, so it is cleared again right after.
    GameData::instance().isStorePrefChanged = true;
    PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(layer->layer2(), true);
    EXPECT_TRUE(first->node().activeSelf()) << "the store asked for it to stay";
    GameData::instance().isStorePrefChanged = false;

    // Without a parent it keeps its place and state; other components follow isActive.
    EXPECT_EQ(PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(nullptr, false), first);
    EXPECT_EQ(first->node().parent(), layer->layer2());
    EXPECT_TRUE(first->node().activeSelf());
    engine::Node& holder = engine.createRoot("Holder");
    auto* content = PrefabInstantiator::Instance().getLoadedPrefab<AssetLoadingContent>(&holder, false);
    ASSERT_NE(content, nullptr);
    // This component is not a popup, so the false that was passed decides its state.
    EXPECT_FALSE(content->node().activeSelf());
}

TEST_F(RegistryTest, AnInstanceDestroyedWithItsSceneIsMadeAgain) {
    // Each scene makes its own root, which gives the test a parent that goes away with the scene.
    engine.registerScene(5, [](engine::Engine& e) { e.createRoot("TableRoot"); });
    engine.registerScene(6, [](engine::Engine& e) { e.createRoot("LobbyRoot"); });
    engine.loadScene(5);
    auto* first =
        PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(engine.find("TableRoot"), true);
    ASSERT_NE(first, nullptr);
    // The reference turns false once the popup is destroyed. The plain pointer cannot show that
    // and must not be used after the scene change.
    engine::Ref<InformationPopup> firstRef(first);
    auto load = engine.loadSceneAsync(6);
    ASSERT_TRUE(runUntil([&] { return load->isDone(); }));
    step();
    EXPECT_FALSE(firstRef);
    auto* again =
        PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(engine.find("LobbyRoot"), true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->node().parent(), engine.find("LobbyRoot"));

    // Under a popup layer it stays across scenes.
    auto* kept = PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(layer->layer3(), true);
    // The same kind of scene change as before; only the parent differs, so the layer is what keeps
    // the instance alive.
    load = engine.loadSceneAsync(5);
    ASSERT_TRUE(runUntil([&] { return load->isDone(); }));
    step();
    // Passing no parent leaves the popup where it is, and the equal pointer shows that no new one
    // was made.
    EXPECT_EQ(PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(nullptr, true), kept);
}

TEST_F(RegistryTest, UnknownTypesAndMissingComponentsGiveNothingAndSaySo) {
    (void)CommonUtility::errorLog();
    EXPECT_EQ(PrefabInstantiator::Instance().getLoadedPrefab<UnlistedWidget>(layer->layer1(), true), nullptr);
    EXPECT_NE(CommonUtility::errorLog().find(
                  "Prefab UnlistedWidget has not declared in PrefabInstantiator.PREDEFINED_PREFABS"),
              std::string::npos);
    // Taken before the request, because the template is cloned before its missing component is
    // noticed.
    const std::size_t roots = engine.roots().size();
    EXPECT_EQ(PrefabInstantiator::Instance().getLoadedPrefab<LobbyHeader>(layer->layer1(), true), nullptr);
    // Gives the engine a frame to remove the rejected clone before the roots are counted again.
    step();
    EXPECT_EQ(engine.roots().size(), roots) << "the clone without the component is not left behind";
    EXPECT_FALSE(CommonUtility::errorLog().empty());
}

}  // namespace
}  // namespace shell
