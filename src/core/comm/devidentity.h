#pragma once
// The unit-identity check: the console sends a random challenge, the unit answers with a value derived from it.
// The two constants are shared with the units' firmware; the console's channel and every stand-in for a unit
// compute the answer here and nowhere else.

#include <QtGlobal>

namespace DevIdentity {

constexpr quint32 kMultiplier = 20173;
constexpr quint32 kMask = 0x3C5A;

// Expected answer to a challenge, in 32-bit unsigned arithmetic (wraps like the firmware's).
constexpr quint32 ExpectedAnswer(quint32 challenge)
{
    return (challenge * kMultiplier) ^ kMask;
}

} // namespace DevIdentity
