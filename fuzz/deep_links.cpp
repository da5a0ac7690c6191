// Command lines with `zefo:` links, as the desktop's URL handler starts the program: one
// argument a line, the first launch's before a line "--", a later launch's after it.

#include "DeepLinkChain.h"

using namespace zefo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    const QStringList lines = text.split(u'\n');
    const qsizetype split = lines.indexOf(QStringLiteral("--"));
    const QStringList first = split < 0 ? lines : lines.mid(0, split);
    const QStringList later = split < 0 ? lines : lines.mid(split + 1);
    fuzz::passLinks(first, later);
    return 0;
}
