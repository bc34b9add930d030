/*
 * Shows popups in a shell with loaded templates and checks how they open, close, stack up and
 * answer the back key. Animations advance only when the engine is stepped, so settle() brings them
 * to their end while a step of two frames stops in the middle of one. Popups record their close
 * types and callbacks, and GamePlayUtils keeps the count of open ones that all the tests share.
 * The later tests add a scene handler that gets the back key when no popup or other obstacle takes
 * it first.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "shell/popups/AndroidBackKey.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/InformationPopup.h"
#include "tests/shell/popups/PopupFixture.h"

namespace shell {
namespace {

using Close = BasePopup::CloseType;

// Adds the back key component once the base fixture has set up the shell and its templates.
class PopupTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        backKey = &engine.createRoot("BackKey").addComponent<AndroidBackKey>(input);
    }
    void pressBack() {
        // Down and up fall into one frame, and the step lets the component see the press. A close
        // started by it is still running on return, so callers settle afterwards.
        input.keyDown(engine::Key::Escape);
        input.keyUp(engine::Key::Escape);
        step();
    }
    AndroidBackKey* backKey = nullptr;
};

TEST_F(PopupTest, TheBackKeyClosesOnlyTheTopPopupOfTheHighestLayer) {
    // A store on layer 1 opened after a bonus on layer 2: the higher layer goes first.
    auto& bonus = popupOn<BonusWindow>(2);
    bonus.showPopup();
    auto& store = popupOn<StoreScript>(1);
    store.showPopup();
    // Two on layer 3, rate-us registered before the confirmation: the later one goes first.
    auto& rate = popupOn<RateUsScript>(3);
    rate.showPopup();
    // Needs no showPopup() call: initNormalPopup() shows the popup itself, which is why four are
    // counted as open below.
    auto* confirm = PrefabInstantiator::Instance().getLoadedPrefab<ConfirmationPopup>(layer->layer3(), true);
    ASSERT_NE(confirm, nullptr);
    confirm->initNormalPopup("Sure?", {}, {}, {}, "Yes", "No");
    settle();
    ASSERT_EQ(GamePlayUtils::instance().openedPopupCount(), 4u);

    // Listed in the order in which they must close. After press i the popups with a larger index
    // are still shown: the first press hides the confirmation and leaves the other three.
    const std::vector<const BasePopup*> order = {confirm, &rate, &bonus, &store};
    for (std::size_t i = 0; i < order.size(); ++i) {
        pressBack();
        settle();
        for (std::size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(order[j]->isShown(), j > i) << "after back key " << i + 1 << ", popup " << j;
    }
    // The confirmation is not a recording popup, so it is left out. Comparing the whole list also
    // proves that each of these closed just once.
    for (const RecordingPopup* p : {static_cast<RecordingPopup*>(&rate), static_cast<RecordingPopup*>(&bonus),
                                    static_cast<RecordingPopup*>(&store)})
        EXPECT_EQ(p->closes, std::vector<Close>{Close::BackKey});
    EXPECT_EQ(events.back().name, "_DeviceBack");
    EXPECT_EQ(events.back().st2, "BackMenu");
    EXPECT_EQ(events.back().st3, "Main_Lobby");
}

TEST_F(PopupTest, AProtectedPopupIsNeverClosedByTheBackKey) {
    auto& rate = popupOn<RateUsScript>(3);
    rate.setBackKeyClose(false);
    rate.showPopup();
    settle();
    // True although the popup is on screen: a popup protected from the back key is not counted
    // here, so this call does not tell whether anything is visible.
    EXPECT_TRUE(GamePlayUtils::instance().hasClosedAllPopups());
    pressBack();
    settle();
    EXPECT_TRUE(rate.isShown());
}

TEST_F(PopupTest, OutsidePressCloseButtonAndTimeoutReportTheirCloseTypes) {
    // Taps are measured from the screen centre. The close button sits 26 units in from the body's
    // corner, so a half width of 400 and a half height of 200 give {374, 174}.
    struct Case {
        const char* name;
        bool showGrey;
        engine::Vec2 tapAt;
        Close expected;
    } cases[] = {
        {"outside press on the dimmer", true, {600, 320}, Close::OutsidePress},
        {"outside press on an invisible dimmer", false, {-600, -320}, Close::OutsidePress},
        {"close button", true, {374, 200 - 26}, Close::CloseButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rate = popupOn<RateUsScript>(3);
        // The registry hands out the same instance in every round, so the closes of the previous
        // case must be dropped.
        rate.closes.clear();
        // Sets the flag, despite its name. It changes only the dimmer's alpha: at 0 the dimmer
        // still takes the press, as the second case shows.
        rate.isShowGreyBG(c.showGrey);
        rate.showPopup();
        settle();
        EXPECT_EQ(rate.popupPrefab()->greyBGNode()->getComponent<engine::Image>()->color().a,
                  c.showGrey ? PopupPrefab::kGreyAlpha : 0.0f);
        input.tap({0, 0});  // inside the body: nothing happens
        input.tap(c.tapAt);
        settle();
        EXPECT_FALSE(rate.isShown());
        EXPECT_EQ(rate.closes, std::vector<Close>{c.expected});
    }

    // Auto-close: just over the time, and the time-out is told before the close animation runs.
    auto& bonus = popupOn<BonusWindow>(2);
    bonus.showPopup(5);
    // Five seconds are 300 frames at 60 per second. After 299 nothing may have happened; two more
    // make 301, just past the limit.
    step(299);
    EXPECT_TRUE(bonus.closes.empty());
    step(2);
    ASSERT_EQ(bonus.closes, std::vector<Close>{Close::Timeout});
    // The type is already recorded while the popup is still closing. The close callback is checked
    // only after settling.
    EXPECT_TRUE(bonus.isClosing());
    settle();
    EXPECT_FALSE(bonus.isShown());
    EXPECT_EQ(bonus.closeCallbacks, 1);

    auto& store = popupOn<StoreScript>(1);
    store.showPopup(0.1f);
    // Ten seconds of frames, far beyond the 0.1 s that was passed.
    step(600);
    EXPECT_TRUE(store.isShown()) << "0.1 s or less means no auto-close";
}

TEST_F(PopupTest, RemovingAllPopupsWhileOneClosesLeavesNothingHalfFaded) {
    auto& rate = popupOn<RateUsScript>(3);
    auto& bonus = popupOn<BonusWindow>(2);
    auto& store = popupOn<StoreScript>(1);
    for (BasePopup* p :
         {static_cast<BasePopup*>(&rate), static_cast<BasePopup*>(&bonus), static_cast<BasePopup*>(&store)})
        p->showPopup();
    settle();
    rate.hidePopup();
    // Far enough for the close to be under way, but not finished, when all popups are removed.
    step(2);
    ASSERT_TRUE(rate.isClosing());
    GamePlayUtils::instance().removeAllPopups();
    EXPECT_TRUE(GamePlayUtils::instance().hasClosedAllPopups()) << "the stack empties at once";
    EXPECT_TRUE(bonus.isShown()) << "the others still play their close";
    // A table stopping its own animations leaves the popups' tweens alone.
    engine.tweens().killGroup("");
    settle();
    for (const BasePopup* p :
         {static_cast<BasePopup*>(&rate), static_cast<BasePopup*>(&bonus), static_cast<BasePopup*>(&store)}) {
        EXPECT_FALSE(p->isShown());
        EXPECT_TRUE(atRestOrHidden(*p));
    }
    // This popup was already closing when the removal came; a count of one shows that it was not
    // closed a second time.
    EXPECT_EQ(rate.closeCallbacks, 1);
    // Closing through removeAllPopups() is reported as External, unlike a key, a press or a
    // timeout.
    EXPECT_EQ(bonus.closes, std::vector<Close>{Close::External});

    // Even a kill of every tween ends a close, or an opening, where it was going.
    rate.showPopup();
    bonus.showPopup();
    settle();
    // Sets up all three states for the kill: the bonus is closing, the store is opening and the
    // rate-us popup is at rest.
    bonus.hidePopup();
    step(2);
    store.showPopup();
    step(2);
    engine.tweens().killAll();
    // No step lies between the kill and these checks, so the tweens must have run their completion
    // inside killAll().
    EXPECT_FALSE(bonus.isShown());
    // The first callback came from the removal above, the second from this close.
    EXPECT_EQ(bonus.closeCallbacks, 2);
    EXPECT_TRUE(atRestOrHidden(store));
    EXPECT_TRUE(store.isShown());
    EXPECT_EQ(store.opens, 2);
    // The store and the rate-us popup; the bonus left the count when it closed.
    EXPECT_EQ(GamePlayUtils::instance().openedPopupCount(), 2u);
}

TEST_F(PopupTest, APopupShownTwiceOpensOnceAndKeepsItsFirstAutoClose) {
    auto& rate = popupOn<RateUsScript>(3);
    rate.showPopup(5);
    // Ignored as a whole because the popup is already shown: neither a second opening nor the
    // shorter time takes effect.
    rate.showPopup(2);
    settle();
    EXPECT_EQ(rate.opens, 1);
    EXPECT_FLOAT_EQ(rate.autoCloseInSeconds(), 5);
    EXPECT_EQ(GamePlayUtils::instance().openedPopupCount(), 1u);
    // Unlike a plain second show, this replaces the auto-close time, but it does not play the
    // opening again.
    rate.forceShowPopup(8);
    EXPECT_FLOAT_EQ(rate.autoCloseInSeconds(), 8);
    EXPECT_EQ(rate.opens, 1);

    // Shown again during its close: the close ends, then it opens afresh and stays.
    rate.hidePopup();
    step(2);
    rate.showPopup();
    // Checked before any step: showPopup() itself finishes the running close, callback included,
    // and then starts the new opening.
    EXPECT_EQ(rate.closeCallbacks, 1);
    settle();
    EXPECT_TRUE(rate.isShown());
    EXPECT_EQ(rate.opens, 2);
    EXPECT_TRUE(atRestOrHidden(rate));
    // Closing and reopening must leave one entry, not two, or a later back key would meet a popup
    // that is already gone.
    EXPECT_EQ(GamePlayUtils::instance().openedPopupCount(), 1u);
}

TEST_F(PopupTest, ADirectlyActivatedPopupOpensAtRestWithoutAnimation) {
    auto& rate = popupOn<RateUsScript>(3);
    rate.showPopup();
    settle();
    rate.hidePopup();
    settle();
    ASSERT_FALSE(rate.isShown());
    // Goes around showPopup(): activating the node counts as an opening, and it completes without
    // a single step.
    rate.node().setActive(true);
    EXPECT_EQ(rate.opens, 2) << "the open completes at once";
    EXPECT_FALSE(rate.popupPrefab()->isAnimating());
    EXPECT_TRUE(atRestOrHidden(rate)) << "not left faded by the previous close";
}

TEST_F(PopupTest, ThePopupOpensFromItsPointAndClosesBackIntoIt) {
    auto& rate = popupOn<RateUsScript>(3);
    // Placed under the layer that also holds the popup, so its local position can be compared
    // directly with the body's.
    engine::Node& icon = layer->layer3()->addChild("Icon");
    icon.setLocalPosition({-300, 200, 0});
    icon.setSize({80, 40});
    rate.setOpenClosePoint(&icon);
    rate.setOpenClosePoint(nullptr);  // a missing object keeps the point
    rate.showPopup();
    engine::Node* body = rate.popupPrefab()->popupView();
    // Read before any step: showing the popup puts the body on the icon at a tenth of its size,
    // and the animation starts from there.
    EXPECT_EQ(body->localPosition(), (engine::Vec3{-300, 200, 0}));
    EXPECT_FLOAT_EQ(body->localScale().x, 0.1f);
    step(5);
    const engine::Vec3 moving = body->localPosition();
    EXPECT_EQ(moving.x, std::round(moving.x)) << "whole units while moving";
    settle();
    EXPECT_EQ(body->localPosition(), (engine::Vec3{0, 0, 0}));
    rate.hidePopup();
    settle();
    EXPECT_FALSE(rate.isShown());
    // A closed popup keeps the end values of its close, at the icon and half faded, so each new
    // opening has to set them again.
    EXPECT_EQ(body->localPosition(), (engine::Vec3{-300, 200, 0}));
    EXPECT_FLOAT_EQ(rate.popupPrefab()->fullPopup()->alpha(), 0.5f);
}

TEST_F(PopupTest, TheFramePlacesItsPartsFromThePopupsSettings) {
    auto& rate = popupOn<RateUsScript>(3);
    rate.setCloseBtnPlace(PopupPrefab::CloseButtonPlace::LEFT);
    rate.setHeaderText("Rate us");
    rate.setBoldHeader(true);
    rate.showPopup();
    // Fetched after the popup is shown; the settings made before that have to be carried over to
    // the frame.
    PopupPrefab* frame = rate.popupPrefab();
    ASSERT_NE(frame, nullptr);
    engine::Node* close = frame->closeButtonNode();
    // On the left the offset is negated, -(400 - 26) = -374, and the button is mirrored by a scale
    // of -1.
    EXPECT_FLOAT_EQ(close->localPosition().x, -374);
    EXPECT_FLOAT_EQ(close->localScale().x, -1);
    EXPECT_EQ(frame->popupView()->find("Content")->parent(), frame->popupView())
        << "content moved into the body";
    // The frame is the only child left on the popup's node, since the content now lies inside the
    // frame.
    EXPECT_EQ(rate.node().childCount(), 1u);
    // The header has two labels, and the bold setting decides which one is active and carries the
    // text.
    EXPECT_FALSE(frame->headerNode()->find("HeaderText")->activeSelf());
    EXPECT_EQ(frame->headerNode()->find("HeaderTextBold")->getComponent<engine::Text>()->text(), "Rate us");

    // Positions follow from half sizes: 640 by 360 for the screen, 300 by 100 for the resized
    // body. Padding is left, right, top, bottom, here 10, 20, 30, 40. At the top right, x is 640 -
    // 300 - 20 = 310 + 10 = 320 and y is 360 - 100 - 30 = 230. In the centre only the differences
    // count: -10 and 10.
    struct Place {
        PopupPrefab::PopupPlace place;
        engine::Vec2 at;
    } places[] = {{PopupPrefab::PopupPlace::CENTER, {10 - 20, 40 - 30}},
                  {PopupPrefab::PopupPlace::TOP_RIGHT, {640 - 300 - 20, 360 - 100 - 30}},
                  {PopupPrefab::PopupPlace::BOTTOM_LEFT, {300 - 640 + 10, 100 - 360 + 40}}};
    rate.resizePopup(600, 200);
    for (const auto& p : places) {
        rate.setPopupPlace(p.place);
        rate.setPadding(10, 20, 30, 40);
        EXPECT_EQ(frame->basePosition(), p.at) << int(p.place);
    }
    // Resizing moves the button along with the edge: a width of 600 puts it at -(300 - 26) = -274.
    EXPECT_FLOAT_EQ(close->localPosition().x, -(300 - 26));
}

TEST_F(PopupTest, ConfirmationAndInformationPopupsCallOnlyWhatTheirPathCalls) {
    auto* confirm = PrefabInstantiator::Instance().getLoadedPrefab<ConfirmationPopup>(layer->layer2(), true);
    ASSERT_NE(confirm, nullptr);
    std::vector<std::string> calls;
    // Asks again on the same popup, often while its last close is still running. That close ends
    // first, and settling then completes the new opening.
    auto ask = [&] {
        confirm->initNormalPopup(
            "Sure?", [&] { calls.push_back("yes"); }, [&] { calls.push_back("no"); },
            [&] { calls.push_back("close"); }, "Yes", "No");
        settle();
    };
    ask();
    EXPECT_EQ(confirm->parts().txtInfo->text(), "Sure?");
    EXPECT_FALSE(confirm->parts().forceShowGrp->activeSelf());
    confirm->parts().btnYes->press();
    ask();
    confirm->parts().btnNo->press();
    ask();
    pressBack();
    ask();
    confirm->removingFromGreyBgClick();
    ask();
    confirm->popupPrefab()->closeButtonNode()->getComponent<engine::Button>()->press();
    settle();
    // Five ways out but only three calls: the back key and the press on the dimmer close the
    // question without calling any of the callbacks.
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no", "close"}));

    auto* info = PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(layer->layer3(), true);
    ASSERT_NE(info, nullptr);
    int okays = 0;
    // Size and button are put out of place on purpose, so the checks below prove that
    // initNormalPopup() restores its own layout.
    info->resizePopup(300, 300);
    info->parts().btnOkay->node().setLocalPosition({50, 50, 0});
    info->initNormalPopup(
        "Notice", [&] { ++okays; }, "Okay");
    EXPECT_EQ(info->popupSize(), (engine::Vec2{900, 500}));
    EXPECT_EQ(info->parts().btnOkay->node().localPosition(), (engine::Vec3{0, -190, 0}));
    info->parts().btnOkay->press();
    settle();
    EXPECT_EQ(okays, 1);
    EXPECT_FALSE(info->isShown());
}

// Adds a scene handler that counts the presses reaching it, so tests can tell whether a key was
// passed on or held back.
class BackKeyTest : public PopupTest {
  protected:
    struct SceneController : BackKeyHandler {
        int presses = 0;
        void onBackKeyPressed() override { ++presses; }
    } controller;
    void SetUp() override {
        PopupTest::SetUp();
        // The hook returns a pointer into this fixture, so it must not be called once the fixture
        // is gone.
        ShellHooks::instance().sceneBackKeyHandler = [this] { return &controller; };
    }
    ConfirmationPopup* exitQuestion() {
        // Looks up an existing instance and creates none, so a null result means that the question
        // was never made.
        return dynamic_cast<ConfirmationPopup*>(
            PrefabInstantiator::Instance().liveInstance("ConfirmationPopup"));
    }
};

TEST_F(BackKeyTest, WithNoPopupTheSceneGetsTheKeyOrOfflineTheExitQuestionIsAsked) {
    pressBack();
    EXPECT_EQ(controller.presses, 1);
    EXPECT_EQ(exitQuestion(), nullptr);

    struct Edition {
        const char* package;
        const char* text;
    } editions[] = {{"com.brennick.palvane.playstore", "Are you sure you want to exit Palvane?"},
                    {"com.brennick.kestova.playstore", "Are you sure you want to exit Kestova?"}};
    GamePlayUtils::instance().setNetConnected(false);
    for (const auto& e : editions) {
        // Set before the key press, because the text of the question depends on the package
        // identifier.
        GameData::instance().app.packageIdentifier = e.package;
        pressBack();
        ConfirmationPopup* question = exitQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->isShown());
        EXPECT_EQ(question->node().parent(), layer->layer3());
        EXPECT_EQ(question->headerText(), "Game Exit");
        EXPECT_EQ(question->parts().txtInfo->text(), e.text);
        question->parts().btnNo->press();
        settle();
        EXPECT_FALSE(question->isShown());
    }
    // Still the one press made while online; none of the offline presses went to the scene.
    EXPECT_EQ(controller.presses, 1);
    int quits = 0;
    platform.setQuitHandler([&] { ++quits; });
    pressBack();
    exitQuestion()->parts().btnYes->press();
    EXPECT_EQ(quits, 1);
}

TEST_F(BackKeyTest, TheKeyWaitsForTheBusyCursorLoadsTheDropdownAndTheConversionNotice) {
    layer->enableBusyCursor(true);
    pressBack();
    EXPECT_EQ(controller.presses, 0);
    EXPECT_TRUE(events.empty()) << "not even tracked";
    layer->enableBusyCursor(false);

    // The hooks read and change these locals. Closing the dropdown clears the flag, so the second
    // press gets through to the popup.
    bool dropdownOpen = true;
    int dropdownCloses = 0;
    ShellHooks::instance().isStoreDropdownVisible = [&] { return dropdownOpen; };
    ShellHooks::instance().closeStoreDropdown = [&] {
        ++dropdownCloses;
        dropdownOpen = false;
    };
    auto& rate = popupOn<RateUsScript>(3);
    rate.showPopup();
    settle();
    pressBack();
    EXPECT_EQ(dropdownCloses, 1);
    EXPECT_TRUE(rate.isShown()) << "the dropdown alone closes";
    // Like a press under the busy cursor, one that closes the dropdown is not tracked.
    EXPECT_TRUE(events.empty());
    pressBack();
    settle();
    EXPECT_FALSE(rate.isShown());

    scene = 6;  // the rummy lobby, conversion notice not seen
    pressBack();
    EXPECT_EQ(controller.presses, 0);
    // With this message pending the scene gets the key, although the notice is still not marked as
    // seen.
    auto change = std::make_shared<CommonMessage::ChangeLobbyMessage>();
    change->gid = 2;
    GameData::instance().setSocketMessage(change);
    pressBack();
    EXPECT_EQ(controller.presses, 1);
    // Removed so that the next press can get through only because of the stored flag.
    GameData::instance().clearAllSocketMessages();
    LocalStorageUtility::storeLocally("ConversionNUJQZ", true);
    pressBack();
    EXPECT_EQ(controller.presses, 2);
}

TEST_F(BackKeyTest, BeforeTheCommonTemplatesLoadTheExitQuestionCannotShow) {
    EXPECT_TRUE(loader->checkIfObjPresent("ConfirmationPopup"));
    // A fresh loader knows no templates yet.
    loader->node().destroy();
    // Lets the destroyed loader go before a new one is created.
    step();
    engine.createRoot("Boot2").addComponent<GameLoader>(assets, http, dir.path(), dir.path());
    GamePlayUtils::instance().setNetConnected(false);
    // Called directly, so the missing template is the only thing that can keep the question away,
    // not the handling of the key.
    AndroidBackKey::showExitGamePopup();
    EXPECT_EQ(PrefabInstantiator::Instance().liveInstance("ConfirmationPopup"), nullptr);
}

}  // namespace
}  // namespace shell
