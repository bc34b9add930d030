// The coin and chip notices: the summary's rows and number forms, and the animation stopped
// midway.

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "lobby/LobbyTemplates.h"
#include "lobby/popups/ConversionAnimPopup.h"
#include "lobby/popups/ConversionInfoPopupScript.h"
#include "lobby/popups/ConversionPopup.h"
#include "messages/common/CommonMessage/CommonAccountUxResponse.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/lobby/widgets/LobbyFixture.h"

namespace lobby::testing {
namespace {

namespace CM = CommonMessage;

// The result is passed in rather than worked out from chips and multiplier, so a test can pair
// values that don't multiply out, such as 100000000 x 1 giving 999999999, to reach a number-form
// limit.
CM::ChipsConversion row(int32_t gid, int64_t chips, double multiplier, int64_t result) {
    CM::ChipsConversion r;
    r.gid = gid;
    r.chips = chips;
    r.multiplier = multiplier;
    r.resultchips = result;
    return r;
}

// The registry asks for each notice by the common list's path, and the lobby's template stands
// there, so the notice a lobby asks for is the lobby's own.
TEST(ConversionNoticeTemplates, EachStandsAtTheListedPathItsRegistryRowNames) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Assets assets{engine};
    // Fills the registry that has() reads below. The two checks belong together: the first ties a
    // class name to its path, the second proves that a template stands at that path.
    LobbyTemplates::registerAll(assets.templates());
    const std::pair<const char*, const char*> notices[] = {
        {ConversionAnimPopup::CLASSNAME, ConversionAnimPopup::kTemplatePath},
        {ConversionPopup::CLASSNAME, ConversionPopup::kTemplatePath},
        {ConversionInfoPopupScript::CLASSNAME, ConversionInfoPopupScript::kTemplatePath},
    };
    for (const auto& [type, path] : notices) {
        SCOPED_TRACE(type);
        EXPECT_EQ(shell::PrefabInstantiator::Instance().pathFor(type), path);
        EXPECT_TRUE(assets.templates().has(path));
    }
}

class ConversionNoticesTest : public LobbyFixture {
  protected:
    // Builds the popup straight onto a layer3 node, without going through the registry. The node
    // holds the component, so the reference is good only while that node lives.
    ConversionPopup& summary() {
        engine::Node& n = lobby->layers().layer3->addChild("ConversionPopup");
        ConversionPopup::build(n);
        return *n.getComponent<ConversionPopup>();
    }
    static std::string textOf(const engine::Ref<engine::Text>& t) { return t->text(); }
    static CM::CommonAccountUxResponse answer(std::vector<CM::ChipsConversion> rows) {
        CM::CommonAccountUxResponse r;
        r.type = 1;
        // The list is made present even when there are no rows, so answer({}) carries an empty
        // list and not an absent one.
        r.chipsConversionList.emplace();
        for (auto& x : rows)
            r.chipsConversionList->push_back(x);
        return r;
    }
};

TEST_F(ConversionNoticesTest, TwoRowsPutTheTeenPattiRowFirstOnlyWhenTheServerDoes) {
    ConversionPopup& popup = summary();
    // The rows go in as gid 2, then gid 1. Their results add up to 3750 + 999999999 = 1000003749,
    // just above the two-row limit.
    ASSERT_TRUE(popup.setData(answer({row(2, 1500, 2.5, 3750), row(1, 100000000, 1, 999999999)})));
    EXPECT_EQ(popup.rowShown(), 2);
    const auto& p = popup.parts();
    EXPECT_TRUE(p.multipleView->activeSelf());
    EXPECT_FALSE(p.singleView->activeSelf());
    EXPECT_EQ(textOf(p.mchipAmnt1), "10Cr  x 1")
        << "the second server row leads; short form from 100,000,000";
    EXPECT_EQ(textOf(p.mchipAmnt2), "1,500  x 2.5");
    EXPECT_EQ(textOf(p.mchipAmntTotal2), "3,750");
    // The two-row total switches only above 999,999,999.
    EXPECT_EQ(textOf(p.mJVTotalChips), popup.groupedUpTo(1000003749, 999999999));
    // The line above takes its expected text from the popup's own formatter, so this check proves
    // separately that the short form was chosen.
    EXPECT_NE(textOf(p.mJVTotalChips).find("Cr"), std::string::npos);
}

TEST_F(ConversionNoticesTest, OneRowShowsInFullUpTo99999999AndNoRowsStayClosed) {
    ConversionPopup& popup = summary();
    // 99999999 is the largest single-row total written in full; one more, in the next answer,
    // turns it into 10Cr. This limit is lower than the 999999999 of the two-row total.
    ASSERT_TRUE(popup.setData(answer({row(2, 40, 0.5, 99999999)})));
    const auto& p = popup.parts();
    EXPECT_EQ(popup.rowShown(), 1);
    EXPECT_TRUE(p.qzIcon->activeSelf());
    EXPECT_FALSE(p.qxtIcon->activeSelf());
    EXPECT_EQ(textOf(p.sTotalChips), "9,99,99,999");
    EXPECT_EQ(textOf(p.singleRowsecondBulletText), "Your Rummy chips are converted into");
    ASSERT_TRUE(popup.setData(answer({row(1, 40, 0.5, 100000000)})));
    EXPECT_EQ(textOf(p.sTotalChips), "10Cr");
    // The same popup has just shown a row, so a refused answer must also put the single view away.
    EXPECT_FALSE(popup.setData(answer({}))) << "nothing to show";
    EXPECT_FALSE(p.singleView->activeSelf());
}

// Whether the stopped animation is stored as seen (it is not: it plays again) is proven end to end,
// where a lobby scene gives the animation its key.
TEST_F(ConversionNoticesTest, StoppingTheAnimationCancelsEveryPendingStep) {
    engine::Node& n = lobby->layers().layer3->addChild("ConversionAnimPopup");
    ConversionAnimPopup::build(n);
    ConversionAnimPopup& popup = *n.getComponent<ConversionAnimPopup>();
    n.setActive(true);
    popup.setData();
    // Proves that a step is pending before the stop; without it the next check would also pass for
    // an animation that never started.
    EXPECT_TRUE(engine_->scheduler().isInvoking(popup, "delayTokenDisplay"));
    popup.killConversionAnimation();
    // Asked without a step name, so a pending step other than delayTokenDisplay would fail it too.
    EXPECT_FALSE(engine_->scheduler().isInvoking(popup));
    EXPECT_FALSE(n.activeSelf());
    EXPECT_EQ(popup.playingIn(), -1);
}

}  // namespace
}  // namespace lobby::testing
