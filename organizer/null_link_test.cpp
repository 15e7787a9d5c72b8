#include "organizer/null_link.h"

#include <gtest/gtest.h>

#include <memory>

TEST(NullLink, EveryOperationSucceedsSendsNothingAndSaysNothingCame) {
    std::unique_ptr<RemoteLink> link = std::make_unique<NullLink>();
    const int32_t a = 7;
    const uint8_t cards[2] = {1, 2};
    const std::string names[3] = {"A", "B", "C"};
    const int32_t values[8] = {};
    EXPECT_EQ(link->SendEndHand(a, a), 0);
    EXPECT_EQ(link->SendLeaveTable(a), 0);
    EXPECT_EQ(link->SendBid(a, a, a), 0);
    // The caller starts the out-arguments at a refusal; the empty link sets them.
    int32_t result = kLogOnRefused, participant = 5;
    EXPECT_EQ(link->LogOn(result, participant, "Anna"), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(participant, -1);
    EXPECT_EQ(link->SendDeclaration(a, a, a, a), 0);
    EXPECT_EQ(link->SendCard(a, a), 0);
    EXPECT_EQ(link->SendConfirm(a), 0);
    EXPECT_EQ(link->SendReady(a), 0);
    EXPECT_EQ(link->SendRequest(a, a, a), 0);
    std::vector<uint8_t> record{9, 9};
    EXPECT_EQ(link->Fetch(a, 3, 0, record), 0);
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(link->DeliverDeal(a, cards, cards, a, names, a, a), 0);
    EXPECT_EQ(link->DeliverSeatState(a, a, a), 0);
    EXPECT_EQ(link->DeliverLeave(a, a), 0);
    EXPECT_EQ(link->DeliverGameResult(a, values), 0);
    EXPECT_EQ(link->DeliverRefresh(a), 0);
    EXPECT_EQ(link->DeliverLeadingSeat(a, a), 0);
    EXPECT_EQ(link->DeliverBid(a, a, a), 0);
    EXPECT_EQ(link->DeliverDeclaration(a, a, a, a, a), 0);
    EXPECT_EQ(link->DeliverCardPlayed(a, a, a), 0);
    EXPECT_EQ(link->DeliverMessage(a, a, a), 0);
    EXPECT_EQ(link->DeliverContinue(a), 0);
    EXPECT_EQ(gLinkClient, 0);
    EXPECT_EQ(gLinkConnected, 0);
}

TEST(RemoteLink, BaseAnswersNoLink) {
    RemoteLink base;
    EXPECT_EQ(base.SendCard(1, 2), -1);
    EXPECT_EQ(base.SendEndHand(1, 0), -1);
    EXPECT_EQ(base.DeliverContinue(0), -1);
}
