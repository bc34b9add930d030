#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace teenpatti {

// What a press on the force side-show button leads to, from the token figures the server sent.
// The server owns the tokens, the price and the limit; this only decides what the client shows
// or sends before it asks.
class ForceSideShowRules {
  public:
    struct Figures {
        int64_t available = -1;  // -1 until known
        int32_t required = -1;   // the price at this table, -1 until known
        int32_t maxADay = 0;     // 0 until the server says
        int32_t usedToday = 0;
        int32_t confirmations = 0;  // how many first presses ask before sending
    };
    enum class Outcome {
        Send,             // the forced side show goes to the server
        Confirm,          // the confirmation popup is asked first
        DailyLimit,       // the toast, nothing sent
        OutOfTokens,      // the information popup that no tokens are left, nothing sent
        MissingRecorded,  // the token sale is on: the tokens missing are kept, nothing sent
    };

    // A press on the button; confirmationsShown is the stored count of confirmations this user
    // has seen, tokenSale the server's flag.
    static Outcome press(const Figures& figures, int32_t confirmationsShown, bool tokenSale);
    // The confirmation's yes (or a press that needs none).
    static Outcome confirmYes(const Figures& figures);
    static std::string dailyLimitText(int32_t maxADay);
    // The badge's count and the button's price as labels.
    static std::string countLabel(int64_t count);
    static std::string priceLabel(int64_t price);
    // The price shows yellow while the player holds fewer tokens than it.
    static bool priceShort(const Figures& figures) { return figures.available < figures.required; }
};

}  // namespace teenpatti
