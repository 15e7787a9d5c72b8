/*
 * Lets code that holds a RemoteLink call it in the same way whether or not anyone is at the other
 * end. The difference from the base class lies in the return value: the base answers -1 from
 * operations such as SendCard, while here 0 lets the caller carry on. The class has no state, so
 * calls may come in any order and be repeated without effect on one another.
 */
#pragma once
// The link of a program without remote participants: every operation does
// nothing and reports success, so the organizer's local path runs. Its
// out-arguments say that nothing came: no participant, no record.

#include "organizer/remote_link.h"

class NullLink final : public RemoteLink {
public:
    int32_t SendEndHand(int32_t, int32_t) override { return 0; }
    int32_t SendLeaveTable(int32_t) override { return 0; }
    int32_t SendBid(int32_t, int32_t, int32_t) override { return 0; }
    // Returning 0 is not enough here, because a caller may have started result at a refusal and
    // would still read that afterwards. The -1 lies outside the participant numbers, which include
    // 0.
    int32_t LogOn(int32_t& result, int32_t& participant, const std::string&) override {
        result = 0;
        participant = -1;
        return 0;
    }
    int32_t SendDeclaration(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t SendCard(int32_t, int32_t) override { return 0; }
    int32_t SendConfirm(int32_t) override { return 0; }
    int32_t SendReady(int32_t) override { return 0; }
    int32_t SendRequest(int32_t, int32_t, int32_t) override { return 0; }
    // Emptying the vector keeps a reused buffer from passing off its old bytes as a fetched
    // record: {9, 9} comes back with size 0, still with return value 0.
    int32_t Fetch(int32_t, int32_t, int32_t, std::vector<uint8_t>& record) override {
        record.clear();
        return 0;
    }
    int32_t DeliverDeal(int32_t, std::span<const uint8_t>, std::span<const uint8_t>, int32_t,
                        std::span<const std::string>, int32_t, int32_t) override {
        return 0;
    }
    int32_t DeliverSeatState(int32_t, int32_t, int32_t) override { return 0; }
    int32_t DeliverLeave(int32_t, int32_t) override { return 0; }
    int32_t DeliverGameResult(int32_t, std::span<const int32_t>) override { return 0; }
    int32_t DeliverRefresh(int32_t) override { return 0; }
    int32_t DeliverLeadingSeat(int32_t, int32_t) override { return 0; }
    int32_t DeliverBid(int32_t, int32_t, int32_t) override { return 0; }
    int32_t DeliverDeclaration(int32_t, int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t DeliverCardPlayed(int32_t, int32_t, int32_t) override { return 0; }
    int32_t DeliverMessage(int32_t, int32_t, int32_t) override { return 0; }
    int32_t DeliverContinue(int32_t) override { return 0; }
};
