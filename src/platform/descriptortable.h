#pragma once
// Room for a large site's connections. Every unit holds a telnet socket, so a thousand units need more open
// files than a desktop session's usual soft limit of 1024 allows; and a process whose descriptor table grows
// while several threads share it waits for the kernel each time the table doubles (tens of milliseconds, in the
// middle of an apply). Both are settled once, at start, before any thread runs.

class CDescriptorTable
{
public:
    static constexpr long kWanted = 4096;

    // Raises the soft limit on open files towards nWanted (never above the hard limit, never lower than it
    // was) and makes the descriptor table that large at once. Returns the soft limit in force afterwards, or
    // -1 when it cannot be read.
    static long Reserve(long nWanted = kWanted);
};
