#pragma once
// Robustness checks every protocol parser must pass: random bytes, truncated
// records, records split at every position, oversized bursts. Runs through the
// real receive path of a configured (not opened) transmission.

#include <QString>
#include <QStringList>

#include <vector>

namespace vyktest {

struct THarnessResult
{
    QStringList Failures; // empty when the parser passed
    int Checks = 0;
};

// Runs every check for one protocol code; Seed makes the noise reproducible.
THarnessResult RunParserHarness(int Code, unsigned Seed = 12345);

// Codes of the protocol table that have a parser.
std::vector<int> CodesWithParser();

} // namespace vyktest
