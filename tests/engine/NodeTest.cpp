/*
 * Checks the node tree: when component hooks run, when destroyed nodes vanish, and how paths,
 * transforms, anchors and cloning behave. A recording component writes each hook into a log owned
 * by the fixture, and the tests compare that log around activation changes and engine steps.
 * Activation takes effect inside the call, whereas start, update and the final removal wait for a
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Appends its id and the hook's name to a log it does not own, so the order across components can
// be read from one list.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void awake() override { log->push_back(id + ".awake"); }
    void onEnable() override { log->push_back(id + ".enable"); }
    void start() override { log->push_back(id + ".start"); }
    void update(float) override { log->push_back(id + ".update"); }
    void lateUpdate(float) override { log->push_back(id + ".late"); }
    void onDisable() override { log->push_back(id + ".disable"); }
    void onDestroy() override { log->push_back(id + ".destroy"); }
};

struct NodeTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    ManualClock clock;
    Engine engine{clock};
};

}  // namespace

TEST_F(NodeTest, LifecycleRunsInOrderAndActivationIsSynchronous) {
    Node& root = engine.createRoot("Root");
    root.addComponent<Recorder>(&log, "a");
    // Awake and enable have already run when addComponent returns; start waits for the first step
    // and comes just before the first update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
    engine.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
    log.clear();
    root.setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable"}));
    engine.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable"}));
    root.setActive(true);
    EXPECT_EQ(log.back(), "a.enable");
}

TEST_F(NodeTest, InactiveParentDefersAwakeUntilActivation) {
    Node& root = engine.createRoot("Root");
    root.setActive(false);
    Node& child = root.addChild("Child");
    // Adding a component under an inactive parent runs no hook. Activating the parent then runs
    // awake before enable, inside the call.
    child.addComponent<Recorder>(&log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    root.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));
}

TEST_F(NodeTest, DestroyIsDeferredAndRefsEmpty) {
    Node& root = engine.createRoot("Root");
    Node& child = root.addChild("Child");
    auto& rec = child.addComponent<Recorder>(&log, "c");
    Ref<Node> nodeRef(child);
    Ref<Recorder> compRef(rec);
    // Destroying only marks the node: references still hold until the end of the step, but lookups
    // by name skip it from now on.
    child.destroy();
    EXPECT_TRUE(nodeRef);
    EXPECT_EQ(root.find("Child"), nullptr);
    engine.step(0.016f);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_EQ(log.back(), "c.destroy");
}

TEST_F(NodeTest, DestroyDuringUpdateStopsLaterHooks) {
    struct Killer : Component {
        // A Ref empties itself once the node is gone, so the check in update stays valid on the
        // second step. A plain pointer would dangle there.
        Ref<Node> victim;
        void update(float) override {
            if (victim)
                victim->destroy();
        }
    };
    Node& a = engine.createRoot("A");
    Node& b = engine.createRoot("B");
    a.addComponent<Killer>().victim = &b;
    b.addComponent<Recorder>(&log, "b");
    engine.step(0.016f);
    // b was started and updated (it came later in order) but is gone after the frame.
    EXPECT_EQ(log.back(), "b.destroy");
    EXPECT_EQ(engine.find("B"), nullptr);
    log.clear();
    // The killer updates again here with an empty reference, and nothing of the destroyed node may
    // log.
    engine.step(0.016f);
    EXPECT_TRUE(log.empty());
}

TEST_F(NodeTest, PathLookupSiblingOrderAndReparenting) {
    Node& root = engine.createRoot("Root");
    Node& header = root.addChild("Header");
    Node& coins = header.addChild("Coins");
    Node& other = root.addChild("Other");
    // A search from the engine starts with the root's name, one from a node with the names of its
    // children.
    EXPECT_EQ(engine.find("Root/Header/Coins"), &coins);
    EXPECT_EQ(root.find("Header/Missing"), nullptr);
    EXPECT_EQ(coins.path(), "Root/Header/Coins");

    other.setAsFirstSibling();
    EXPECT_EQ(root.child(0), &other);
    EXPECT_EQ(header.siblingIndex(), 1u);

    header.setLocalPosition({100, 0, 0});
    coins.setLocalPosition({10, 5, 0});
    // Coins stands at 100 + 10 = 110 in the world. Other sits at 0, so keeping the world place
    // makes the local x 110. Moving back without keeping it leaves local x at 110, which under
    // Header gives 210.
    coins.setParent(&other, /*keepWorld=*/true);
    EXPECT_FLOAT_EQ(coins.position().x, 110);
    EXPECT_FLOAT_EQ(coins.localPosition().x, 110);
    coins.setParent(&header, /*keepWorld=*/false);
    EXPECT_FLOAT_EQ(coins.position().x, 210);
    // Coins is below Header, so this move would close a loop in the tree and must throw.
    EXPECT_THROW(header.setParent(&coins), std::logic_error);
}

TEST_F(NodeTest, WorldTransformAndPointConversion) {
    Node& root = engine.createRoot("Root");
    Node& child = root.addChild("Child");
    root.setLocalPosition({50, 50, 0});
    root.setLocalScale({2, 2, 1});
    root.setLocalRotation(90);
    child.setLocalPosition({10, 0, 0});
    // Scale comes first, then rotation, then the offset: (10, 0) becomes (20, 0), turns to (0, 20)
    // and lands at (50, 70). The sine and cosine round, hence the tolerances.
    const Vec3 p = child.position();
    EXPECT_NEAR(p.x, 50, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);
    const Vec2 back = root.inverseTransformPoint({p.x, p.y});
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    EXPECT_NEAR(child.rotation(), 90, 1e-3);
}

TEST_F(NodeTest, AnchorsStretchInsideParent) {
    Node& root = engine.createRoot("Root");
    root.setSize({400, 200});
    Node& bar = root.addChild("Bar");
    // Across, the anchors span the parent, so width 0 means the full 400. Upright, they meet at
    // the top edge, so 40 is the true height. With the pivot at its top, the bar hangs from y 100
    // down to 60.
    bar.setAnchors({0, 1}, {1, 1});
    bar.setPivot({0.5f, 1});
    bar.setSize({0, 40});
    EXPECT_EQ(bar.rectSize(), (Vec2{400, 40}));
    EXPECT_NEAR(bar.position().y, 100, 1e-3);
    EXPECT_TRUE(bar.containsWorldPoint({0, 90}));
    EXPECT_FALSE(bar.containsWorldPoint({0, 50}));
}

TEST_F(NodeTest, CloneCopiesClonableComponentsAndChildren) {
    struct Tagged : Component {
        int value = 0;
        // The copy carries only what is assigned here; a field left out would start from its
        // default.
        std::unique_ptr<Component> clone() const override {
            auto c = std::make_unique<Tagged>();
            c->value = value;
            return c;
        }
    };
    Node& root = engine.createRoot("Root");
    Node& card = root.addChild("Card");
    card.addComponent<Tagged>().value = 7;
    card.addChild("Face").setTag("face");
    Node& copy = card.clone(&root);
    ASSERT_NE(copy.getComponent<Tagged>(), nullptr);
    EXPECT_EQ(copy.getComponent<Tagged>()->value, 7);
    EXPECT_NE(copy.findWithTag("face"), nullptr);
    // The clone is attached to the given parent, beside the original.
    EXPECT_EQ(root.childCount(), 2u);
}
