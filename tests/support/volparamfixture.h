#pragma once
// Builds an audio setting with every field given, for tables of expected values.

#include "core/model/qxiprod.h"

inline T_VolParam VolParam(quint32 mask, int gain, bool phantom, int level, bool mute)
{
    T_VolParam v;
    v.nMask = mask;
    v.nGain = gain;
    v.bPhantomPower = phantom;
    v.nLevel = level;
    v.bMute = mute;
    return v;
}
