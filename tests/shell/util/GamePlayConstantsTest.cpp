/*
 * Checks list rotation, first through the way seat views use it to bring a player to the middle,
 * then directly. The sign of the shift decides where the result goes: a negative shift leaves the
 * input alone and returns a rotated copy, while zero or more changes the list itself and returns
 * nothing. Callers must therefore handle both outcomes, as the helper here does.
 */
#include "shell/util/GamePlayConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// What the teen patti and poker seat views do with the server's seat list.
std::vector<int> seatUserAtTheMiddle(std::vector<int> seats, int user) {
    int index = 0;
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (seats[i] == user)
            index = static_cast<int>(i);
    // Of five seats with the user at index 4, places is 2 - 4 = -2, a left rotation that moves
    // index 4 to 2. At index 0 it is +2, a right rotation. A user who is not seated leaves index
    // at 0.
    const int places = static_cast<int>(seats.size()) / 2 - index;
    if (auto rotated = GamePlayConstants::RotateList(seats, places))
        seats = std::move(*rotated);
    return seats;
}

TEST(RotateList, EverySeatOfEveryTableSizeEndsAtTheMiddleInCyclicOrder) {
    for (int count = 2; count <= 6; ++count) {
        std::vector<int> seats;
        for (int i = 0; i < count; ++i)
            seats.push_back(100 + i);
        for (int user = 0; user < count; ++user) {
            const auto result = seatUserAtTheMiddle(seats, 100 + user);
            ASSERT_EQ(result.size(), seats.size());
            // With an even count this is the later of the two central seats: 6 / 2 = 3.
            const int middle = count / 2;
            EXPECT_EQ(result[static_cast<std::size_t>(middle)], 100 + user)
                << count << " seats, user " << user;
            // Neighbours keep their order around the table.
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(result[static_cast<std::size_t>((middle + k) % count)], 100 + (user + k) % count);
        }
    }
    EXPECT_EQ(GamePlayConstants::MY_SEAT_POS, 5 / 2);
}

TEST(RotateList, NegativeShiftReturnsACopyAndKeepsTheInput) {
    std::vector<std::string> list = {"a", "b", "c", "d"};
    const auto rotated = GamePlayConstants::RotateList(list, -1);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(*rotated, (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"}));

    // Negative shifts do not wrap: at or past the count the copy is unchanged, although -9 on four
    // items would wrap to -1.
    for (int places : {-4, -9}) {
        const auto same = GamePlayConstants::RotateList(list, places);
        ASSERT_TRUE(same);
        EXPECT_EQ(*same, list);
    }
}

TEST(RotateList, ShiftOfZeroOrMoreRotatesInPlaceAndReturnsNothing) {
    std::vector<std::string> list = {"a", "b", "c", "d"};
    // The list carries over from call to call, so each expectation builds on the one before.
    EXPECT_FALSE(GamePlayConstants::RotateList(list, 1));
    EXPECT_EQ(list, (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_FALSE(GamePlayConstants::RotateList(list, 0));
    EXPECT_EQ(list, (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_FALSE(GamePlayConstants::RotateList(list, 4));
    EXPECT_EQ(list, (std::vector<std::string>{"d", "a", "b", "c"}));
    // Past the count the shift wraps instead of reading outside the list.
    EXPECT_FALSE(GamePlayConstants::RotateList(list, 5));
    EXPECT_EQ(list, (std::vector<std::string>{"c", "d", "a", "b"}));

    std::vector<int> one = {7};
    EXPECT_FALSE(GamePlayConstants::RotateList(one, 1));
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    // A wrap by remainder would divide by zero on an empty list, so this case needs its own way
    // out.
    EXPECT_FALSE(GamePlayConstants::RotateList(none, 3));
    // A negative shift still returns a list, though an empty one.
    const auto empty = GamePlayConstants::RotateList(none, -1);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace shell
