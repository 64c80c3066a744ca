#pragma once
// The one wait that proves an absence (no line reaches the fake unit, no second signal, no time-out): it runs
// the event loop, deferred deletions included, for the bound within which the code would have done what must
// not happen, and the test's own assertions follow it. Each bound is named once, as a constant that says
// which bound of the code it stands for, and is never longer than that bound.

// What the code does without a timer of its own (a line written when the queue moves on, a signal sent when
// a loopback peer's bytes arrive, a deletion posted to the event loop) it does within a few turns of the
// event loop and one loopback round trip.
constexpr int kLoopbackTurnsMs = 100;

void ConfirmNothingFollows(int nBoundMs);
