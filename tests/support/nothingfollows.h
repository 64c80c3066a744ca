#pragma once
// The one wait that proves an absence (no line reaches the fake unit, no second signal, no time-out): it runs
// the event loop, deferred deletions included, past the moment by which the code would have done what must
// not happen, and the test's own assertions follow it.
//
// The caller passes the code's own bound: its constant or getter, or the interval the test itself set on the
// code (SetCheckerInterval, SetPassInterval, SetRetryInterval), never a copy of a number. The wait lasts longer
// than that bound, by NothingFollowsMarginMs(bound):
//  - a twentieth of the bound, because a coarse QTimer (Qt's default) may fire up to 5 % of its interval late;
//  - a further 200 ms, because what the code does once its timer fires (a line written, read by the fake unit,
//    a signal) takes a few turns of the event loop and a loopback round trip, and a loaded machine stretches
//    those. That cost does not grow with the bound, so this part is fixed rather than a share of it.
// No lateness of a Qt timer grows past 5 % of its interval, so a larger share (half the bound, say) would cover
// nothing more and only lengthen the 3 s waits (a retry, an infrared connection). A bound too long to wait out
// in every run (a unit's 15 s reply time) is shortened through the code's setter instead. A test that must see
// that nothing has happened *yet*, before a bound, does not use this wait: it runs past the bound.

// What the code does without a timer of its own (a line written when the queue moves on, a signal sent when
// a loopback peer's bytes arrive, a deletion posted to the event loop) it does within a few turns of the
// event loop and one loopback round trip. Not a bound of the code: the test bed's own.
constexpr int kLoopbackTurnsMs = 100;

constexpr int NothingFollowsMarginMs(int nBoundMs)
{
    return (nBoundMs + 19) / 20 + 200;
}

// How long ConfirmNothingFollows(nBoundMs) runs: what a peer that must stay quiet through it (a fake unit's
// reply delay) has to outlast.
constexpr int NothingFollowsWaitMs(int nBoundMs)
{
    return nBoundMs + NothingFollowsMarginMs(nBoundMs);
}

void ConfirmNothingFollows(int nBoundMs);
