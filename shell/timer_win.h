#pragma once
// The work of one 400 ms timer message.

void TimerTick(int unused);
