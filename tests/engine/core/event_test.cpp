/*
 * Pins the rules of engine::Event: handlers run in subscription order, dropping or resetting a
 * token unsubscribes, and handlers may change the subscriptions while a raise is running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndTokensUnsubscribe) {
    engine::Event<int> ev;
    // The last digit names the handler and the rest is the raised value: Raise(1) gives 11 and 12,
    // Raise(2) only 21.
    std::vector<int> seen;
    auto a = ev.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    {
        auto b = ev.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
        ev.Raise(1);
    }  // b's token goes
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 21}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfOrOthersDuringRaise) {
    engine::Event<> ev;
    std::vector<char> seen;
    engine::Subscription a, b, c;
    a = ev.Subscribe([&] {
        seen.push_back('a');
        a.Reset();
        c.Reset();  // removed before its turn: not called in this raise
    });
    b = ev.Subscribe([&] {
        seen.push_back('b');
        (void)ev.Subscribe([&] { seen.push_back('x'); });  // added during a raise: waits for the next one
    });
    c = ev.Subscribe([&] { seen.push_back('c'); });
    ev.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b'}));
    seen.clear();
    ev.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'b'})) << "the unkept token of 'x' unsubscribed it at once";
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    engine::Subscription s;
    {
        engine::Event<> ev;
        s = ev.Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    // Resetting a token whose event has already gone must do nothing.
    s.Reset();
}

}  // namespace
