/*
 * Exercises the widget components on a bare engine with one root node and a hand-driven clock. The
 * tests add components to that root or to nodes below it, drive them through their public calls,
 * and read the outcome back from getters, node geometry or events that listeners logged. Time
 * passes only through engine.step, so the layout, destruction and timed animator checks need a
 * step between the change and the assertion. Clones are compared with their source to pin down
 * which settings a copy carries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"

using namespace engine;

namespace {

// The engine is built from the clock, and root is a reference the engine hands out, so the three
// members must stay in this order: they are initialised from top to bottom and destroyed in
// reverse. Google Test makes a new fixture for each test, so nodes do not carry over.
struct WidgetFixture : ::testing::Test {
    ManualClock clock;
    Engine engine{clock};
    Node& root = engine.createRoot("Canvas");
};

}  // namespace

TEST_F(WidgetFixture, ImageFillNativeSizeMirrorAndClone) {
    Node& n = root.addChild("Ring");
    auto& img = n.addComponent<Image>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values outside 0 to 1 are clamped: -1 gives 0 and 2 gives 1. NaN needs its own row because
    // every ordered comparison with it is false, so a plain clamp would let it through; it must
    // come out as 0.
    struct Case {
        float in, out;
    } cases[] = {{-1, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {2, 1}, {nan, 0}};
    for (const auto& c : cases) {
        img.setFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.out) << c.in;
    }
    img.setNativeSize();  // no sprite: unchanged
    EXPECT_EQ(n.sizeDelta(), (Vec2{100, 100}));
    auto tex = std::make_shared<Texture>();
    tex->width = 64;
    tex->height = 32;
    // The native size comes from the sprite's rectangle, 48 by 30, and not from the 64 by 32
    // texture it is cut from.
    img.setSprite(Sprite{"face", tex, {8, 0, 48, 30}, {0, 0}});
    img.setNativeSize();
    EXPECT_EQ(n.sizeDelta(), (Vec2{48, 30}));
    EXPECT_FALSE(img.mirroredX());
    // A negative scale mirrors its own axis only, hence the check that y stays unmirrored.
    n.setLocalScale({-1, 1, 1});
    EXPECT_TRUE(img.mirroredX());
    EXPECT_FALSE(img.mirroredY());
    img.setColor({0.5f, 0.25f, 1, 1});
    // Replaces the fourth component and leaves red, green and blue as set above.
    img.setAlpha(0.4f);
    EXPECT_EQ(img.color(), (Color{0.5f, 0.25f, 1, 0.4f}));

    // The NaN row left the fill at 0, so a distinct value is set before cloning to show that the
    // copy takes it over.
    img.setFillAmount(0.6f);
    Node& copy = n.clone(&root);
    auto* c = copy.getComponent<Image>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sprite()->name, "face");
    EXPECT_EQ(c->fillAmount(), 0.6f);
    EXPECT_EQ(c->color(), img.color());
}

TEST_F(WidgetFixture, ButtonClicksOnlyWhenInteractable) {
    auto& b = root.addChild("Ok").addComponent<Button>();
    int clicks = 0;
    b.clicked.connect([&] { ++clicks; });
    b.press();
    // Each block is lifted before the next one is applied, so every press after the first is
    // stopped by a single cause: the button's own flag, the disabled component, then a group on
    // the parent. One click out of four presses remains.
    b.setInteractable(false);
    b.press();
    b.setInteractable(true);
    b.setEnabled(false);
    b.press();
    b.setEnabled(true);
    root.addComponent<CanvasGroup>().setInteractable(false);
    b.press();
    EXPECT_EQ(clicks, 1);
    // A clone keeps the settings, not the listeners.
    auto* copy = b.node().clone(nullptr).getComponent<Button>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->clicked.empty());
}

TEST_F(WidgetFixture, ToggleGroupKeepsOneOn) {
    auto& group = root.addComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        Node& n = root.addChild("T" + std::to_string(i));
        auto& tog = n.addComponent<Toggle>();
        tog.setCheckmark(&n.addChild("Tick"));
        tog.setGroup(&group);
        // The index is captured by value because it changes with each pass; the log is shared by
        // reference, so the order of events across toggles can be compared.
        tog.valueChanged.connect([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(&tog);
    }
    t[0]->press();
    t[2]->press();
    t[2]->press();  // the one that is on stays on
    // Pressing the third toggle makes the group switch the first one off before the new one
    // reports on, so "0-" comes ahead of "2+". The repeated press adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group.activeToggle(), t[2]);
    EXPECT_TRUE(t[2]->node().find("Tick")->activeSelf());
    EXPECT_FALSE(t[0]->node().find("Tick")->activeSelf());

    // With switching off allowed, pressing the active toggle turns it off and logs "2-", the
    // fourth entry. The silent change that follows must leave the count at four while still moving
    // the group's active toggle.
    group.setAllowSwitchOff(true);
    t[2]->press();
    EXPECT_FALSE(group.anyOn());
    t[1]->setIsOnWithoutNotify(true);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(group.activeToggle(), t[1]);

    // The group's list is checked after a step, by which time the destroyed toggle has left it:
    // three less one. The pointer t[1] must not be used from here on.
    t[1]->node().destroy();
    engine.step(0.016f);
    EXPECT_EQ(group.toggles().size(), 2u);
    EXPECT_FALSE(group.anyOn());
}

TEST_F(WidgetFixture, InputFieldFiltersByContentTypeAndLimit) {
    using T = InputField::ContentType;
    // A limit of 0 means no limit, as the first row's twelve characters show. The accented letter
    // takes two bytes, so three characters are four bytes. Pin drops the non-digits and then cuts
    // 123456 to 1234. The number types keep a minus at the front and the first decimal point, and
    // drop later ones.
    struct Case {
        T type;
        int limit;
        std::string typed, expected;
    } cases[] = {
        {T::Standard, 0, "Hello, world", "Hello, world"},
        {T::Standard, 0, "line\none\ttab", "lineonetab"},
        {T::Standard, 3, "h\xc3\xa9llo", "h\xc3\xa9l"},  // the limit counts characters
        {T::Standard, 0, "ok\xff\xc3(bad)", "ok(bad)"},  // broken UTF-8 is dropped
        {T::Pin, 4, "12a3-456", "1234"},
        {T::IntegerNumber, 0, "-12-3", "-123"},
        {T::DecimalNumber, 0, "-1.5.2", "-1.52"},
        {T::Alphanumeric, 0, "a_b 9!", "ab9"},
    };
    for (const auto& c : cases) {
        Node& n = root.addChild("Field");
        auto& f = n.addComponent<InputField>();
        f.setContentType(c.type);
        f.setCharacterLimit(c.limit);
        f.typeText(c.typed);
        EXPECT_EQ(f.text(), c.expected) << c.typed;
        // Emptied first, so the second check cannot pass on the text left by typing.
        f.setText("");
        f.setText(c.typed);  // text from code obeys the same rules
        EXPECT_EQ(f.text(), c.expected) << c.typed;
    }
    auto& f = root.addChild("Otp").addComponent<InputField>();
    std::vector<std::string> changes;
    f.valueChanged.connect([&](const std::string& s) { changes.push_back(s); });
    f.setText("123456");
    // Lowering the limit cuts the text already there and reports it: "123456" becomes "1234",
    // deleting gives "123", and the silent "9" reports nothing.
    f.setCharacterLimit(4);
    f.deleteBack();
    f.setTextWithoutNotify("9");
    EXPECT_EQ(changes, (std::vector<std::string>{"123456", "1234", "123"}));
    f.setInteractable(false);
    f.typeText("5");
    EXPECT_EQ(f.text(), "9");
}

TEST_F(WidgetFixture, HorizontalLayoutLinesUpActiveChildren) {
    Node& bar = root.addChild("Bar");
    bar.setSize({400, 50});
    auto& layout = bar.addComponent<HorizontalLayout>();
    layout.setSpacing(10);
    const float widths[] = {100, 50, 30, 100};
    for (int i = 0; i < 4; ++i)
        bar.addChild("B" + std::to_string(i)).setSize({widths[i], 40});
    // An inactive child takes neither width nor spacing. What remains is 100 + 50 + 100 plus two
    // gaps of 10, which is 270 of the bar's 400.
    bar.child(2)->setActive(false);
    bar.child(3)->setPivot({0, 0.5f});

    auto xs = [&] {
        std::vector<float> out;
        for (int i : {0, 1, 3})
            out.push_back(bar.child(std::size_t(i))->localPosition().x);
        return out;
    };
    // The bar spans -200 to 200 around its centre. Left starts at -200, so the first centre is
    // -150, the second -200 + 110 + 25 = -65, and the last child's left edge -30. Center starts at
    // -135 and Right at -70, which shifts all three by 65 and 130.
    struct Case {
        HorizontalLayout::Align align;
        std::vector<float> expected;  // pivots: centre, centre, left edge
    } cases[] = {
        {HorizontalLayout::Align::Left, {-150, -65, -30}},
        {HorizontalLayout::Align::Center, {-85, 0, 35}},
        {HorizontalLayout::Align::Right, {-20, 65, 100}},
    };
    for (const auto& c : cases) {
        layout.setAlignment(c.align);
        engine.step(0.016f);  // lays out after updates
        EXPECT_EQ(xs(), c.expected);
    }
    // A disabled layout must leave positions alone, so the hand-set 7 survives the step.
    layout.setEnabled(false);
    bar.child(0)->setLocalPosition({7, 0, 0});
    engine.step(0.016f);
    EXPECT_EQ(bar.child(0)->localPosition().x, 7);
}

TEST_F(WidgetFixture, ScrollListClampsAndJumpsToTop) {
    Node& view = root.addChild("View");
    view.setSize({300, 400});
    Node& content = view.addChild("Content");
    content.setSize({300, 1000});
    // With centred pivots the content's top edge meets the view's when y + 500 = 200, so y is
    // -300; the bottom edges meet at 300. The 600 between them is the range, with position 1 at
    // the top and 0 at the bottom. Positions outside that are clamped, so -3 acts like 0.
    content.setLocalPosition({0, -300, 0});  // resting at the top
    auto& list = view.addComponent<ScrollList>();
    list.setContent(&content);
    EXPECT_EQ(list.range(), (Vec2{0, 600}));
    EXPECT_EQ(list.verticalPosition(), 1.0f);
    list.setVerticalPosition(0);
    EXPECT_EQ(content.localPosition().y, 300);
    list.setVerticalPosition(0.5f);
    EXPECT_EQ(content.localPosition().y, 0);
    list.setVerticalPosition(-3);
    EXPECT_EQ(content.localPosition().y, 300);
    list.jumpToTop();
    EXPECT_EQ(content.localPosition().y, -300);
    PointerEvent e;
    e.delta = {0, -50};  // dragging down at the top goes nowhere
    list.drag(e);
    EXPECT_EQ(content.localPosition().y, -300);
    content.setSize({300, 100});  // shorter than the view: nothing to scroll
    list.setVerticalPosition(0);
    EXPECT_EQ(list.verticalPosition(), 1.0f);
}

TEST_F(WidgetFixture, CanvasGroupsMultiplyAndCombine) {
    Node& outer = root.addChild("Outer");
    Node& inner = outer.addChild("Inner");
    Node& leaf = inner.addChild("Leaf");
    auto& a = outer.addComponent<CanvasGroup>();
    auto& b = inner.addComponent<CanvasGroup>();
    a.setAlpha(0.5f);
    // A tween's alpha counts like a set one: 0.5 times 0.4 is 0.2. Setting 7 afterwards is clamped
    // to 1, which leaves the outer 0.5.
    b.setTweenAlpha(0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(leaf), 0.2f);
    b.setAlpha(7);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(leaf), 0.5f);
    // A flag set on a group reaches the nodes below it and not those above, which is why root and
    // later Outer still answer true. A disabled group drops out of the answer altogether.
    a.setInteractable(false);
    EXPECT_FALSE(CanvasGroup::interactableFor(leaf));
    EXPECT_TRUE(CanvasGroup::interactableFor(root));
    b.setBlocksTouches(false);
    EXPECT_FALSE(CanvasGroup::blocksTouchesFor(leaf));
    EXPECT_TRUE(CanvasGroup::blocksTouchesFor(outer));
    a.setEnabled(false);
    EXPECT_TRUE(CanvasGroup::interactableFor(leaf));
}

TEST_F(WidgetFixture, AnimatorRecordsRequestsAndRunsDescribedStates) {
    auto& anim = root.addChild("Stars").addComponent<Animator>();
    std::vector<std::string> events;
    anim.eventRaised.connect([&](const std::string& e) { events.push_back(e); });
    // The fields are name, length in seconds, looping, the state that follows, and events with
    // their times. Open therefore runs half a second and passes on to Idle, which loops.
    anim.addState({"Open", 0.5f, false, "Idle", {{0, "opening"}, {0.5f, "opened"}}});
    anim.addState({"Idle", 1.0f, true, "", {{0.25f, "blink"}}});
    anim.addTransition("open", "Open");

    anim.setTrigger("Mine");  // no transition: stays pending
    anim.setBool("isTimerEnd", true);
    anim.setInteger("stage", 3);
    EXPECT_TRUE(anim.triggerPending("Mine"));
    anim.resetTrigger("Mine");
    EXPECT_FALSE(anim.triggerPending("Mine"));
    EXPECT_TRUE(anim.getBool("isTimerEnd"));
    EXPECT_EQ(anim.getInteger("stage"), 3);
    EXPECT_EQ(anim.getInteger("never"), 0);

    // A trigger with a matching transition changes the state at once, without waiting for a step.
    anim.setTrigger("open");
    EXPECT_EQ(anim.currentState(), "Open");
    for (int i = 0; i < 6; ++i)
        engine.step(0.1f);  // 0.6 s: opened, then 0.1 s into Idle
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "opened"}));
    for (int i = 0; i < 12; ++i)
        engine.step(0.1f);  // loops: blink at 0.25 and 1.25
    EXPECT_EQ(events.size(), 4u);

    anim.setEnabled(false);
    anim.setTrigger("open");  // waits for the animator to be enabled
    EXPECT_EQ(anim.currentState(), "Idle");
    anim.setEnabled(true);
    EXPECT_EQ(anim.currentState(), "Open");
    anim.play("Whatever");  // not described: just current
    engine.step(0.1f);
    EXPECT_EQ(anim.currentState(), "Whatever");

    // The trigger set while the animator was disabled counts too. In the call list below, the
    // first Enable comes from adding the component, and the getters leave no entry.
    EXPECT_EQ(anim.triggerCount("open"), 2);
    using K = Animator::Call::Kind;
    std::vector<K> kinds;
    for (const auto& c : anim.calls())
        kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Enable, K::Trigger, K::Bool, K::Int, K::ResetTrigger, K::Trigger,
                                     K::Disable, K::Trigger, K::Enable, K::Play}));
}

TEST_F(WidgetFixture, ParticleEffectPlaysOnlyWhenShown) {
    Node& n = root.addChild("Sparkle");
    auto& p = n.addComponent<ParticleEffect>();
    EXPECT_TRUE(p.isPlaying());  // plays on enable
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    p.play();
    n.setActive(false);
    EXPECT_FALSE(p.isPlaying());
    // Hiding the node stopped the effect; with this flag off, showing it again must not restart
    // it.
    p.setPlayOnEnable(false);
    n.setActive(true);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(WidgetFixture, TextKeepsItsLook) {
    auto& t = root.addChild("Label").addComponent<Text>("Play Now");
    // Font sizes have a floor of 1, so 0 is raised rather than stored.
    t.setFontSize(0);
    t.setBold(true);
    t.setAlignment(Text::Align::UpperLeft);
    EXPECT_EQ(t.fontSize(), 1);
    auto* copy = t.node().clone(&root).getComponent<Text>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(), "Play Now");
    EXPECT_TRUE(copy->bold());
    EXPECT_EQ(copy->alignment(), Text::Align::UpperLeft);
}
