/*
 * Takes the game loader through packaged bundles read from disk and help bundles fetched through a
 * fake HTTP client, including failures, cancelling and refused requests. A load moves on only
 * while the engine is stepped, so a test starts one, waits with runUntil and then reads the
 * outcome. That outcome shows in several places that must agree: the callbacks, the load status,
 * the stored download status, the events sent, the loading screen and the popup. Most tests call
 * loadStartupBundles first, so that the common and rummy bundles are already in place.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Text.h"
#include "shell/assets/AssetLoadingContent.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/InformationPopup.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/popups/ShellFixture.h"

namespace shell {
namespace {

using Cat = GameLoader::Cat;
using Status = GameLoader::LoadStatus;
using Action = GameLoader::ProgressActionType;
using Download = GameLoader::DownloadPrefStatus;

class GameLoaderTest : public ShellFixture {
  protected:
    // What the two callbacks of one load reported. The status stays empty until the completion
    // callback runs, and a failed or cancelled download never runs it, so an empty status is
    // itself something the tests check.
    struct Load {
        std::vector<std::pair<Action, float>> progress;
        std::optional<Status> status;
    };
    // Both callbacks hold a reference to the Load, so it has to live until the load is over. The
    // returned result only says whether the request was accepted; how the load ended arrives later
    // in the Load.
    engine::Result<void> start(Cat cat, Load& load) {
        return loader->loadAssetsAsync(
            cat, [&load](Action a, float p) { load.progress.emplace_back(a, p); },
            [&load](Cat, Status s) { load.status = s; });
    }
    // The marker text stands in for a missing content view, so a comparison fails with a readable
    // message instead of a null access.
    std::string message() const {
        auto* content = screen->ContentView();
        return content ? content->parts().downloadingMsgTxt->text() : "<no content>";
    }
    // The content view must exist, so ask this only after a load has put up the loading screen. It
    // reads the button's own active flag, whatever its parents are set to.
    bool cancelShown() const { return screen->ContentView()->parts().cancelBtnGO->activeSelf(); }
};

TEST_F(GameLoaderTest, PackagedBundlesLoadInOrderWithProgressAndWithoutTheLoadingScreen) {
    bool manifest = false;
    // Only a non-null bundle sets the flag, so a manifest that could not be loaded makes the wait
    // below fail.
    loader->initialize([&](const engine::Bundle* m) { manifest = m != nullptr; });
    ASSERT_TRUE(runUntil([&] { return manifest; }));

    Load common, rummy;
    ASSERT_TRUE(start(Cat::k_eCommonAssets, common));
    EXPECT_TRUE(loader->IsLoading());
    ASSERT_TRUE(runUntil([&] { return common.status.has_value(); }));
    EXPECT_EQ(*common.status, Status::k_eLoaded);
    // Progress comes in 67 equal steps, from 1/67, about 0.015, up to 67/67 = 1. The loop checks
    // each one, so a skipped, repeated or misplaced step fails.
    ASSERT_EQ(common.progress.size(), 67u);
    for (std::size_t i = 0; i < common.progress.size(); ++i) {
        EXPECT_EQ(common.progress[i].first, Action::k_eLoading);
        EXPECT_FLOAT_EQ(common.progress[i].second, float(i + 1) / 67);
    }
    // The common category is loaded by now, yet this is still false: it also waits for the rummy
    // bundle, as the second check after that load shows.
    EXPECT_FALSE(loader->HasCommonAssetsLoaded());
    ASSERT_TRUE(start(Cat::k_eRummyAssets, rummy));
    ASSERT_TRUE(runUntil([&] { return rummy.status.has_value(); }));
    EXPECT_EQ(*rummy.status, Status::k_eLoaded);
    EXPECT_TRUE(loader->HasCommonAssetsLoaded());
    EXPECT_EQ(assets.loadedNames(), (std::vector<std::string>{"Android", "xjcommon", "xjrummy"}));
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(layer->isAssetLoadingShown());
    EXPECT_TRUE(events.empty()) << "packaged bundles send no download events";

    // A loaded category answers at once, without loading anything.
    Load again;
    // Nothing steps the engine before the checks that follow, so both callbacks must have run
    // inside this call.
    ASSERT_TRUE(start(Cat::k_eCommonAssets, again));
    ASSERT_EQ(again.progress.size(), 1u);
    EXPECT_EQ(again.progress[0], std::make_pair(Action::k_eLoading, 1.0f));
    EXPECT_EQ(again.status, Status::k_eLoaded);
    EXPECT_FALSE(loader->IsLoading());

    // Found by file name, and by full path through the file name.
    EXPECT_EQ(loader->GetLoadedGameObject("Prefabs/Common/Popups/InformationPopup"),
              "Prefabs/Common/Popups/InformationPopup");
    EXPECT_EQ(loader->GetLoadedGameObject("InformationPopup"), "Prefabs/Common/Popups/InformationPopup");
    // The two lookups differ. GetLoadedGameObject takes a full path or a bare file name and
    // answers with the full path, while checkIfObjPresent knows file names only. An unknown name
    // gives an empty result.
    EXPECT_TRUE(loader->checkIfObjPresent("InformationPopup"));
    EXPECT_FALSE(loader->checkIfObjPresent("Prefabs/Common/Popups/InformationPopup"));
    EXPECT_FALSE(loader->GetLoadedGameObject("neverLoaded"));
}

TEST_F(GameLoaderTest, ATemplateMissingFromItsBundleLeavesTheBundlePartiallyLoaded) {
    // Registered against another bundle, so the rummy bundle does not hold it.
    assets.templates().add("Prefabs/Rummy/RummyCardView", "xjpoker", {});
    loadStartupBundles();
    // One missing piece is enough to lower the whole bundle to partially loaded, and that does not
    // count as loaded for HasCommonAssetsLoaded. The warning names the bundle and the piece.
    EXPECT_EQ(loader->loadStatus("xjrummy"), Status::k_ePartiallyLoaded);
    EXPECT_FALSE(loader->HasCommonAssetsLoaded());
    EXPECT_FALSE(loader->checkIfObjPresent("RummyCardView"));
    EXPECT_NE(CommonUtility::warningLog().find("GameLoader : xjrummy has no template RummyCardView"),
              std::string::npos);
}

// The pieces the client makes in code have no template, and their bundle still loads whole.
TEST_F(GameLoaderTest, ThePiecesMadeInCodeLeaveTheirBundleWhole) {
    // Both conditions have to hold for the test to mean anything: the name is listed as made in
    // code, and no template exists for it.
    ASSERT_TRUE(GameLoaderConstants::madeInCode("RummyHandCards"));
    ASSERT_FALSE(assets.templates().has("Prefabs/Rummy/RummyHandCards"));
    loadStartupBundles();
    EXPECT_EQ(loader->loadStatus("xjrummy"), Status::k_eLoaded);
    EXPECT_EQ(loader->loadStatus("xjcommon"), Status::k_eLoaded);
    EXPECT_TRUE(loader->HasCommonAssetsLoaded());
    // Being excused is not the same as being present: the bundle counts as whole, but the lookup
    // still does not find this piece.
    EXPECT_FALSE(loader->checkIfObjPresent("RummyHandCards"));
    EXPECT_TRUE(loader->checkIfObjPresent("InformationPopup"));
}

TEST_F(GameLoaderTest, AHelpDownloadShowsItsProgressAndIsRememberedAcrossARestart) {
    loadStartupBundles();
    Load help;
    ASSERT_TRUE(start(Cat::k_eRummyHelpAssets, help));
    EXPECT_TRUE(screen->isShown());
    EXPECT_TRUE(layer->isAssetLoadingShown());
    EXPECT_EQ(message(), "Downloading Help Assets");
    EXPECT_TRUE(cancelShown()) << "every help download can be cancelled";
    // The attempt is recorded as soon as the load starts, before any reply, so a download that
    // never finishes is remembered as attempted and not as completed.
    EXPECT_EQ(loader->getDownloadPrefsStatus(Cat::k_eRummyHelpAssets), Download::k_eDownloadAttempted);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0]->url(), remoteUrl("xjrummyhelp"));

    // The reply is held back for 75 frames. At 60 frames a second that is 1250 ms, the least that
    // the value of the finished event may show below.
    step(75);
    http.complete(http.requests()[0], {200, served.at("xjrummyhelp"), ""});
    ASSERT_TRUE(runUntil([&] { return help.status.has_value(); }));
    EXPECT_EQ(*help.status, Status::k_eLoaded);
    EXPECT_FALSE(layer->isAssetLoadingShown());
    EXPECT_TRUE(loader->checkIfObjPresent("RummyHelpPopup"));
    ASSERT_FALSE(help.progress.empty());
    // A download reports in two phases: the first report belongs to the downloading, the last one
    // to the loading that follows it, ending at 1.
    EXPECT_EQ(help.progress.front().first, Action::k_eDownloading);
    EXPECT_EQ(help.progress.back(), std::make_pair(Action::k_eLoading, 1.0f));
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"AssetsStarted", "AssetsDownloaded"}));
    EXPECT_EQ(events[0].st1, "0");
    EXPECT_EQ(events[0].st3, "xjrummyhelp");
    EXPECT_FALSE(events[0].value) << "the start event leaves the value as it was";
    EXPECT_EQ(events[1].st3, "xjrummyhelp");
    ASSERT_TRUE(events[1].value);
    EXPECT_GE(std::stoll(*events[1].value), 1250);

    // A new run: the stored status says the download completed, so the help only loads.
    reopen();
    EXPECT_EQ(loader->getDownloadPrefsStatus(Cat::k_eRummyHelpAssets), Download::k_eDownloadCompleted);
    EXPECT_EQ(loader->getDownloadPrefsStatus(Cat::k_ePokerHelpAssets), Download::k_eDownloadNotAttempted);
    // The first loader is removed with its node, and a second one is built on the same assets,
    // packaged folder and cache folder. Nothing the first kept in its own members carries over.
    engine::Node* boot = loader->attachedNode();
    boot->destroy();
    step();
    auto& second = engine.createRoot("Boot2").addComponent<GameLoader>(assets, http, dir.path() / "packaged",
                                                                       dir.path() / "bundle-cache");
    second.setLoadingScreen(screen);
    // The helpers start and the checks go through this pointer, so it must move to the new loader
    // now that the old one is destroyed.
    loader = &second;
    Load reload;
    ASSERT_TRUE(start(Cat::k_eRummyHelpAssets, reload));
    // The stored status decides the wording: a completed download is announced as loading, where
    // the first run said downloading.
    EXPECT_EQ(message(), "Loading Help Assets");
    ASSERT_TRUE(runUntil([&] { return reload.status.has_value(); }));
    EXPECT_EQ(http.requests().size(), 1u) << "the bundle is at hand; nothing is fetched again";
}

TEST_F(GameLoaderTest, AFailedDownloadTellsThePlayerAndCanBeTriedAgain) {
    loadStartupBundles();
    struct Case {
        const char* name;
        // The replies fail at different stages: a server status of 503, no answer at all with an
        // error text, and a reply that HTTP counts as a success, so that only the check of the
        // bundle itself can turn it down.
        HttpFakeClient::Reply reply;
    } cases[] = {{"server error", {503, "", ""}},
                 {"transport error", {0, "", "connection reset"}},
                 {"tampered bundle", {200, "cardbundle 1\nhash 00\n", ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied for each case, so the last event checked below belongs to this
        // failure. All cases use the same category, which also shows that one failure does not
        // block the next attempt.
        events.clear();
        http.script(remoteUrl("xjteenpattihelp"), c.reply);
        Load failed;
        ASSERT_TRUE(start(Cat::k_eTeenpattiHelpAssets, failed));
        // The load status is the sign to wait for, because the completion callback does not run on
        // failure. The few extra steps give a late callback the chance to show itself.
        ASSERT_TRUE(runUntil([&] { return loader->loadStatus("xjteenpattihelp") == Status::k_eNotLoaded; }));
        step(3);
        EXPECT_FALSE(failed.status) << "no completion for a failed download";
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_FALSE(layer->isAssetLoadingShown());
        EXPECT_EQ(loader->getDownloadPrefsStatus(Cat::k_eTeenpattiHelpAssets),
                  Download::k_eDownloadAttempted);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "AssetsFailed");
        EXPECT_EQ(events.back().st3, "xjteenpattihelp");

        // The cast gives null both when no such popup is live and when the live one has another
        // type, so the next check covers both.
        auto* popup =
            dynamic_cast<InformationPopup*>(PrefabInstantiator::Instance().liveInstance("InformationPopup"));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isShown());
        EXPECT_EQ(popup->node().parent(), layer->layer3());
        EXPECT_EQ(popup->headerText(), "Download Failed.");
        EXPECT_EQ(popup->parts().txtInfo->text(), "Help download failed this time.\nPls try again...");
        EXPECT_FALSE(popup->popupPrefab()->closeButtonNode()->activeSelf());
        // The popup gets ten steps to close. It has to be gone before the next case, which would
        // otherwise find it still shown and prove nothing about its own failure.
        popup->parts().btnOkay->press();
        step(10);
        EXPECT_FALSE(popup->isShown());
    }
    // The folder may be absent or empty. It is tested for existence first because is_empty throws
    // on a path that does not exist.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "bundle-cache") &&
                 !std::filesystem::is_empty(dir.path() / "bundle-cache"))
        << "nothing bad is kept in the cache";

    // The good bundle now answers at the same address, so the same category can finish and its
    // stored status moves from attempted to completed.
    serve("xjteenpattihelp");
    Load retry;
    ASSERT_TRUE(start(Cat::k_eTeenpattiHelpAssets, retry));
    ASSERT_TRUE(runUntil([&] { return retry.status.has_value(); }));
    EXPECT_EQ(*retry.status, Status::k_eLoaded);
    EXPECT_EQ(loader->getDownloadPrefsStatus(Cat::k_eTeenpattiHelpAssets), Download::k_eDownloadCompleted);
}

TEST_F(GameLoaderTest, AFailedGameBundleSendsThePlayerToTheMainLobby) {
    loadStartupBundles();
    std::vector<int> switched;
    ShellHooks::instance().switchScene = [&](int s) { switched.push_back(s); };
    // The poker bundle is read from the packaged folder when its load starts, so taking the file
    // away beforehand makes a game bundle fail without any HTTP request.
    std::filesystem::remove(packagedFolder() / "xjpoker");
    Load poker;
    ASSERT_TRUE(start(Cat::k_ePokerAssets, poker));
    ASSERT_TRUE(runUntil([&] { return loader->loadStatus("xjpoker") == Status::k_eNotLoaded; }));
    auto* popup =
        dynamic_cast<InformationPopup*>(PrefabInstantiator::Instance().liveInstance("InformationPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parts().txtInfo->text(), "Asset download failed this time.\nPls try again...");
    popup->parts().btnOkay->press();
    // The button acts at once, with no step in between, and calls the hook exactly once. Scene 3
    // is the main lobby.
    EXPECT_EQ(switched, std::vector<int>{3});
}

TEST_F(GameLoaderTest, CancellingStopsEveryDownloadOnScreen) {
    loadStartupBundles();
    Load help;
    ASSERT_TRUE(start(Cat::k_ePokerHelpAssets, help));
    step(2);
    ASSERT_EQ(http.requests().size(), 1u);
    // This handle is kept so that the test can still answer the request after the loader has given
    // it up.
    auto request = http.requests()[0];
    screen->ContentView()->parts().cancelBtnGO->getComponent<engine::Button>()->press();
    EXPECT_TRUE(request->cancelled());
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(loader->loadStatus("xjpokerhelp"), Status::k_eNotLoaded);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(events.back().name, "DownloadCancelled");
    // A reply that arrives after the cancel must be ignored. The bundle in it is good, so a loader
    // that still listened would complete the load within these steps.
    http.complete(request, {200, served.at("xjpokerhelp"), ""});
    step(5);
    EXPECT_FALSE(help.status) << "a cancelled download never completes";

    // The same caller may ask again, progress callback and all.
    serve("xjpokerhelp");
    // A separate Load keeps the two attempts apart: the first must stay without a status even
    // though the second completes.
    Load again;
    ASSERT_TRUE(start(Cat::k_ePokerHelpAssets, again));
    ASSERT_TRUE(runUntil([&] { return again.status.has_value(); }));
    EXPECT_EQ(*again.status, Status::k_eLoaded);
}

TEST_F(GameLoaderTest, RequestsOutsideTheTablesOrOverlappingAreRefused) {
    loadStartupBundles();
    // The manifest is a category of its own, but not one that can be asked for here. The request
    // is refused in the returned result, so the empty callbacks are not needed.
    auto bad = loader->loadAssetsAsync(Cat::k_eManifest, {}, {});
    EXPECT_EQ(bad.error(), "Error ! Asset Category not known to GameLoader::loadAssetsAsync");
    EXPECT_EQ(loader->loadGameAssetsAsync(4, {}).error(),
              "Error ! Game not known to GameLoader::loadGameAssetsAsync");

    Load first, second;
    ASSERT_TRUE(start(Cat::k_eTeenpattiAssets, first));
    EXPECT_EQ(message(), "Loading Game Assets") << "the first game load of the install says so";
    EXPECT_FALSE(start(Cat::k_eTeenpattiAssets, second)) << "two loads with progress cannot overlap";
    // Game 1 is a known game, unlike 4 above, so this refusal comes only from the load that is
    // still running.
    EXPECT_EQ(loader->loadGameAssetsAsync(1, {}).error(), Loader::kLoadingInProgress);
    ASSERT_TRUE(runUntil([&] { return first.status.has_value(); }));
    EXPECT_EQ(message(), "") << "later steps of game loads say nothing";
    bool poker = false;
    // The game number is turned into its category: 3 completes as the poker assets. This call
    // takes no progress callback, and it is accepted now because the first load has ended.
    ASSERT_TRUE(loader->loadGameAssetsAsync(
        3, [&](Cat c, Status s) { poker = c == Cat::k_ePokerAssets && s == Status::k_eLoaded; }));
    ASSERT_TRUE(runUntil([&] { return poker; }));
}

}  // namespace
}  // namespace shell
