#pragma once
// A clock for tests that moves only when told to.

#include "toolbox/services.h"

class FakeClock final : public Clock {
public:
    uint64_t Milliseconds() override { return now; }
    uint64_t now = 0;
};
