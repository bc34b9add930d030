/*
 * Serves a scripted card game to one client from a single thread. Its loop takes frames from the
 * FakeGameServer, answers the login, main lobby and common screen requests here, and hands what is
 * left to the derived script's `onFrame`. Each handled frame then goes into a queue guarded by the
 * mutex, where `expect()` finds it from another thread. One deferred step can be pending beside
 * the loop and runs when no frame has come. The table id, the order count and the deferred step
 * have no lock, so once the thread runs they belong to it.
 */
#include "tests/support/ScriptedServer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/Claim.h"
#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/EarnChipsRequest.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MessageDetails.h"
#include "messages/common/CommonMessage/PaymentCompleteRequest.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitRequest.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PredefinedMsgRequest.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "messages/common/CommonMessage/VerifyCode.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"

namespace testsupport {

namespace CM = CommonMessage;
using CommonLibrary::JavaWrapper;
using namespace std::chrono_literals;

namespace {
// The shop's packs: product, chips, price.
struct Pack {
    int32_t product;
    int64_t chips;
    float price;
};
// Both the shop list and the purchase credit read this table, so a pack credits the chips it was
// shown with.
constexpr Pack kPacks[] = {{1, 10000, 100}, {2, 25000, 200}, {3, 60000, 400}};
}  // namespace

// The thread is not started here: it calls pure virtual methods, which exist only once the derived
// script has been constructed.
ScriptedServer::ScriptedServer(FakeGameServer& server, Options options, std::vector<int32_t> tiles,
                               int64_t table)
    : server_(server), options_(options), tiles_(std::move(tiles)), table_(table) {}

// A second stop after the derived script's own is harmless, because the thread is no longer
// joinable. It can't replace that one: by now the overrides the thread calls are gone.
ScriptedServer::~ScriptedServer() {
    stop();
}

void ScriptedServer::answerLobbyArrival(std::vector<int32_t> items) {
    CM::ABFeatures features;
    features.exchangeRate = 1;
    toClient(features);
    CM::AccountDetailResponse account;
    account.chipsStck = 5000;
    toClient(account);
    CM::LobbyItemList list;
    list.itemId = std::move(items);
    toClient(list);
}

void ScriptedServer::start() {
    thread_ = std::thread([this] { run(); });
}

// The flag is set under the mutex so that a `pause()` about to wait can't miss the wake-up. The
// lock is released before the join, since the loop needs it to read the flag and would otherwise
// never end. Call it from outside the script's thread, which can't join itself.
void ScriptedServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    arrived_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

// The queue is searched at once and again after each wake-up, so a frame that came earlier is
// found without waiting. On a timeout the result is empty and the queue stays as it was.
std::optional<CommonLibrary::Frame> ScriptedServer::expect(int32_t classID,
                                                           std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::optional<CommonLibrary::Frame> found;
    arrived_.wait_for(lock, timeout, [&] {
        const auto it = std::find_if(received_.begin(), received_.end(),
                                     [&](const CommonLibrary::Frame& f) { return f.classID == classID; });
        if (it == received_.end())
            return false;
        found = *it;
        // The match goes too, so no frame is returned twice. With A, B, C queued, expecting B
        // leaves only C, and expecting A afterwards waits for a new A.
        received_.erase(received_.begin(), it + 1);
        return true;
    });
    return found;
}

void ScriptedServer::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
        }
        if (auto frame = server_.nextFrame(50ms)) {
            // Handled before it is queued, so a test that gets a frame from `expect()` knows its
            // handler has already returned. The mutex is not held here, because a handler may call
            // `pause()`, which locks it.
            onLoginFrame(*frame);
            {
                std::lock_guard lock(mutex_);
                received_.push_back(*frame);
            }
            arrived_.notify_all();
        } else if (later_ && std::chrono::steady_clock::now() >= later_->due) {
            // Moved out and cleared before it runs, so the step can itself call `later()`;
            // clearing afterwards would drop the step it had just scheduled.
            const auto step = std::move(later_->step);
            later_.reset();
            step();
        }
    }
}

void ScriptedServer::onLoginFrame(const CommonLibrary::Frame& frame) {
    const int32_t id = frame.classID;
    if (id == CM::GetUserIDRequest::CLASS_ID) {
        CM::UserIDResponse user;
        user.playerID = kPlayer;
        user.name = "Guest";
        user.bonusInfo.emplace();
        toClient(user);
    } else if (id == CM::HandShake::CLASS_ID) {
        toClient(CM::HandShakeResponse{});
    } else if (id == CM::XJMainLobbyRequest::CLASS_ID) {
        // A game still being played is where a player who comes back belongs.
        if (const auto running = runningTable()) {
            CM::CurrentTableInfo table;
            table.tableId = running->table;
            table.gid = running->gid;
            toClient(table);
        }
        CM::XJMainLobbyResponse lobby;
        lobby.mainLobbyItemList = tiles_;
        lobby.tokens = 4200;
        lobby.lastbonustime = 86400000;  // no daily claim on the way in
        toClient(lobby);
    } else if (!answerScreenRequest(frame)) {
        onFrame(frame);
    }
}

bool ScriptedServer::answerScreenRequest(const CommonLibrary::Frame& frame) {
    const int32_t id = frame.classID;
    if (id == CM::PaymentShopRequest::CLASS_ID) {
        const int32_t game = JavaWrapper::read<CM::PaymentShopRequest>(frame.message()).gameId;
        CM::PaymentShopResponse shop;
        shop.shopDetails.emplace();
        for (const Pack& p : kPacks) {
            CM::PaymentShopDetails pack;
            pack.productId = p.product;
            pack.gameId = game;
            pack.chipType = 1;
            pack.paymentSkinType = 1;
            pack.chips = p.chips;
            pack.price = p.price;
            shop.shopDetails->push_back(pack);
        }
        toClient(shop);
    } else if (id == CM::PaymentInitRequest::CLASS_ID) {
        // The pack's order; the client's sandbox store then takes the payment.
        const auto asked = JavaWrapper::read<CM::PaymentInitRequest>(frame.message());
        CM::PaymentInitResponse order;
        order.productId = asked.productId;
        // Counted up before use, so the first order is DEMO-1 and no id repeats during this
        // server's life.
        order.orderId = "DEMO-" + std::to_string(++orders_);
        toClient(order);
    } else if (id == CM::PaymentCompleteRequest::CLASS_ID) {
        const auto paid = JavaWrapper::read<CM::PaymentCompleteRequest>(frame.message());
        CM::PaymentCompleteResponse credited;
        credited.status = paid.status;
        credited.productId = paid.productId;
        // Product 2 credits 25000 chips; a product not in the table leaves the field at its
        // default.
        for (const Pack& p : kPacks)
            if (p.product == paid.productId)
                credited.chips = p.chips;
        credited.chipDetails.emplace();
        toClient(credited);
    } else if (id == CM::EarnChipsRequest::CLASS_ID) {
        CM::EarnChipsResponse invite;
        invite.code = std::to_string(kPlayer);
        invite.subject = "Free chips";
        invite.content = "Come and play cards with me __URL__";
        toClient(invite);
    } else if (id == CM::VerifyCode::CLASS_ID) {
        // A friend's code is another player's id; the player's own earns nothing.
        const std::string code = JavaWrapper::read<CM::VerifyCode>(frame.message()).code.value_or("");
        // One to nine digits, other than the player's own id: "78" earns 1000 chips, while "77",
        // "7a" and a missing code, read as empty, earn 0.
        const bool friends =
            !code.empty() && code.size() < 10 && code != std::to_string(kPlayer) &&
            std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
        CM::VerifyCodeResponse verified;
        verified.code = code;
        verified.chips = friends ? 1000 : 0;
        toClient(verified);
    } else if (id == CM::Claim::CLASS_ID) {
        CM::ClaimDetailResponse claimed;
        claimed.chipsStck = 2000;
        claimed.forceToken = 2;
        toClient(claimed);
    } else if (id == CM::PredefinedMsgRequest::CLASS_ID) {
        // Each game's tables read their quick-chat texts by their own keys.
        const int32_t game = JavaWrapper::read<CM::PredefinedMsgRequest>(frame.message()).gameId;
        static const std::vector<std::string> kTeenPatti = {"please_play_blind", "please_play_fast",
                                                            "well_played", "thats_abigpot", "thanks"};
        static const std::vector<std::string> kRummy = {"playFast", "wellPlayed", "thatsHowYouWin",
                                                        "betterLuck", "thanks"};
        static const std::vector<std::string> kPoker = {"play_Fast", "wellPlayed", "thatsHowYouWin",
                                                        "youGotLucky", "thanks"};
        // Any game id other than 1 and 3 gets the rummy keys.
        const auto& keys = game == 1 ? kTeenPatti : game == 3 ? kPoker : kRummy;
        CM::PredefinedMsgResponse quick;
        // The client takes only the list addressed to its player.
        quick.playerID = kPlayer;
        quick.msgDetails.emplace();
        // Ids follow the list's order from 1, so "thanks" is 5 in each list.
        int32_t msgId = 1;
        for (const std::string& key : keys) {
            CM::MessageDetails details;
            details.msgId = msgId++;
            details.msgName = key;
            details.languageName = "English";
            details.status = true;
            quick.msgDetails->push_back(details);
        }
        toClient(quick);
    } else {
        // Nothing has been sent; the caller passes the frame on to `onFrame`.
        return false;
    }
    return true;
}

// A switch at table 500 makes the current table 501 before this returns, so whatever the caller
// then sends with `toTable` goes to the new one. Any other frame gives an empty result and leaves
// both the table and the pending step alone.
std::optional<int32_t> ScriptedServer::seatAsked(const CommonLibrary::Frame& frame) {
    std::optional<int32_t> asked;
    if (frame.classID == CM::FindMeAGame::CLASS_ID) {
        asked = JavaWrapper::read<CM::FindMeAGame>(frame.message()).templateID;
    } else if (frame.classID == CM::SwitchTable::CLASS_ID) {
        asked = JavaWrapper::read<CM::SwitchTable>(frame.message()).templateId;
        // The records still on their way name the table left, which the client no longer hears.
        ++table_;
    }
    if (asked)
        cancelLater();
    return asked;
}

// Three steps of 200 ms fall due 600 ms from now. With a zero delay the step still waits for the
// loop, after the current handler has returned and a poll has brought no frame.
void ScriptedServer::later(int steps, std::function<void()> step) {
    later_ = Later{std::chrono::steady_clock::now() + steps * options_.othersStep, std::move(step)};
}

// Blocks the calling thread, so a script that pauses takes no frames meanwhile. Only `stop_` ends
// the wait early; with a zero step it returns without waiting. The caller must not hold the mutex.
void ScriptedServer::pause() {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, options_.othersStep, [this] { return stop_; });
}

void ScriptedServer::toClient(const CommonLibrary::AbstractMessage& message, int64_t receiver) {
    server_.sendMessage(message.classID, receiver, CommonLibrary::JavaWrapper::write(message));
}

}  // namespace testsupport
