// The store's views on the manual clock: the pack list, its badges and counts, the sale tag, the
// currency list's starting currency, the not-enough-chips popup and the success popup, as one
// table of the cases where they are easy to get wrong.

#include <functional>
#include <string>

#include "engine/Text.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/widgets/LabelTick.h"
#include "store/views/NotEnoughChipsPopup.h"
#include "store/views/PaymentSuccessPopupScript.h"
#include "store/views/StoreDropdown.h"
#include "store/views/StoreItemScript.h"
#include "store/views/StoreScript.h"
#include "tests/store/PromotionsFixture.h"

namespace {

namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;

// Adds to the promotions fixture what the table needs: builders for catalogue messages, getters
// that bring a popup up on its own layer (store 1, not enough chips 2, success 3), and readers
// that turn a view's parts into values to compare.
class StoreViews : public Promotions {
  public:
    // The cases below reach these from outside the fixture.
    using Promotions::shown;
    using Promotions::step;
    using Promotions::trackedOf;

    // A row starts from this pack and changes just the field it is about; fields not set here keep
    // the message's defaults.
    static CM::PaymentShopDetails pack(int32_t product, int64_t chips = 5000) {
        CM::PaymentShopDetails d;
        d.productId = product;
        d.gameId = 2;
        d.chips = chips;
        d.price = 99;
        return d;
    }
    // The packs are taken by value so that they can be moved into the message; the emplace has to
    // come first, since the list does not exist until then.
    static CM::PaymentShopResponse shop(std::vector<CM::PaymentShopDetails> packs) {
        CM::PaymentShopResponse psr;
        psr.shopDetails.emplace();
        for (auto& p : packs)
            psr.shopDetails->push_back(std::move(p));
        return psr;
    }
    // Product ids run from 1 to count, so packs(3) holds products 1, 2 and 3, alike in all else.
    static CM::PaymentShopResponse packs(int count) {
        std::vector<CM::PaymentShopDetails> all;
        for (int i = 1; i <= count; ++i)
            all.push_back(pack(i));
        return shop(all);
    }
    // The popups are shown, as the store shows them.
    template <class T>
    T* shownPopup(int layerNumber) {
        T* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<T>(layerNumber, false);
        // A popup already on screen is returned as it is, without a second showPopup or further
        // stepping, so a row can call this repeatedly. A null result is passed on to the caller.
        if (popup && !popup->isShown()) {
            popup->showPopup(0);
            step(60);
        }
        return popup;
    }
    store::StoreScript* storeScript() { return shownPopup<store::StoreScript>(1); }
    // The first pack view after a catalogue of that one pack.
    const store::StoreItemScript::Parts& shownPack(const CM::PaymentShopDetails& d) {
        // Sets a whole new catalogue on each call, so take what you need from the returned parts
        // before calling it again.
        storeScript()->setData(shop({d}));
        step(1);
        return storeScript()->itemList().front()->parts();
    }
    static std::string textOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    void setBalance(int64_t chips) {
        CM::AccountDetailResponse account;
        account.chipsStck = chips;
        shell::GameData::instance().setSocketMessage(account);
    }
    // Puts the player id in front of the name, so for player 77 the key is "77" followed by the
    // name. The id is read at the call, so it must be set beforehand.
    static std::string key(const char* name) {
        return std::to_string(shell::UserData::instance().playerID) + name;
    }
};

// The lambdas capture nothing and get the fixture as an argument; the name labels a failure in the
// test's output.
struct Case {
    const char* name;
    std::function<void(StoreViews&)> run;
};

// All rows run in order on one fixture, so popups and global data carry over from row to row. A
// row that switches on a flag in GameData switches it off again at its end. A failed ASSERT inside
// a row leaves that row's lambda only, and the next row still runs.
TEST_F(StoreViews, EdgeCasesOfTheStoresViews) {
    const Case cases[] = {
        {"five packs after eight leave five views, the extra ones destroyed",
         [](StoreViews& t) {
             t.storeScript()->setData(StoreViews::packs(8));
             t.step(1);
             t.storeScript()->setData(StoreViews::packs(5));
             t.step(1);
             // The list and the panel are counted separately: a view dropped from the list but
             // left under the panel would show up only in the child count.
             EXPECT_EQ(t.storeScript()->itemList().size(), 5u);
             EXPECT_EQ(t.storeScript()->parts().itemPanel->childCount(), 5u);
             EXPECT_EQ(t.storeScript()->totalItemsCount(), 5);
         }},
        {"offer badges by offer type",
         [](StoreViews& t) {
             // Only the first element names std::pair, which fixes the type for the rest. Type 3
             // expects an empty text, so its label must exist even though the badge is hidden.
             for (const auto& [type, text] : {std::pair{1, "Best \nOffer"}, {2, "Most \nPopular"}, {3, ""}}) {
                 auto d = StoreViews::pack(1);
                 d.offerType = type;
                 const auto& p = t.shownPack(d);
                 EXPECT_EQ(StoreViews::shown(p.imgOfferTypeParent.get()), type != 3) << type;
                 EXPECT_EQ(StoreViews::textOf(p.txtOfferType), text) << type;
             }
         }},
        {"discount 0 hides its badge; offer price 0 hides the count before the discount",
         [](StoreViews& t) {
             auto d = StoreViews::pack(1);
             d.discount = 0;
             d.offerPrice = 0;
             const auto& none = t.shownPack(d);
             EXPECT_FALSE(StoreViews::shown(none.imgExtraParent.get()));
             EXPECT_FALSE(StoreViews::shown(none.chipsWithoutDiscount.get()));
             d.discount = 15;
             // Despite its name, offerPrice is displayed as a chip count, the one struck through
             // beside the discounted count: 60000 reads "60,000".
             d.offerPrice = 60000;
             const auto& both = t.shownPack(d);
             EXPECT_TRUE(StoreViews::shown(both.imgExtraParent.get()));
             EXPECT_EQ(StoreViews::textOf(both.txtPercent), "15%");
             EXPECT_TRUE(StoreViews::shown(both.chipsWithoutDiscount.get()));
             EXPECT_EQ(StoreViews::textOf(both.srikeText), "60,000");
             // Struck through from end to end, a longer count by a longer line.
             ASSERT_TRUE(both.strikeLine);
             EXPECT_TRUE(StoreViews::shown(both.strikeLine.get()));
             // Copied as a number because the next shownPack lays out a new catalogue. The lower
             // bound scales with the font: at size 20 the line must be wider than 5 * 0.6 * 20 =
             // 60.
             const float sixDigits = both.strikeLine->sizeDelta().x;
             EXPECT_GT(sixDigits, 5 * 0.6f * both.srikeText->fontSize());
             d.offerPrice = 6000000;
             EXPECT_GT(t.shownPack(d).strikeLine->sizeDelta().x, sixDigits);
         }},
        {"the price as the catalogue gives it, with Indian digit grouping",
         [](StoreViews& t) {
             auto d = StoreViews::pack(1);
             for (const auto& [price, text] : {std::pair{99.0f, "99"}, {1999.0f, "1,999"}}) {
                 d.price = price;
                 EXPECT_EQ(StoreViews::textOf(t.shownPack(d).txtBuyBtnPrice), text);
             }
         }},
        {"a billion chips in the short form, one fewer in full",
         [](StoreViews& t) {
             // Indian grouping keeps the last three digits together and splits the rest into
             // pairs. A crore is 10,000,000, so 1,000,000,000 becomes 100Cr, while 999,999,999 is
             // still written out.
             EXPECT_EQ(StoreViews::textOf(t.shownPack(StoreViews::pack(1, 999'999'999)).txtChipCount),
                       "99,99,99,999");
             EXPECT_EQ(StoreViews::textOf(t.shownPack(StoreViews::pack(1, 1'000'000'000)).txtChipCount),
                       "100Cr");
         }},
        {"the sale tag's time by graphic id",
         [](StoreViews& t) {
             t.storeScript()->setData(StoreViews::packs(1));
             const auto& p = t.storeScript()->parts();
             // In milliseconds, and chosen to span days and hours: 50 hours are 2 days and 2
             // hours. Graphic 2 shows the hours left over after whole days, 50 - 48 = 2, and
             // graphic 1 the whole days, 50 / 24 = 2.
             constexpr int64_t k50Hours = 50LL * 3'600'000;
             CM::PromotionalStoreMessage promo;
             promo.duration = k50Hours;
             promo.graphicId = 2;
             t.storeScript()->setPromoData(promo);
             EXPECT_TRUE(StoreViews::shown(p.storePromTag.get()));
             EXPECT_EQ(StoreViews::textOf(p.storeTxt), "2 hours");
             promo.graphicId = 1;
             t.storeScript()->setPromoData(promo);
             EXPECT_EQ(StoreViews::textOf(p.storeTxt), "2 Day");
             promo.graphicId = 3;
             t.storeScript()->setPromoData(promo);
             // Graphic 3 swaps the fixed text for the timer, so exactly one of the two is visible;
             // graphic 0 below shows neither, and hides the "ends in" part too.
             EXPECT_TRUE(StoreViews::shown(&p.storeTimer->node()));
             EXPECT_FALSE(StoreViews::shown(&p.storeTxt->node()));
             promo.graphicId = 0;
             t.storeScript()->setPromoData(promo);
             EXPECT_FALSE(StoreViews::shown(p.endsIn.get()));
             EXPECT_FALSE(StoreViews::shown(&p.storeTxt->node()));
             EXPECT_FALSE(StoreViews::shown(&p.storeTimer->node()));
             // A new catalogue starts without the promotion.
             t.storeScript()->setData(StoreViews::packs(1));
             EXPECT_FALSE(StoreViews::shown(p.storePromTag.get()));
         }},
        {"the currency list starts on the out-of-chips catalogue's currency, else the last chosen",
         [](StoreViews& t) {
             auto& data = shell::GameData::instance();
             data.isDropDownEnabled = true;
             LS::storeLocally(StoreViews::key(shell::NameConstants::STORE_SELECT_GAME_NUJ_SHOWN), true);
             // The two stored ids differ on purpose, so the result tells which one was used. This
             // one is written once, before both rounds: the second round expects 3 again, so
             // starting on the out-of-chips currency must not overwrite the player's own choice.
             LS::storeLocally(StoreViews::key(shell::NameConstants::STORE_SELECTED_GAME_ID), 3);
             LS::storeLocally(StoreViews::key(shell::NameConstants::STORE_PSR_GAME_ID), 2);
             for (const auto& [outOfChips, currency, name] :
                  {std::tuple{true, 2, "RUMMY"}, std::tuple{false, 3, "POKER"}}) {
                 LS::storeLocally(StoreViews::key(shell::NameConstants::STORE_OPENED_FROM_OUTOFCHIPS),
                                  outOfChips);
                 t.storeScript()->setData(StoreViews::packs(1));
                 store::StoreDropdown* dropdown = store::StoreDropdown::instance();
                 ASSERT_TRUE(dropdown);
                 dropdown->showDropDown(true);
                 EXPECT_EQ(data.selectedGameId, currency) << outOfChips;
                 EXPECT_EQ(dropdown->oldCurrency(), currency);
                 EXPECT_EQ(dropdown->node().find("Header/Label")->getComponent<engine::Text>()->text(), name);
                 // Showing the list uses the out-of-chips mark up, so it decides one opening only;
                 // the first round stores true and must still find false here.
                 EXPECT_FALSE(LS::getBooleanValue(
                     StoreViews::key(shell::NameConstants::STORE_OPENED_FROM_OUTOFCHIPS)));
             }
             data.isDropDownEnabled = false;
         }},
        {"not enough chips: the numbers only when the balance is below a minimum above 0",
         [](StoreViews& t) {
             // With 100 chips, a minimum of 0 or 50 is covered and gives the plain text; 5000 is
             // not, and gives the numbers. Text and numbers are mutually exclusive.
             t.setBalance(100);
             auto* popup = t.shownPopup<store::NotEnoughChipsPopup>(2);
             ASSERT_TRUE(popup);
             for (const auto& [minBuyIn, numbers] :
                  {std::pair{int64_t{0}, false}, {50, false}, {5000, true}}) {
                 popup->setData(minBuyIn);
                 EXPECT_EQ(StoreViews::shown(popup->parts().parentObj.get()), numbers) << minBuyIn;
                 EXPECT_EQ(StoreViews::shown(popup->parts().notEnoughText.get()), !numbers) << minBuyIn;
             }
             // These end values belong to the last round of the loop, so 5000 has to stay last in
             // its list.
             EXPECT_EQ(popup->parts().minimumNeededLabel->getEnd(), 5000);
             EXPECT_EQ(popup->parts().youHaveLabel->getEnd(), 100);
         }},
        {"the success popup: below ten million in full, no offer group without offer chips",
         [](StoreViews& t) {
             auto* popup = t.shownPopup<store::PaymentSuccessPopupScript>(3);
             ASSERT_TRUE(popup);
             // The short form starts earlier here than in the pack list: 10,000,000 is already
             // "1Cr", where a pack is written out up to 999,999,999. The second call reuses the
             // same popup, so it also checks that the hidden offer group and its plus sign can
             // come back.
             popup->setChipValue(9'999'999, 0);
             EXPECT_EQ(StoreViews::textOf(popup->parts().chipValueTxt), "99,99,999");
             EXPECT_FALSE(StoreViews::shown(popup->parts().offerChipsGroup.get()));
             EXPECT_FALSE(StoreViews::shown(popup->parts().plusSymbol.get()));
             popup->setChipValue(10'000'000, 2500);
             EXPECT_EQ(StoreViews::textOf(popup->parts().chipValueTxt), "1Cr");
             EXPECT_TRUE(StoreViews::shown(popup->parts().offerChipsGroup.get()));
             EXPECT_EQ(StoreViews::textOf(popup->parts().offerChipsTxt), "2,500");
         }},
        {"the new store skin takes the new-look template, the classic one comes back without it",
         [](StoreViews& t) {
             // The skin flag is set before the catalogue, whose views are then checked for the
             // look they were built with.
             shell::GameData::instance().isNewStoreSkin = true;
             t.storeScript()->setData(StoreViews::packs(3));
             t.step(1);
             for (const auto& item : t.storeScript()->itemList())
                 EXPECT_EQ(item->look(), store::StoreItemScript::Look::New);
             // One event for the catalogue, though it holds three packs.
             EXPECT_EQ(t.trackedOf("NewStoreEnabled"), 1);
             shell::GameData::instance().isNewStoreSkin = false;
             t.storeScript()->setData(StoreViews::packs(2));
             t.step(1);
             // Two children mean that the three new-look views have left the panel, not merely the
             // list.
             EXPECT_EQ(t.storeScript()->parts().itemPanel->childCount(), 2u);
             for (const auto& item : t.storeScript()->itemList())
                 EXPECT_EQ(item->look(), store::StoreItemScript::Look::Classic);
         }},
    };
    // Must precede the rows, because the storage keys are built from this id while they run.
    shell::UserData::instance().playerID = 77;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
    }
}

}  // namespace
