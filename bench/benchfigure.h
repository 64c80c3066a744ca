#pragma once
// The closing lines of every bench: one per figure, "figure: <name> = <value> <unit> (target <target>)", so that
// a script can collect the figures of all benches and hold each against its target.

#include <QByteArray>
#include <cstdio>

// ", worst of 3 runs": the figure of a bench that repeats its measure is its worst run.
inline QByteArray WorstOf(int runs)
{
    return runs == 1 ? QByteArray(", 1 run") : ", worst of " + QByteArray::number(runs) + " runs";
}

inline QByteArray FewestOf(int runs)
{
    return runs == 1 ? QByteArray(", 1 run") : ", fewest of " + QByteArray::number(runs) + " runs";
}

inline void PrintFigure(const QByteArray& name, double value, int decimals, const char* unit, const char* target)
{
    std::printf("figure: %s = %.*f %s (target %s)\n", name.constData(), decimals, value, unit, target);
    std::fflush(stdout);
}
