// The message a later launch sends the running program over the single-instance socket,
// read as the program reads it (any bytes up to the size limit), its links then passed on
// as a later launch's are.

#include "DeepLinkChain.h"

#include "LaunchMessage.h"
#include "SingleInstance.h"

using namespace zefo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(host::SingleInstance::kMaxMessageBytes))
        return 0; // dropped unread
    const std::optional<host::LaunchMessage> launch =
        host::readLaunchMessage(fuzz::bytesOf(data, size));
    if (!launch)
        return 0;
    // What the program reads is what a launch with these arguments would have sent.
    FUZZ_CHECK(host::readLaunchMessage(host::launchMessageText(*launch)) == launch);
    fuzz::passLinks({}, launch->arguments);
    return 0;
}
