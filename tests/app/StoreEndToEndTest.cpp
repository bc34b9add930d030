// The purchase flow in the running client against the fake game server and the sandbox store,
// scripted through the store test extension: the happy path, crashes mid-purchase and restarts,
// the server's answers and the client's guards, as one table of cases.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <algorithm>
#include <initializer_list>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/Claim.h"
#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/EarnChipsRequest.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/InviteBounsRequest.h"
#include "messages/common/CommonMessage/PaymentCompleteRequest.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitRequest.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PopupRequest.h"
#include "messages/common/CommonMessage/ReturningBonusClaimRequest.h"
#include "messages/common/CommonMessage/ReturningBonusInfo.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;

// Object paths as the client's test commands take them, from the root of the scene down. kItems
// ends in a slash because callers append the item, as in StoreItem0/BuyButton; the others name one
// object and are used as they stand or with a further part added.
constexpr const char* kStore = "PopupCanvas/Layer1/store";
constexpr const char* kItems = "PopupCanvas/Layer1/store/PopupPrefab/PopupView/ItemList/Content/";
constexpr const char* kSuccess = "PopupCanvas/Layer3/TransactionSuccessful";
constexpr const char* kFailure = "PopupCanvas/Layer3/TransactionFailed";
constexpr const char* kTryAgain = "PopupCanvas/Layer3/TransactionFailed/PopupPrefab/PopupView/TryAgainButton";
constexpr const char* kBusy = "PopupCanvas/BusyCursor";

// Action 0 is a tap. The path goes into the JSON unescaped, so it must hold no quote or backslash.
// Taps go out with send and not ask: what they lead to is seen in the next frame, a visible object
// or the log.
std::string press(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}

// Transaction ids without their ledger's mark: "SBX.1".
std::string serial(const std::string& text) {
    // The mark is sixteen lowercase hex digits between two dots, so SBX.0123456789abcdef.1 becomes
    // SBX.1. Every match is replaced, which lets the same function shorten one id or a whole
    // ledger listing; text without a mark comes back unchanged.
    return std::regex_replace(text, std::regex(R"(SBX\.[0-9a-f]{16}\.)"), "SBX.");
}

// Action 1 asks for the words an object shows and gives the reply back as it came. Action 2, used
// further down, answers "True" or "False" for visibility instead.
std::string text(ClientProcess& client, const std::string& path) {
    return client.ask(R"({"action":1,"path":")" + path + R"("})");
}

// Fixture for the purchase tests. The cases are static members that take the fixture as an
// argument, so a table can hold them as plain functions while they still reach the protected
// helpers. A gtest ASSERT leaves just the function it stands in and needs a void one, which is why
// the helpers that return a value use EXPECT or hand back a plain bool.
class StoreEndToEnd : public GuestSession {
  protected:
    // A signed-in client on the main lobby.
    std::unique_ptr<ClientProcess> signedIn(const std::vector<std::string>& beforeLogin = {}) {
        // The commands run between the start and the login, so a store told to hold or cancel is
        // already doing so when the login hands over old purchases or a case starts a new one.
        auto client = start();
        for (const std::string& command : beforeLogin)
            EXPECT_EQ(client->ask(command), "ok");
        signInAsGuest(*client);
        return client;
    }
    // Signs in as a guest from the sign-in scene; the main-lobby answer is `lobby`.
    void signInWithLobby(ClientProcess& client, const CM::XJMainLobbyResponse& lobby) {
        // Walks the login by hand so that the lobby answer can be chosen. Each answer goes out
        // after its request has arrived: user id, then handshake, then main lobby. Scene 2 is the
        // sign-in scene and scene 3 the main lobby, and reaching scene 3 shows the client took the
        // lobby answer.
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        answer(userId());
        ASSERT_TRUE(server.expectFrame(CM::HandShake::CLASS_ID, 10s)) << log();
        answer(CM::HandShakeResponse{});
        ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
        answer(lobby);
        ASSERT_TRUE(waitForScene(client, 3)) << log();
    }
    // Opens the store from the lobby and answers with packs 5 and 6 of rummy chips.
    void openStore(ClientProcess& client) {
        // The popup is opened by a test command and not by a tap, so this works without depending
        // on where a lobby keeps its buy button; the buttons have tests of their own.
        EXPECT_EQ(client.ask("test:controller showStorePopup"), "ok");
        ASSERT_TRUE(server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s)) << log();
        CM::PaymentShopResponse shop;
        // The list is optional in the message, so it has to be created before packs can be pushed
        // through the arrow.
        shop.shopDetails.emplace();
        for (int32_t product : {5, 6}) {
            CM::PaymentShopDetails pack;
            pack.productId = product;
            pack.gameId = 2;
            // Chips and price follow from the product id: pack 5 has 15000 chips for 100 and pack
            // 6 has 18000 for 120. Their game, 2, is the gid that the happy path expects back in
            // the completion.
            pack.chips = product * 3000;
            pack.price = static_cast<float>(product * 20);
            shop.shopDetails->push_back(pack);
        }
        answer(shop);
        ASSERT_TRUE(waitForVisible(client, kStore, true)) << log();
        // The store registers the packs on its own thread, and a tap before that is refused as on
        // a phone: wait for both to be on sale.
        ASSERT_TRUE(waitForPacksOnSale()) << log();
    }
    // Looks through the log for a line that lists the wanted ids, up to 1000 times with 20 ms
    // between, so about 20 s plus the time for reading. The ids must stand together on one line: a
    // line with 5 and another with 6 do not add up to both packs being on sale.
    bool waitForPacksOnSale(std::initializer_list<const char*> products = {"5", "6"}) const {
        for (int i = 0; i < 1000; ++i) {
            const std::string text = log();
            // Steps from one announcement to the next, since an early one may list fewer packs
            // than a later one. The search resumes one character further on, or it would find the
            // same place for ever.
            for (std::size_t at = text.find("OnInitialized : available : "); at != std::string::npos;
                 at = text.find("OnInitialized : available : ", at + 1)) {
                // On a last line without a newline yet, find gives npos and the length becomes
                // huge; substr cuts it to what is there, so the unfinished line is still looked
                // at.
                const std::string line = text.substr(at, text.find('\n', at) - at);
                if (std::all_of(products.begin(), products.end(),
                                [&](const char* id) { return line.find(id) != std::string::npos; }))
                    return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Taps the pack and answers its order; true when the order went out.
    bool buy(ClientProcess& client, int item, int32_t product, const std::string& order) {
        // The item is a place in the list and the product is the id sold there: after openStore,
        // item 0 is product 5 and item 1 is product 6. The inner brackets make a std::string
        // first, because kItems and a literal are both bare pointers and cannot be added.
        client.send(press(kItems + ("StoreItem" + std::to_string(item)) + "/BuyButton"));
        auto request = server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s);
        if (!request)
            return false;
        EXPECT_EQ(member(request->message(), "productId"), std::to_string(product));
        // The order id chosen here is what the completion must bring back, so cases give different
        // ids to purchases they need to tell apart.
        CM::PaymentInitResponse response;
        response.productId = product;
        response.orderId = order;
        answer(response);
        return true;
    }
    // The next completion the client sends, as JSON ("" when none comes).
    std::string completion(std::chrono::milliseconds timeout = 10s) {
        // An empty string stands for a timeout. Cases use that both ways: a short timeout with ""
        // expected shows that nothing went out, and a non-empty result shows that something did.
        auto frame = server.expectFrame(CM::PaymentCompleteRequest::CLASS_ID, timeout);
        return frame ? frame->message() : "";
    }
    // The server's answer: a success credits the transaction once, whatever it is told again.
    void settle(const std::string& request, int32_t status) {
        // Status 1 is success and 2 a refusal; the tables also send 0 and 3, which are neither.
        // Just a success enters the set, under the full id with its mark, so the same transaction
        // settled twice still counts as one.
        if (status == 1)
            credited.insert(member(request, "transactionId"));
        CM::PaymentCompleteResponse response;
        response.status = status;
        // The product is taken from the request, so the answer fits whichever purchase is being
        // settled; the chip count is the same for both packs.
        response.productId = std::stoi(member(request, "productId"));
        response.chips = 15000;
        response.chipDetails.emplace();
        answer(response);
    }
    void crash(std::unique_ptr<ClientProcess>& client) {
        // SIGKILL cannot be caught, so the client has no chance to save anything on its way out,
        // and the next start finds what had been written by then. Waiting for the end keeps two
        // clients from having the data folder open at once.
        client->signal(SIGKILL);
        EXPECT_TRUE(client->waitFor(10s));
        client.reset();
    }
    // The ledger as the store test extension lists it, its transaction ids without their mark.
    std::string ledger(ClientProcess& client) { return serial(client.ask("test:store ledger")); }
    // Waits until the ledger reads as wanted (about 10 s at most).
    bool waitForLedger(ClientProcess& client, const std::string& wanted) {
        // The client confirms a purchase to the store some time after the server's answer, so the
        // ledger is polled. The comparison is of the whole text: entries in order, each as id,
        // product, order and state, for example SBX.1 5 ORD-1 pending, and [] for an empty ledger.
        for (int i = 0; i < 500; ++i) {
            if (ledger(client) == wanted)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // A player's key in the preferences of a stopped client.
    std::string storedKey(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string value = "<none>";
        // Opened read-only, so that looking at the preferences neither creates nor changes them.
        if (sqlite3_open_v2((data / "data" / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &q, nullptr);
            // The key is bound and not pasted into the SQL, and SQLITE_TRANSIENT makes SQLite keep
            // its own copy.
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and is gone after finalize, so it is copied into
            // the result first.
            if (sqlite3_step(q) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            sqlite3_finalize(q);
        }
        // SQLite wants the handle closed even when opening failed, so this stands outside the if;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return value;
    }
    void stop(std::unique_ptr<ClientProcess>& client) {
        // SIGTERM asks for an orderly end, and the exit code must be 0, whereas crash accepts any
        // end. Cases that read the preferences or the ledger file stop the client this way first,
        // so the files are closed and complete.
        client->signal(SIGTERM);
        EXPECT_EQ(client->waitFor(10s), 0);
        client.reset();
    }

    // The deal's buy button orders its pack; the order is answered and the purchase completes and is
    // credited as any store purchase.
    void buyThroughTheStore(ClientProcess& client, const std::string& buyButton, int32_t product,
                            std::optional<int64_t> receiver = std::nullopt) {
        // The deal registers its pack with the store on its own thread, and a tap before that
        // ends without a purchase, as on a phone.
        const std::string id = std::to_string(product);
        // Waits for this one id and not for the default pair, since a deal need not put both packs
        // on sale.
        ASSERT_TRUE(waitForPacksOnSale({id.c_str()})) << log();
        client.send(press(buyButton));
        auto order = server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s);
        ASSERT_TRUE(order) << log();
        EXPECT_EQ(member(order->message(), "productId"), std::to_string(product));
        // A receiver is passed for a deal at a table, where the order must be addressed to that
        // table. Deals in the lobby leave it out and the address is not looked at.
        if (receiver) {
            EXPECT_EQ(order->receiverID, *receiver) << "the send fills the table in";
        }
        CM::PaymentInitResponse response;
        response.productId = product;
        response.orderId = "ORD-D";
        answer(response);
        auto done = server.expectFrame(CM::PaymentCompleteRequest::CLASS_ID, 10s);
        ASSERT_TRUE(done) << log();
        EXPECT_EQ(member(done->message(), "status"), "1") << done->message();
        EXPECT_EQ(member(done->message(), "productId"), std::to_string(product));
        EXPECT_EQ(member(done->message(), "orderId"), "ORD-D");
        // This local is the server's answer and hides the fixture's set of the same name, so
        // purchases made through this helper do not show up in the set.
        CM::PaymentCompleteResponse credited;
        credited.status = 1;
        credited.productId = product;
        credited.chips = 50000;
        credited.chipDetails.emplace();
        answer(credited);
        EXPECT_TRUE(waitForVisible(client, kSuccess, true)) << log();
    }

    // Full transaction ids the fake server has credited. settle adds to it on success, and the
    // cases add to it by hand where the server credited but its answer was lost. The tables clear
    // it between rows, so a size of 1 at the end means that one transaction was paid for, however
    // many completions arrived.
    std::set<std::string> credited;

    // ---- the cases ----

    static void happyPath(StoreEndToEnd& t) {
        // Follows one purchase through its whole path: the order is answered, the store approves,
        // the completion goes out, the server's success is shown, and then the store entry turns
        // consumed.
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        const std::string done = t.completion();
        EXPECT_EQ(member(done, "status"), "1");
        EXPECT_EQ(member(done, "productId"), "5");
        EXPECT_EQ(member(done, "orderId"), "ORD-1");
        EXPECT_EQ(serial(member(done, "transactionId")), "SBX.1");
        EXPECT_EQ(member(done, "gid"), "2");
        // The token's content is left open and just its length is checked; other cases compare it
        // between two completions.
        EXPECT_EQ(member(done, "payload").size(), 32u) << "the purchase token: " << done;
        t.settle(done, 1);
        EXPECT_TRUE(t.waitForVisible(*client, kSuccess, true)) << t.log();
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << t.ledger(*client);
        t.stop(client);
        EXPECT_EQ(t.credited.size(), 1u);
        // Read after the stop, as storedKey needs the client gone. The keys end in 77, the guest's
        // player id, and must be there but blank.
        for (const char* key :
             {"productID77", "orderID77", "paymentPayload77", "paymentSignature77", "paymentTransactionId77"})
            EXPECT_EQ(t.storedKey(key), "") << key;
    }

    // Killed after the store approved; the next login hands the purchase over again and completes it
    // with its own product and order. With serverCredited the server had credited it already.
    static void crashAfterApproval(StoreEndToEnd& t, bool serverCredited) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        // The completion is taken from the server but not answered, so the client dies with the
        // purchase approved and unconfirmed.
        const std::string first = t.completion();
        ASSERT_EQ(serial(member(first, "transactionId")), "SBX.1") << first;
        // Plays a server that credited without its answer getting through. The set then already
        // holds the id, and the size of 1 at the end holds just if the second completion brings
        // the very same id.
        if (serverCredited)
            t.credited.insert(member(first, "transactionId"));
        t.crash(client);

        client = t.signedIn();
        const std::string again = t.completion();
        EXPECT_EQ(member(again, "productId"), "5") << again;
        EXPECT_EQ(member(again, "orderId"), "ORD-1") << again;
        EXPECT_EQ(serial(member(again, "transactionId")), "SBX.1") << again;
        // The same payload as before the crash shows that the old purchase came back, and not a
        // new one for the same product.
        EXPECT_EQ(member(again, "payload"), member(first, "payload"));
        t.settle(again, 1);
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << t.ledger(*client);
        EXPECT_EQ(t.credited.size(), 1u);
    }

    // A restart hands A over while B is being bought: each completion carries its own purchase.
    static void secondPurchaseDuringRedelivery(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-A"));
        ASSERT_FALSE(t.completion().empty());
        t.crash(client);

        // With the store on hold from before the login, B cannot be approved until the case says
        // so. A, approved in the earlier run, is handed over meanwhile, and its completion is
        // therefore expected first.
        client = t.signedIn({"test:store hold"});
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 1, 6, "ORD-B"));
        EXPECT_EQ(client->ask("test:store approve"), "ok");
        const std::string a = t.completion();
        const std::string b = t.completion();
        // Product and order are joined into one text so that a mix-up, such as product 6 with
        // ORD-A, fails as a pair.
        EXPECT_EQ(member(a, "productId") + " " + member(a, "orderId"), "5 ORD-A") << a;
        EXPECT_EQ(member(b, "productId") + " " + member(b, "orderId"), "6 ORD-B") << b;
        t.settle(a, 1);
        t.settle(b, 1);
        // The serials carry on over the restart: B gets 2 because the ledger with A in it was
        // kept.
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-A consumed","SBX.2 6 ORD-B consumed"])"))
            << t.ledger(*client);
    }

    static void doubleTap(StoreEndToEnd& t) {
        // The first order is left unanswered, so the second tap arrives while a purchase is under
        // way and must be swallowed. That nothing comes can be shown just by waiting, here for 1.5
        // s.
        auto client = t.signedIn({"test:store hold"});
        t.openStore(*client);
        const std::string tap = press(std::string(kItems) + "StoreItem0/BuyButton");
        client->send(tap);
        client->send(tap);
        ASSERT_TRUE(t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s)) << t.log();
        EXPECT_FALSE(t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 1500ms)) << "a second order";
    }

    // Neither success nor failure: the keys go, the purchase stays with the store and comes again
    // at the next start.
    static void unexpectedStatus(StoreEndToEnd& t, int32_t status) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        // The server has seen the completion, but a status other than 1 credits nothing and must
        // not confirm the purchase to the store.
        t.settle(t.completion(), status);
        EXPECT_TRUE(t.waitForVisible(*client, kBusy, false));
        // Asked once and not polled, as the entry should not have changed. The busy cursor going
        // is the sign that the client has dealt with the answer.
        EXPECT_EQ(t.ledger(*client), R"(["SBX.1 5 ORD-1 pending"])");
        t.stop(client);
        EXPECT_EQ(t.storedKey("productID77"), "");
        EXPECT_EQ(t.storedKey("paymentPayload77"), "");

        client = t.signedIn();
        // The login alone brings the completion back: no tap and no new order. It still names
        // ORD-1, although the product and payload keys read blank after the stop.
        const std::string again = t.completion();
        EXPECT_EQ(serial(member(again, "transactionId")), "SBX.1") << again;
        EXPECT_EQ(member(again, "orderId"), "ORD-1") << again;
    }

    // The server refused the receipt; try again sends the same receipt, not a new order the store
    // would refuse.
    static void failureThenTryAgain(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        const std::string first = t.completion();
        t.settle(first, 2);
        ASSERT_TRUE(t.waitForVisible(*client, kFailure, true)) << t.log();
        client->send(press(kTryAgain));
        // A client that ordered anew would send an order request and no completion, so this would
        // time out with an empty text and the checks below would fail.
        const std::string again = t.completion();
        EXPECT_EQ(member(again, "status"), "1") << again;
        EXPECT_EQ(serial(member(again, "transactionId")), "SBX.1") << again;
        // The retry is a success report for the same transaction, with the token the server
        // refused a moment ago; this time the server accepts it and the entry can be consumed.
        EXPECT_EQ(member(again, "payload"), member(first, "payload"));
        EXPECT_EQ(member(again, "orderId"), "ORD-1");
        t.settle(again, 1);
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << t.ledger(*client);
    }

    // A store failure reaches the server as a failure report; try again then orders anew.
    static void storeFailureThenTryAgain(StoreEndToEnd& t) {
        auto client = t.signedIn({"test:store cancel"});
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        // The order is made with the server before the store is asked for payment, so a purchase
        // the store turns down already has an order id, and the report to the server names it.
        const std::string report = t.completion();
        EXPECT_EQ(member(report, "status"), "2") << report;
        EXPECT_EQ(member(report, "errorCode"), "4") << report;
        EXPECT_EQ(member(report, "orderId"), "ORD-1") << report;
        t.settle(report, 2);
        ASSERT_TRUE(t.waitForVisible(*client, kFailure, true)) << t.log();
        client->send(press(kTryAgain));
        // Nothing was paid here, so there is no receipt to send again. Try again must start from a
        // new order for the same product, unlike the case above.
        auto order = t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s);
        ASSERT_TRUE(order) << t.log();
        EXPECT_EQ(member(order->message(), "productId"), "5");
        // A cancelled purchase leaves no entry, and the new order has not been answered, so the
        // store has not been asked again.
        EXPECT_EQ(t.ledger(*client), "[]");
    }

    static void productLookupFails(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        client->send(press(std::string(kItems) + "StoreItem0/BuyButton"));
        ASSERT_TRUE(t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s));
        CM::PaymentInitResponse unknown;
        // The answer names a product that is not among the packs on sale. The client must then end
        // the purchase itself: the cursor goes, no completion is sent and the ledger stays empty.
        unknown.productId = 999;
        unknown.orderId = "ORD-9";
        t.answer(unknown);
        EXPECT_TRUE(t.waitForVisible(*client, kBusy, false)) << "the busy cursor did not go";
        EXPECT_FALSE(t.server.expectFrame(CM::PaymentCompleteRequest::CLASS_ID, 1s));
        EXPECT_EQ(t.ledger(*client), "[]");
    }
};

// One row of the table. A std::function holds both the plain static cases and the lambdas that fix
// an extra argument, such as a status; the name appears in the trace of a failure.
struct PurchaseCase {
    const char* name;
    std::function<void(StoreEndToEnd&)> run;
};

TEST_F(StoreEndToEnd, PurchasesReachTheServerOnceAndAreConfirmedOnlyAfterItsSuccess) {
    // A case that fails an ASSERT ends there and the loop goes on to the next row, so one run
    // reports on all of them.
    const PurchaseCase cases[] = {
        {"happy path", StoreEndToEnd::happyPath},
        {"crash after the store approved",
         [](StoreEndToEnd& t) { StoreEndToEnd::crashAfterApproval(t, false); }},
        {"crash after the server credited",
         [](StoreEndToEnd& t) { StoreEndToEnd::crashAfterApproval(t, true); }},
        {"B bought while A is handed over again", StoreEndToEnd::secondPurchaseDuringRedelivery},
        {"double tap", StoreEndToEnd::doubleTap},
        {"status 0", [](StoreEndToEnd& t) { StoreEndToEnd::unexpectedStatus(t, 0); }},
        {"status 3", [](StoreEndToEnd& t) { StoreEndToEnd::unexpectedStatus(t, 3); }},
        {"status 2 then try again", StoreEndToEnd::failureThenTryAgain},
        {"store cancel then try again", StoreEndToEnd::storeFailureThenTryAgain},
        {"product lookup fails", StoreEndToEnd::productLookupFails},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh data folder: its own ledger and keys.
        std::filesystem::remove_all(data / "data");
        // All rows run in one test and so share one fixture; without this, ids credited in an
        // earlier row would be counted in the next.
        credited.clear();
        c.run(*this);
        // Throws away frames the case left unread, without waiting for more. A leftover order or
        // completion would otherwise be taken for the next row's.
        while (server.nextFrame(0ms)) {
        }
    }
}

// A purchase cut off at each step, by a killed client or a dropped connection: after the next
// login its completion goes out once, is credited once, and never goes out again.
TEST_F(StoreEndToEnd, APurchaseCutOffAtAnyStepIsCompletedOnceAfterTheNextLogin) {
    // Where the purchase is cut. The first two keep the store on hold: BeforeApproval is cut with
    // the hold still on, WhileApproving drops the connection and then approves. The other two let
    // the completion reach the server, which has either not credited it or credited it without the
    // client hearing so.
    enum class Cut { BeforeApproval, WhileApproving, CompletionUnanswered, AnswerLost };
    // With kill the client process dies and a new one reads what was saved; without it the same
    // process lives on with its memory and loses just the connection.
    struct FaultPoint {
        const char* name;
        bool kill;
        Cut cut;
    };
    const FaultPoint points[] = {
        {"kill before the store approved", true, Cut::BeforeApproval},
        {"kill after the completion went out", true, Cut::CompletionUnanswered},
        {"kill after the server credited, its answer lost", true, Cut::AnswerLost},
        {"connection dropped while the store approved", false, Cut::WhileApproving},
        {"connection dropped after the completion went out", false, Cut::CompletionUnanswered},
        {"connection dropped after the server credited, its answer lost", false, Cut::AnswerLost},
    };
    // The client redials after 3 s there, so a completion sent meanwhile has no connection to go on.
    const std::vector<std::string> slowRedial = {"--redial-delay", "3"};
    for (const FaultPoint& p : points) {
        SCOPED_TRACE(p.name);
        std::filesystem::remove_all(data / "data");
        // The clearing stands at the top of the loop because one kind of cut leaves the body early
        // with continue; at the bottom it would be skipped for that row.
        credited.clear();
        while (server.nextFrame(0ms)) {
        }
        auto client = start(0, p.cut == Cut::WhileApproving ? slowRedial : std::vector<std::string>{});
        // The hold is set before signing in, so the purchase cannot be approved before the cut.
        if (p.cut == Cut::BeforeApproval || p.cut == Cut::WhileApproving) {
            EXPECT_EQ(client->ask("test:store hold"), "ok");
        }
        signInAsGuest(*client);
        openStore(*client);
        ASSERT_TRUE(buy(*client, 0, 5, "ORD-1"));
        std::string first;
        if (p.cut == Cut::WhileApproving) {
            // Drop first, approve second: the store must finish while there is no connection. The
            // pending entry proves that it did, and the empty completion that nothing was sent.
            // All of this has to fit into the 3 s before the client redials.
            server.dropConnection();
            ASSERT_TRUE(waitForVisible(*client, kReconnecting, true)) << log();
            EXPECT_EQ(client->ask("test:store approve"), "ok");
            ASSERT_TRUE(waitForLedger(*client, R"(["SBX.1 5 ORD-1 pending"])")) << ledger(*client);
            EXPECT_EQ(completion(500ms), "") << "nothing can go out while the connection is down";
        } else if (p.cut != Cut::BeforeApproval) {
            first = completion();
            ASSERT_EQ(serial(member(first, "transactionId")), "SBX.1") << first;
            // The server's record is made by hand and no answer is sent, which to the client looks
            // the same as a completion that was not handled.
            if (p.cut == Cut::AnswerLost)
                credited.insert(member(first, "transactionId"));
        }
        // Three ways back to a login: a new process after a kill, a drop and reconnect when the
        // connection is still up, and, for WhileApproving, waiting for the redial of the
        // connection dropped above.
        if (p.kill) {
            crash(client);
            client = start();
            signInAsGuest(*client);
        } else if (p.cut != Cut::WhileApproving) {
            dropAndReconnect(*client);
            finishLogin();
        } else {
            // The count is read while the client is still waiting to redial, so one more than that
            // is the redial itself. Were it read after the redial, this would wait for a
            // connection that does not come.
            ASSERT_TRUE(server.waitForConnections(server.connectionCount() + 1, 10s)) << log();
            expectUserIdRequest();
            finishLogin();
        }

        if (p.cut == Cut::BeforeApproval) {
            // Nothing was bought: nothing to send, and the pack is on sale again.
            EXPECT_EQ(completion(1500ms), "");
            EXPECT_EQ(ledger(*client), "[]");
            continue;
        }
        const std::string again = completion();
        ASSERT_FALSE(again.empty()) << "the purchase did not go out again: " << log();
        // The four fields are joined so that one comparison covers status, product, order and
        // transaction, and a failure shows them together.
        EXPECT_EQ(member(again, "status") + " " + member(again, "productId") + " " +
                      member(again, "orderId") + " " + serial(member(again, "transactionId")),
                  "1 5 ORD-1 SBX.1")
            << again;
        // WhileApproving has no first completion to compare with, as none got out before the
        // reconnect.
        if (!first.empty()) {
            EXPECT_EQ(member(again, "payload"), member(first, "payload"));
        }
        // Checked before the server answers, when the purchase is still unconfirmed and a second
        // sending would be most likely.
        EXPECT_EQ(completion(1500ms), "") << "a second completion for one order";
        settle(again, 1);
        EXPECT_TRUE(waitForVisible(*client, kSuccess, true)) << log();
        EXPECT_TRUE(waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << ledger(*client);
        // In the rows where the answer was lost, the id was put in by hand and again by settle;
        // the size stays 1 just if both are the same transaction.
        EXPECT_EQ(credited.size(), 1u);
        // Confirmed, it never goes out again.
        dropAndReconnect(*client);
        // One more login after the entry was consumed: the login is what brought the purchase back
        // before, so it is the moment at which a confirmed one must stay quiet.
        finishLogin();
        EXPECT_EQ(completion(1s), "") << "a confirmed purchase went out again";
        stop(client);
        EXPECT_EQ(storedKey("productID77"), "");
        EXPECT_EQ(storedKey("paymentPayload77"), "");
    }
}

// The busy cursor gives up only on the game server: the store's purchase dialog may stay open
// past the answer budget, and the cursor stays, with no toast, until the store answers. From
// then the completion waits for the server, with the whole budget.
TEST_F(StoreEndToEnd, APurchaseDialogOpenPastTheAnswerBudgetKeepsTheBusyCursor) {
    // Must match the number given to --login-timeout below, which sets the client's answer budget
    // in seconds.
    constexpr auto kBudget = 2s;
    // Asks once and reports the state of that moment, where waitForVisible would wait for the
    // wanted state to come. The loop below needs it to catch a cursor that went too early.
    const auto visible = [](ClientProcess& client, const char* path) {
        return client.ask(std::string(R"({"action":2,"path":")") + path + R"("})");
    };
    struct HeldPurchase {
        const char* name;
        bool serverAnswers;
    };
    const HeldPurchase cases[] = {
        {"the server credits the purchase", true},
        {"the server never answers the completion", false},
    };
    for (const HeldPurchase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data / "data");
        auto client = start(0, {"--login-timeout", "2"});
        EXPECT_EQ(client->ask("test:store hold"), "ok");
        signInAsGuest(*client);
        // The login's toast must be gone first, since from here on any visible toast counts as the
        // client giving up.
        ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false)) << log();
        openStore(*client);
        ASSERT_TRUE(buy(*client, 0, 5, "ORD-1"));
        // Waits until the purchase has been passed to the store; the time measured from the next
        // lines on is then time with the dialog open, not time spent on the order.
        ASSERT_TRUE(waitForLog("BuyProductID : purchasing 5")) << log();
        // The dialog stays open for one and a half budgets.
        const auto opened = std::chrono::steady_clock::now();
        // 2 s times 3 and halved is 3 s. A cursor whose budget ran from the tap would go after
        // about 2 s, inside this loop, and be caught at the next look, 100 ms later at most apart
        // from the asking.
        while (std::chrono::steady_clock::now() - opened < kBudget * 3 / 2) {
            ASSERT_EQ(visible(*client, kBusy), "True")
                << "the busy cursor went while the store's dialog was open";
            ASSERT_EQ(visible(*client, "PopupCanvas/Toast"), "False")
                << labelOf(*client, "PopupCanvas/Toast/ToastText");
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_EQ(client->ask("test:store approve"), "ok");
        const std::string done = completion();
        ASSERT_EQ(member(done, "orderId"), "ORD-1") << done;
        // Taken when the completion has reached the server, which is a little after the client
        // began to wait for the answer.
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_EQ(visible(*client, kBusy), "True") << "the completion waits for the server";
        if (c.serverAnswers) {
            settle(done, 1);
            EXPECT_TRUE(waitForVisible(*client, kSuccess, true)) << log();
            EXPECT_TRUE(waitForVisible(*client, kBusy, false));
            EXPECT_TRUE(waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << ledger(*client);
            EXPECT_EQ(visible(*client, "PopupCanvas/Toast"), "False");
        } else {
            ASSERT_TRUE(waitForVisible(*client, kBusy, false)) << log();
            // Had the 3 s of the dialog been counted, the budget would be spent and the cursor
            // would go at once. At least 1 s, half the budget, tells the two apart and leaves room
            // for the delay before the clock was read.
            EXPECT_GE(std::chrono::steady_clock::now() - sent, kBudget / 2)
                << "the dialog's time was counted";
            EXPECT_EQ(visible(*client, "PopupCanvas/Toast"), "True");
            EXPECT_EQ(labelOf(*client, "PopupCanvas/Toast/ToastText"), "The server did not answer");
        }
        stop(client);
        while (server.nextFrame(0ms)) {
        }
    }
}

// A ledger whose last page was overwritten between runs: it is kept aside, its pending purchase
// still reaches the server under its own id, and the store goes on selling with new ids.
TEST_F(StoreEndToEnd, ADamagedLedgerIsKeptAsideAndItsPendingPurchaseStillGoesOut) {
    auto client = signedIn();
    openStore(*client);
    ASSERT_TRUE(buy(*client, 0, 5, "ORD-1"));
    const std::string first = completion();
    ASSERT_FALSE(first.empty()) << log();
    // A clean stop and not a crash, so that the damage made below is the one thing wrong with the
    // ledger.
    stop(client);
    const auto file = data / "data" / "sandbox-store.db";
    // SQLite removes the write-ahead file when the last connection closes properly. If it were
    // still there, recent changes could be in it and overwriting the main file would not be the
    // damage meant here.
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal")) << "the ledger was left open";
    const auto size = std::filesystem::file_size(file);
    // More than two blocks of 4096 bytes, so the last one overwritten below is well away from the
    // start of the file, where SQLite keeps its header.
    ASSERT_GT(size, 8192u);
    {
        // Opened for reading and writing together: with out alone the file would be emptied. As
        // exactly the last 4096 bytes are replaced, the size stays the same, and the pattern is
        // computed so that each run makes the same damage.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 4096));
        for (int i = 0; i < 4096; ++i)
            f.put(static_cast<char>((i * 7919) ^ 0x5a));
    }

    client = signedIn();
    const std::string again = completion();
    // Compared in full, mark included, and not through serial: the server knows the purchase by
    // its whole id, and a renumbered one could be credited twice.
    EXPECT_EQ(member(again, "transactionId"), member(first, "transactionId")) << again;
    EXPECT_EQ(member(again, "orderId"), "ORD-1") << again;
    EXPECT_TRUE(waitForLog("SandboxStore : the ledger was damaged (")) << log();
    bool kept = false;
    // rfind with position 0 matches at the start of the name or not at all, so this asks whether a
    // file name begins with the prefix, whatever follows it.
    for (const auto& entry : std::filesystem::directory_iterator(data / "data"))
        kept = kept || entry.path().filename().string().rfind("sandbox-store.db.damaged-", 0) == 0;
    EXPECT_TRUE(kept);
    settle(again, 1);
    // The store the client works with now holds the rescued purchase and can mark it consumed like
    // any other.
    EXPECT_TRUE(waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << ledger(*client);
    openStore(*client);
    ASSERT_TRUE(buy(*client, 1, 6, "ORD-2"));
    const std::string next = completion();
    EXPECT_EQ(member(next, "productId"), "6") << next;
    // The new purchase must not reuse the id of the rescued one, or the server would take it for a
    // transaction already credited.
    EXPECT_NE(member(next, "transactionId"), member(first, "transactionId"));
}

// The signed-in client stands in the main lobby, so the store asked for is game 0, the same that
// the lobby's own buy button opens. The popup must also shut by itself once its button was used.
TEST_F(StoreEndToEnd, NotEnoughChipsLeadsToTheStoreOfTheCurrentGame) {
    auto client = signedIn();
    EXPECT_EQ(client->ask("test:controller showNotEnoughChips 5000"), "ok");
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", true)) << log();
    client->send(press("PopupCanvas/Layer2/notEnoughChipsPrefab/PopupPrefab/PopupView/BuyButton"));
    auto request = server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s);
    ASSERT_TRUE(request) << log();
    EXPECT_EQ(member(request->message(), "gameId"), "0");
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", false));
}

// A discounted pack's count before the discount is struck through: on its middle row one unbroken stroke runs
// the whole width of its digits, which stand apart on every row of their own.
TEST_F(StoreEndToEnd, APacksCountBeforeTheDiscountIsStruckThrough) {
    // The labels are checked in any build; the stroke can be seen just in pixels, so that part is
    // skipped where there is no window.
    auto client = startWindowed();
    signInAsGuest(*client);
    EXPECT_EQ(client->ask("test:controller showStorePopup"), "ok");
    ASSERT_TRUE(server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s)) << log();
    CM::PaymentShopResponse shop;
    shop.shopDetails.emplace();
    CM::PaymentShopDetails pack;
    pack.productId = 5;
    pack.gameId = 2;
    pack.chips = 15000;
    // The two counts differ so that the labels can be told apart: 15000 must be the pack's count
    // and 12000 the one struck through.
    pack.offerPrice = 12000;
    pack.discount = 25;
    pack.price = 100;
    shop.shopDetails->push_back(pack);
    answer(shop);
    ASSERT_TRUE(waitForVisible(*client, kStore, true)) << log();
    const std::string item = std::string(kItems) + "StoreItem0/";
    EXPECT_EQ(text(*client, item + "BuyButton/Label"), "100");
    EXPECT_EQ(text(*client, item + "ChipCount"), "15,000");
    EXPECT_EQ(text(*client, item + "ChipsWithoutDiscount"), "12,000");
    if (!kHasWindow)
        GTEST_SKIP() << "no window backend in this build: the stroke is not looked at";
    std::this_thread::sleep_for(2s);  // the list has faded in
    const auto at = designPosition(*client, item + "ChipsWithoutDiscount");
    const auto shot = screenshot(*client, data.path(), "store-struck-count");
    ASSERT_TRUE(at && shot);
    // Positions are measured from the middle of a 1280 by 720 picture with y upwards, while pixels
    // count from the top left with y downwards. A position of 100, 50 is thus pixel 740, 310.
    const int cx = 640 + (*at)[0], cy = 360 - (*at)[1];
    // Counts a pixel as part of the light drawing when all three channels are above 180.
    const auto light = [&](int x, int y) {
        const auto c = pixel(*shot, x, y);
        return c[0] > 180 && c[1] > 180 && c[2] > 180;
    };
    // The digits' extent across their box (220 x 36), and the longest light run on a row.
    int left = cx + 110, right = cx - 110;
    // left starts at the right edge of the box and right at the left edge, and each light pixel
    // draws them towards the true extent. With no light pixel they stay crossed, and the check
    // below reports that no count was drawn.
    for (int y = cy - 18; y < cy + 18; ++y)
        for (int x = cx - 110; x < cx + 110; ++x)
            if (light(x, y))
                left = std::min(left, x), right = std::max(right, x);
    ASSERT_LT(left, right) << "no count drawn";
    int longest = 0;
    // run counts light pixels in a row, falls to 0 at a dark one and starts anew on each line. The
    // gaps between digits break the runs of ordinary lines, so a long one comes from the stroke.
    for (int y = cy - 18; y < cy + 18; ++y)
        for (int x = left, run = 0; x <= right; ++x) {
            run = light(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    // Nine tenths of the width is enough, which allows for softened ends: digits 80 pixels wide
    // need a run of 72.
    EXPECT_GE(longest, (right - left + 1) * 9 / 10) << "the count is not struck through";
}

// In a window the toast that tells the invitation was copied, for want of a share sheet, keeps
// its words inside its strip.
TEST_F(StoreEndToEnd, TheCopiedInvitationsToastHoldsItsText) {
    if (!kHasWindow)
        GTEST_SKIP() << "no window backend in this build: the toast is not looked at";
    constexpr const char* kInviteView = "PopupCanvas/Layer1/InviteFriendsPopUpIF/PopupPrefab/PopupView/";
    auto client = startWindowed();
    signInAsGuest(*client);
    // The login's own toast has gone.
    std::this_thread::sleep_for(3500ms);
    // The toast looked at must be the invitation's, hence the pause above and the check that the
    // lobby is up before the button is pressed.
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    client->send(press("MainLobbyController/layer1/FreeChips/FreeChipsButton"));
    ASSERT_TRUE(server.expectFrame(CM::EarnChipsRequest::CLASS_ID, 10s)) << log();
    CM::EarnChipsResponse content;
    content.content = "Play with me __URL__";
    answer(content);
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer1/InviteFriendsPopUpIF", true)) << log();
    client->send(press(std::string(kInviteView) + "ShareButton"));
    ASSERT_TRUE(server.expectFrame(CM::InviteBounsRequest::CLASS_ID, 10s)) << log();
    // The log line marks the moment the toast was raised, so the picture is not taken too early.
    ASSERT_TRUE(waitForLog("toast : Invitation copied")) << log();
    const auto at = designPosition(*client, "PopupCanvas/Toast");
    const auto shot = screenshot(*client, data.path(), "invite-copied-toast");
    ASSERT_TRUE(at && shot);
    // The result is used as left, top, right and bottom of the strip, in that order.
    const auto strip = toastOnScreen(*shot, *at);
    ASSERT_TRUE(strip) << "no toast drawn";
    // Just above and below the strip: no stroke of its text.
    int strokes = 0;
    // Two rows above and two below, a little off the edge. A strip from row 600 to 640 gives rows
    // 597, 598, 642 and 643. The row limits in the loop condition keep a strip near the border of
    // the picture from being read outside it.
    for (const int row : {(*strip)[1] - 3, (*strip)[1] - 2, (*strip)[3] + 2, (*strip)[3] + 3})
        for (int x = (*strip)[0]; x <= (*strip)[2] && row >= 0 && row < shot->height; ++x) {
            const auto c = pixel(*shot, x, row);
            // The comparison adds 1 for a nearly white pixel and 0 otherwise; the text is taken to
            // be that light, and the scene behind the strip is not.
            strokes += c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
    EXPECT_EQ(strokes, 0) << "the toast's text runs out of its strip";
}

// Game 0 stands for the coin store here, against 2 for rummy chips in the test of the lobbies
// below.
TEST_F(StoreEndToEnd, TheMainLobbysBuyButtonOpensTheCoinStore) {
    auto client = signedIn();
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    client->send(press("MainLobbyController/layer1/LobbyPlayerProfile/BuyButton"));
    auto request = server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s);
    ASSERT_TRUE(request) << log();
    EXPECT_EQ(member(request->message(), "gameId"), "0");
}

// The lobbies' buy button at the bottom: its words and chip follow the lobby's currency, its
// sale mark follows the server's sale switch for that lobby, and a tap opens that store.
TEST_F(StoreEndToEnd, EachLobbysBuyButtonOpensItsStoreAndShowsTheSale) {
    // One lobby with its sale switch, the words its button must show and the game id its store
    // request must carry.
    struct Case {
        const char* name;
        bool rummyLobby;
        bool sale;
        const char* label;
        const char* gameId;
    };
    const Case cases[] = {
        {"main lobby on sale", false, true, "Buy Coins", "0"},
        {"main lobby", false, false, "Buy Coins", "0"},
        {"rummy lobby on sale", true, true, "Buy Chips", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = start();
        auto lobby = mainLobby({2});
        // The main lobby's switch stays off in the rummy row, so a sale mark in the rummy lobby
        // has to come from that lobby's own switch, sent further down.
        lobby.saleAnimation = c.sale && !c.rummyLobby;
        signInWithLobby(*client, lobby);
        std::string root = "MainLobbyController";
        if (c.rummyLobby) {
            const std::string tile =
                "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/RUMMY";
            ASSERT_TRUE(waitForVisible(*client, tile, true)) << log();
            client->send(press(tile));
            ASSERT_TRUE(waitForScene(*client, 6)) << log();
            // The rummy lobby asks for its templates on opening; the features that carry its sale
            // switch are sent once that request shows it is ready.
            ASSERT_TRUE(server.expectFrame(CM::GetAllTemplate::CLASS_ID, 10s)) << log();
            CM::ABFeatures features;
            features.saleAnimation = c.sale;
            answer(features);
            root = "RummyLobbyController";
        }
        const std::string button = root + "/layer1/BuyNowGrp";
        ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
        EXPECT_EQ(text(*client, button + "/BuyNowButton/Label"), c.label);
        if (c.sale) {
            EXPECT_TRUE(waitForVisible(*client, button + "/SaleAnim", true)) << log();
        } else {
            // A mark that comes late would be missed by an immediate look, so the absence is
            // checked after a pause.
            std::this_thread::sleep_for(1500ms);
            EXPECT_EQ(client->ask(R"({"action":2,"path":")" + button + R"(/SaleAnim"})"), "False");
        }
        // Empties what the login and the lobby have sent, so that the store request awaited below
        // can come just from the tap.
        while (server.nextFrame(0ms)) {
        }
        client->send(press(button + "/BuyNowButton"));
        auto request = server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s);
        ASSERT_TRUE(request) << log();
        EXPECT_EQ(member(request->message(), "gameId"), c.gameId);
        stop(client);
    }
}

// The currency list opens by itself the first time, sliding; the back key shuts the list, sliding,
// and leaves the store open, the clear background behind the list going a while after; a second
// back key closes the store.
TEST_F(StoreEndToEnd, TheBackKeyShutsTheOpenCurrencyListAndNotTheStore) {
    auto client = start();
    auto lobby = mainLobby({2});
    lobby.storedropdown = true;
    signInWithLobby(*client, lobby);
    openStore(*client);
    const std::string dropdown = std::string(kStore) + "/PopupPrefab/PopupView/StoreDropdown";
    const std::string panel = dropdown + "/Dropdown";
    // The panel's places, one a frame, until it has stood still for five frames.
    const auto watch = [&] {
        // Records the places one after another and leaves out repeats, so A A B C and then C five
        // more times gives A, B, C. A list that jumps shows one or two places, a sliding one at
        // least three. The limit of 400 looks ends the watch even if the panel does not come to
        // rest.
        std::vector<std::string> seen;
        for (int i = 0, still = 0; i < 400 && still < 5; ++i) {
            const std::string at = client->ask("test:position " + panel);
            if (!seen.empty() && at == seen.back()) {
                ++still;
                continue;
            }
            // A new place starts the count of still frames again, so a short stop in the middle of
            // a slide does not end the watch.
            still = 0;
            seen.push_back(at);
        }
        return seen;
    };
    ASSERT_TRUE(waitForVisible(*client, dropdown + "/Header/ArrowUp", true)) << log();
    const std::vector<std::string> opening = watch();
    EXPECT_GE(opening.size(), 3u) << "the list jumped open: " << ::testing::PrintToString(opening);

    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, dropdown + "/Header/ArrowDown", true)) << log();
    const std::vector<std::string> closing = watch();
    EXPECT_GE(closing.size(), 3u) << "the list jumped shut: " << ::testing::PrintToString(closing);
    // Asked once, straight after the panel came to rest: at this moment the background must still
    // be there. The wait that follows then sees it go.
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + dropdown + R"(/TransparentBG"})"), "True")
        << "the clear background went with the slide";
    EXPECT_TRUE(waitForVisible(*client, dropdown + "/TransparentBG", false)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kStore) + R"("})"), "True")
        << "the back key closed the whole store";

    // With the list shut, the same key now reaches the store itself.
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, kStore, false)) << log();
}

// ---- the promotions: bonuses and deals bought through the same purchase flow ----

constexpr const char* kTargetDeal = "PopupCanvas/Layer2/targetdealpopup";
constexpr const char* kBonusWindow = "PopupCanvas/Layer1/BonusPopup";
constexpr const char* kLobbyBonus = "MainLobbyController/layer1/BonusItem";
constexpr const char* kReturning = "PopupCanvas/Layer2/ReturningBonusPopup";
constexpr const char* kTableDeal = "PopupCanvas/Layer1/ContextualDealPopup";

TEST_F(StoreEndToEnd, ATargetDealOpensAfterTheLoginAndIsBoughtThroughThePaymentFlow) {
    auto client = signedIn();
    // The number is written in crores, of ten million each: 1,000,000,000 is 100 of them, hence
    // 100Cr.
    answer(targetDeal(1'000'000'000));
    ASSERT_TRUE(waitForVisible(*client, kTargetDeal, true)) << log();
    const std::string view = std::string(kTargetDeal) + "/PopupPrefab/PopupView/";
    EXPECT_EQ(text(*client, view + "TotalChips"), "100Cr");
    EXPECT_EQ(text(*client, view + "Tag/Percent"), "+20%");
    EXPECT_EQ(text(*client, view + "BuyButton/Label"), "Rs.499");
    EXPECT_TRUE(waitForVisible(*client, "MainLobbyController/layer1/TargetedDealFeature/DealButton", true));
    // The deal sells product 6, and the purchase then runs like one from the store, leaving an
    // ordinary entry in the ledger.
    buyThroughTheStore(*client, view + "BuyButton", 6);
    EXPECT_TRUE(waitForLedger(*client, R"(["SBX.1 6 ORD-D consumed"])")) << ledger(*client);
}

// "HH:MM:SS" or "MM:SS" as seconds; -1 for anything else.
int64_t countdownSeconds(const std::string& shown) {
    // Each part multiplies the total so far by 60 and adds itself: 01:02:03 gives 1, then 62, then
    // 3723. The parts are not held to 59, and a single number without a colon gives -1.
    int64_t total = 0;
    std::size_t parts = 0;
    // at may equal the length, so that an empty text or one ending in a colon is seen to have an
    // empty part and refused. After the last part at goes past the end and the loop stops.
    for (std::size_t at = 0; at <= shown.size(); ++parts) {
        const std::size_t colon = std::min(shown.find(':', at), shown.size());
        const std::string part = shown.substr(at, colon - at);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        total = total * 60 + std::stoll(part);
        at = colon + 1;
    }
    return parts == 2 || parts == 3 ? total : -1;
}

// The app away for three seconds: the deal's countdown moves on by the time away once, so after
// the return it still shows what is really left, not three seconds less.
TEST_F(StoreEndToEnd, ADealCountdownMovesOnOnlyOnceByTheTimeAwayAcrossAPause) {
    auto client = signedIn();
    CM::TargetDealConfigResponse deal;
    deal.dealId = 32;
    deal.chips = 5000;
    deal.price = 99;
    deal.prodId = 6;
    deal.specialImage = "na";
    // In milliseconds, so the countdown starts at 30 s and shows at most that.
    deal.dealExpiryTime = 30'000;
    // Taken before the deal is sent, so the time measured from here is no shorter than the time
    // the deal has been counting.
    const auto sent = std::chrono::steady_clock::now();
    answer(deal);
    const std::string countdown = "MainLobbyController/layer1/TargetedDealFeature/DealButton/ButtonTime";
    ASSERT_TRUE(waitForVisible(*client, countdown, true)) << log();
    ASSERT_EQ(client->ask("test:pause 3000"), "paused");
    // Waits for the client to come back by itself from the 3 s away, for about 10 s at most.
    for (int i = 0; i < 1000 && client->ask("test:paused") == "True"; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(client->ask("test:paused"), "False");
    // The deal reached the client after it was sent and the answer comes after the client read its
    // text: what is left by the answer is a floor, less a second for the whole-second display.
    // Counted twice, the text is three seconds below it.
    const std::string shown = text(*client, countdown);
    const auto waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - sent);
    // With 4 s gone the floor is 30 - 4 - 1 = 25. A right countdown shows about 26, while one that
    // counted the pause twice shows about 23 and fails.
    EXPECT_GE(countdownSeconds(shown), 30 - waited.count() - 1) << shown;
    EXPECT_LE(countdownSeconds(shown), 30) << shown;
}

TEST_F(StoreEndToEnd, AContextualDealAtTheTableOpensByItselfAndIsBoughtForThatTable) {
    auto client = signedIn();
    // The login is gone through a second time because the table the player sits at is told during
    // it; the answer given in the callback takes the client straight to table 500.
    dropAndReconnect(*client);
    finishLogin([&] {
        CM::CurrentTableInfo table;
        table.tableId = 500;
        table.gid = 2;
        answer(table);
    });
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    // The table scene asks for its setup once it is ready. The table's state, and after it the
    // deal, are sent in reply to that and addressed to table 500.
    ASSERT_TRUE(server.expectFrame(RummyMessage::Setup::CLASS_ID, 10s)) << log();
    RummyMessage::TableInfo info;
    info.tableID = 500;
    info.maxPlayer = 5;
    info.tableType = 1;
    server.sendMessage(info.classID, 500, CommonLibrary::JavaWrapper::write(info));
    CM::DealContextConfig deal;
    deal.dealId = 8;
    deal.header = "h";
    deal.message = "m";
    deal.chips = 25000;
    deal.price = 99;
    // Price and offer price differ, so the label shows which of the two the button uses.
    deal.offerPrice = 79;
    deal.badgeMessage = "0";
    deal.gid = 2;
    deal.prodId = 5;
    deal.dealExpiryTime = 300'000;
    server.sendMessage(deal.classID, 500, CommonLibrary::JavaWrapper::write(deal));
    ASSERT_TRUE(waitForVisible(*client, kTableDeal, true)) << log();
    const std::string view = std::string(kTableDeal) + "/PopupPrefab/PopupView/";
    EXPECT_EQ(text(*client, view + "TotalChips"), "25,000");
    EXPECT_EQ(text(*client, view + "BuyButton/Label"), "Rs. 79") << "rummy shows the offer price";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + view + R"(Tag"})"), "False") << "badge 0: none";
    EXPECT_TRUE(waitForVisible(*client, "RummyGameController/layer2/ContextualdealFeature/DealButton", true));
    // The last argument makes the helper check that the order is addressed to table 500 and not to
    // the lobby.
    buyThroughTheStore(*client, view + "BuyButton", 5, 500);
}

// The teen patti and poker tables hand a deal for their own table straight to the deal window,
// with the table's template in its tracking, and pass over a deal for another table.
struct TableDealCase {
    // What differs between the two tables: the game id, the scene the client must reach, the setup
    // request that scene sends, and the name of its root object, which is also used to print the
    // case.
    int32_t gid;
    int scene;
    int32_t setupClass;
    std::string controller;
};
// Printed by its controller: gtest's default, the case's bytes, holds the text's heap address,
// and would give the test another name in every build.
void PrintTo(const TableDealCase& c, std::ostream* os) {
    *os << c.controller;
}

class TableDealEndToEnd : public StoreEndToEnd, public ::testing::WithParamInterface<TableDealCase> {};

TEST_P(TableDealEndToEnd, ATeenPattiOrPokerTableShowsOnlyTheDealForItsOwnTable) {
    const TableDealCase& c = GetParam();
    auto client = signedIn();
    dropAndReconnect(*client);
    finishLogin([&] {
        CM::CurrentTableInfo table;
        table.tableId = 600;
        table.gid = c.gid;
        answer(table);
    });
    ASSERT_TRUE(waitForScene(*client, c.scene)) << log();
    ASSERT_TRUE(server.expectFrame(c.setupClass, 10s)) << log();
    // The two games have a table message of their own each, so the type is picked by the game id:
    // 1 is teen patti, and the other row is poker.
    if (c.gid == 1) {
        TeenpattiMessage::TableInfo info;
        info.tableID = 600;
        server.sendMessage(info.classID, 600, CommonLibrary::JavaWrapper::write(info));
    } else {
        PokerMessage::TableInfo info;
        info.tableID = 600;
        server.sendMessage(info.classID, 600, CommonLibrary::JavaWrapper::write(info));
    }
    CM::DealContextConfig deal;
    deal.chips = 25000;
    deal.price = 99;
    deal.offerPrice = 79;
    deal.badgeMessage = "0";
    deal.gid = c.gid;
    deal.prodId = 5;
    deal.dealExpiryTime = 300'000;
    // The other table's deal goes first, so a client that shows whichever deal arrives would show
    // the wrong one. Deal id and receiver are both the table's number, so 600 or 601 in the
    // tracking tells which deal was opened.
    for (const int64_t table : {601, 600}) {
        deal.dealId = static_cast<int32_t>(table);
        deal.receiverID = table;
        server.sendMessage(deal.classID, table, CommonLibrary::JavaWrapper::write(deal));
    }
    ASSERT_TRUE(waitForVisible(*client, kTableDeal, true)) << log();
    const std::string view = std::string(kTableDeal) + "/PopupPrefab/PopupView/";
    EXPECT_EQ(text(*client, view + "BuyButton/Label"), "Rs. 99") << "these tables show the price";
    EXPECT_TRUE(waitForVisible(*client, c.controller + "/layer2/ContextualdealFeature/DealButton", true));
    bool tracked = false;
    // The tracking is sent as an HTTP request of its own and may come after the window, so the
    // requests received so far are looked through again and again, for about 10 s.
    for (int i = 0; i < 500 && !tracked; ++i) {
        for (const std::string& target : http.targets())
            tracked = tracked || (target.find("n=DealGame&v=600") != std::string::npos &&
                                  target.find("st2=0&") != std::string::npos);
        if (!tracked)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(tracked) << "the opening is tracked with the table's template";
    // Looked at after the right deal has been tracked. The deal for 601 was sent before it, so the
    // client has had its chance to track that one too.
    for (const std::string& target : http.targets())
        EXPECT_EQ(target.find("v=601"), std::string::npos) << "another table's deal: " << target;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableDealEndToEnd,
    ::testing::Values(TableDealCase{1, 5, TeenpattiMessage::Setup::CLASS_ID, "TeenpattiGameController"},
                      TableDealCase{3, 9, PokerMessage::Setup::CLASS_ID, "PokerGameController"}),
    [](const ::testing::TestParamInfo<TableDealCase>& info) {
        // gtest allows just letters, digits and underscores in these names, and they must differ
        // from one another.
        return info.param.gid == 1 ? "TeenPatti" : "Poker";
    });

TEST_F(StoreEndToEnd, TheDueLobbyBonusIsClaimedAndShownInTheBonusWindow) {
    // The login's main-lobby answer holds a bonus time already passed: the lobby claims it.
    auto client = signedIn();
    // No tap comes before this: the claim must follow from the login alone.
    auto claim = server.expectFrame(CM::Claim::CLASS_ID, 10s);
    ASSERT_TRUE(claim) << log();
    CM::ClaimDetailResponse claimed;
    claimed.chipsStck = 5000;
    claimed.forceToken = 3;
    answer(claimed);
    ASSERT_TRUE(waitForVisible(*client, kBonusWindow, true)) << log();
    const std::string view = std::string(kBonusWindow) + "/PopupPrefab/PopupView/";
    EXPECT_EQ(text(*client, view + "ChipsText"), "5,000");
    EXPECT_EQ(text(*client, view + "Text1"), "CONGRATS !");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + view + R"(Plus"})"), "True")
        << "hammers show in the main lobby";
    client->send(press(view + "OkButton"));
    EXPECT_TRUE(waitForVisible(*client, kBonusWindow, false));
    // The daily bonus window asks for the rate-us popups once it is gone.
    auto rateUs = server.expectFrame(CM::PopupRequest::CLASS_ID, 10s);
    // The request is awaited after the bonus window was seen to go, as it is the closing that sets
    // it off.
    ASSERT_TRUE(rateUs) << log();

    // The corner button is ready ("Collect") and claims again when tapped.
    EXPECT_EQ(text(*client, std::string(kLobbyBonus) + "/BonusText"), "Collect");
    client->send(press(kLobbyBonus));
    EXPECT_TRUE(server.expectFrame(CM::Claim::CLASS_ID, 10s)) << log();
    // An account answer with an hour to go sets it counting: a tap claims nothing.
    CM::AccountDetailResponse account;
    // One hour in milliseconds. The button must leave the ready state for this time, and the loop
    // below waits for its words to change from Collect to Bonus before tapping, or the tap could
    // still meet the ready button.
    account.timeduration = 3'600'000;
    answer(account);
    for (int i = 0; i < 500 && text(*client, std::string(kLobbyBonus) + "/BonusText") != "Bonus"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(text(*client, std::string(kLobbyBonus) + "/BonusText"), "Bonus");
    client->send(press(kLobbyBonus));
    EXPECT_FALSE(server.expectFrame(CM::Claim::CLASS_ID, 1s)) << "a counting button claimed";
}

TEST_F(StoreEndToEnd, TheReturningBonusIsCollectedOnceAndTheClaimCarriesTheDay) {
    auto client = start();
    EXPECT_TRUE(waitForScene(*client, 2)) << log();
    client->send(kGuestButton);
    expectUserIdRequest();
    // The calendar is sent from within the login, so the popup is due as soon as the lobby is up.
    finishLogin([&] {
        CM::ReturningBonusResponse calendar;
        calendar.dayCounter = 2;
        calendar.returningBonusInfo.emplace();
        for (int32_t day = 1; day <= 5; ++day) {
            CM::ReturningBonusInfo info;
            info.dayCounter = day;
            // Chips and hammers differ from day to day, so the 2000 and 2 in the claim can come
            // just from day 2, the day the calendar names as the current one.
            info.bonusChips = day * 1000;
            info.bonusHammers = day;
            calendar.returningBonusInfo->push_back(info);
        }
        answer(calendar);
    });
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    ASSERT_TRUE(waitForVisible(*client, kReturning, true)) << log();
    const std::string view = std::string(kReturning) + "/PopupPrefab/PopupView/";
    EXPECT_EQ(text(*client, view + "Days/Day2/DayTypeText"), "Today");
    EXPECT_EQ(text(*client, view + "Days/Day3/DayTypeText"), "Tomorrow");
    // Day 1 lies before the current day and shows as collected; day 6 must be hidden, since the
    // calendar sent has five days.
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + view + R"(Days/Day1/CollectedTick"})"), "True");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + view + R"(Days/Day6"})"), "False");
    client->send(press(view + "CollectButton"));
    auto claim = server.expectFrame(CM::ReturningBonusClaimRequest::CLASS_ID, 10s);
    ASSERT_TRUE(claim) << log();
    EXPECT_EQ(member(claim->message(), "dayCounter"), "2");
    EXPECT_EQ(member(claim->message(), "bonusChips"), "2000");
    EXPECT_EQ(member(claim->message(), "bonusHammers"), "2");
    EXPECT_EQ(member(claim->message(), "playerID"), "77");
    EXPECT_EQ(member(claim->message(), "appType"), "1");
    EXPECT_EQ(claim->receiverID, 0) << "the -1 is replaced by the (absent) table";
    EXPECT_EQ(text(*client, view + "WinningInfoGroup/WinningAmt"), "2,000");
    client->send(press(view + "OkButton"));
    EXPECT_TRUE(waitForVisible(*client, kReturning, false));
    // After the window was closed with its own button, another second passes without a claim:
    // neither the closing nor the lobby behind it sends one again.
    EXPECT_FALSE(server.expectFrame(CM::ReturningBonusClaimRequest::CLASS_ID, 1s)) << "a second claim";
}

TEST_F(StoreEndToEnd, ALowRatingOpensTheFeedbackFormWithThePlayerAndSession) {
    constexpr const char* kRateUs = "PopupCanvas/Layer1/RatingPopup";
    const std::string view = std::string(kRateUs) + "/PopupPrefab/PopupView/";
    auto client = signedIn();
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    client->send(press("MainLobbyController/layer1/LobbyHeader/RateUsButton"));
    ASSERT_TRUE(waitForVisible(*client, kRateUs, true)) << log();
    // Submitting without stars keeps it open.
    client->send(press(view + "SubmitButton"));
    // Five stars and then two: the later tap must replace the earlier one, so row 2 lights up and
    // row 5 does not, and the rating sent is 2.
    client->send(press(view + "Stars/Star5"));
    client->send(press(view + "Stars/Star2"));
    EXPECT_TRUE(waitForVisible(*client, view + "YellowStarRows/Row2", true));
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + view + R"(YellowStarRows/Row5"})"), "False");
    client->send(press(view + "SubmitButton"));
    EXPECT_TRUE(waitForVisible(*client, kRateUs, false)) << log();
    // Just the start of the address is fixed. What follows it depends on the player and the
    // session, so the whole line is fetched afterwards and looked at separately.
    const std::string opened =
        "Platform : open https://forms.brennick.example/feedback?usp=pp_url&"
        "entry.107569975&entry.1284284275=u%3D";
    bool seen = false;
    for (int i = 0; i < 500 && !seen; ++i) {
        seen = log().find(opened) != std::string::npos;
        if (!seen)
            std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(seen) << log();
    const std::string text = log();
    const std::string line =
        text.substr(text.find(opened), text.find('\n', text.find(opened)) - text.find(opened));
    // %3D is an equals sign as addresses encode it, so this looks for r=2, the two stars given,
    // followed by the g field, whose value is left open.
    EXPECT_NE(line.find("/r%3D2/g%3D"), std::string::npos) << line;
}

// The rummy edition's app page: its store scheme is not a web address, so the web page opens.
TEST_F(StoreEndToEnd, AHighRatingInTheRummyEditionOpensTheStoresWebPage) {
    constexpr const char* kRateUs = "PopupCanvas/Layer1/RatingPopup";
    const std::string view = std::string(kRateUs) + "/PopupPrefab/PopupView/";
    // The package name selects the edition, and the address opened at the end must carry the same
    // name.
    auto client = start(0, {"--package", "com.brennick.palvane.playstore"});
    signInAsGuest(*client);
    client->send(press("MainLobbyController/layer1/LobbyHeader/RateUsButton"));
    ASSERT_TRUE(waitForVisible(*client, kRateUs, true)) << log();
    client->send(press(view + "Stars/Star5"));
    EXPECT_TRUE(waitForVisible(*client, view + "YellowStarRows/Row5", true));
    client->send(press(view + "SubmitButton"));
    EXPECT_TRUE(waitForVisible(*client, kRateUs, false)) << log();
    EXPECT_TRUE(waitForLog(
        "Platform : open https://play.google.com/store/apps/details?id=com.brennick.palvane.playstore"))
        << log();
    // These two are read after the web page was opened, so the choice has been made by then:
    // neither the store's own scheme nor the form for low ratings was used.
    EXPECT_EQ(log().find("Platform : open market:"), std::string::npos);
    EXPECT_EQ(log().find("forms.brennick.example"), std::string::npos) << "no feedback form";
}

TEST_F(StoreEndToEnd, TheStoreScriptingAnswersOnlyItsOwnCommands) {
    // No login is needed: the store's test commands answer as soon as the client runs, which is
    // what lets signedIn set the store up beforehand.
    auto client = start();
    // A reason outside the known ones is refused with a different answer from an unknown command,
    // so a mistyped script can be told from a wrong number. Setting a failure makes no purchase,
    // and the ledger stays empty.
    EXPECT_EQ(client->ask("test:store fail 9"), "bad reason");
    EXPECT_EQ(client->ask("test:store fail 5"), "ok");
    EXPECT_EQ(client->ask("test:store sell"), "unknown store command");
    EXPECT_EQ(client->ask("test:store ledger"), "[]");
}

}  // namespace
}  // namespace testsupport
