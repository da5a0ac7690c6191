/*
 * Builds play orders as permutations of queue indexes; for a shuffle the start is taken out, the
 * rest is mixed and the start goes back in front.
 */
#include "PlayOrder.h"

#include <QRandomGenerator>

#include <numeric>

namespace zefo {

int systemRandomIndex(int bound) {
    // bounded() excludes its upper limit, hence the + 1.
    return int(QRandomGenerator::global()->bounded(quint32(bound) + 1));
}

QList<int> buildOrder(int count, int start, bool shuffle, const RandomIndex& random) {
    QList<int> order(qMax(count, 0));
    std::iota(order.begin(), order.end(), 0);
    if (!shuffle || count <= 0)
        return order;
    // With count 4 and start 2, the indexes 0, 1 and 3 are left to shuffle.
    order.removeAt(qBound(0, start, count - 1));
    for (qsizetype i = order.size() - 1; i >= 1; --i) {
        const int j = random(int(i));
        std::swap(order[i], order[j]);
    }
    order.prepend(qBound(0, start, count - 1));
    return order;
}

} // namespace zefo
