#include "organizer/null_link.h"

#include <gtest/gtest.h>

#include <memory>

TEST(NullLink, EveryOperationSucceedsAndSendsNothing) {
    std::unique_ptr<RemoteLink> link = std::make_unique<NullLink>();
    const int32_t a = 7;
    EXPECT_EQ(link->SendStartHand(a, a), 0);
    EXPECT_EQ(link->SendLeaveTable(a), 0);
    EXPECT_EQ(link->SendBid(a, a, a), 0);
    EXPECT_EQ(link->LogOn(a, a, a, a), 0);
    EXPECT_EQ(link->SendDeclaration(a, a, a, a), 0);
    EXPECT_EQ(link->SendCard(a, a), 0);
    EXPECT_EQ(link->SendConfirm(a), 0);
    EXPECT_EQ(link->SendReady(a), 0);
    EXPECT_EQ(link->SendRequest(a, a, a), 0);
    EXPECT_EQ(link->Fetch(a, a, a, a), 0);
    EXPECT_EQ(link->DeliverDeal(a, a, a, a, a, a, a, a, a, a, a), 0);
    EXPECT_EQ(link->DeliverSeatState(a, a, a), 0);
    EXPECT_EQ(link->DeliverLeave(a, a), 0);
    EXPECT_EQ(link->DeliverGameResult(a, a, a, a, a, a, a, a, a), 0);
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
    EXPECT_EQ(base.DeliverContinue(0), -1);
}
