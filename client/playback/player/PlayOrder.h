#pragma once

#include <QList>
#include <functional>

namespace zefo {

// Draws an integer uniformly from 0 … bound (inclusive).
using RandomIndex = std::function<int(int bound)>;

// The default source: QRandomGenerator::global().
int systemRandomIndex(int bound);

// 0 … count − 1 in order; with shuffle, `start` first and every other index after it in
// Fisher–Yates order (from the last element down to the second).
QList<int> buildOrder(int count, int start, bool shuffle,
                      const RandomIndex& random = systemRandomIndex);

} // namespace zefo
