#pragma once
// An address in the test namespace that swallows every packet, so a TCP connection to it never completes
// (neither refused nor unreachable): a permanent neighbour entry on the test interface.

#include <QString>

// Adds the entry for addr on the test interface (QXI_TEST_IF) and returns whether it is in place.
bool AddBlackHoleAddress(const QString& addr);
