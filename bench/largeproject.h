#pragma once
// The project of a large site, shared by the benchmarks: 500 TX and 500 RX units in 8 groups, 20 video walls
// of 10 layouts each (5 x 5 cells, every cell with an RX and one or two sources, one region and four
// adjustments per layout).

#include <QString>

class ProjectFixture;

void BuildLargeProject(ProjectFixture& fx);
// Builds the project in a fixture of its own and writes it to path; false when the file was not written.
bool WriteLargeProject(const QString& path);
