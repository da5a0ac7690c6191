// What comes back on Discord's pipe after the handshake: an 8-byte header and its body,
// judged as the bridge judges them. Any bytes give an answer or a DiscordIpcError.

#include "FuzzSupport.h"

#include "commands/DiscordIpc.h"

using namespace zefo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (bytes.size() < 8)
        return 0; // the read waits for the rest
    try {
        const host::DiscordFrameHeader header = host::readDiscordFrameHeader(bytes.left(8));
        FUZZ_CHECK(header.opcode <= host::DiscordOpcode::Pong);
        FUZZ_CHECK(header.length <= host::kMaxDiscordReply);
        // The body is what the header announces; a short one is cut where the pipe closed.
        host::checkDiscordHandshakeReply(header.opcode, bytes.mid(8, header.length));
        FUZZ_CHECK(header.opcode != host::DiscordOpcode::Close);
    } catch (const host::DiscordIpcError& error) {
        FUZZ_CHECK(error.what()[0] != '\0');
    }
    return 0;
}
