/*
 * Turns a configured minisign key into its id and Ed25519 key, then checks a downloaded file
 * against a signature text with libsodium. Text is decoded and its sizes are checked first,
 * because libsodium reads fixed lengths from bare pointers. Verification then goes from format to
 * key id, to the file itself and last to the trusted comment, and stops at the first failure with
 * a message for it.
 */
#include "MinisignVerify.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace zefo::host {

namespace {

// Both layouts are algorithm (2 bytes), key id (8), payload, which is why the code below cuts at
// offsets 2 and 10.
constexpr qsizetype kKeyBytes = 2 + 8 + crypto_sign_PUBLICKEYBYTES; // 42
constexpr qsizetype kSignatureBytes = 2 + 8 + crypto_sign_BYTES;    // 74
constexpr qsizetype kMaxSignatureText = 4096;
// The legacy form signs the file itself, so the whole file must be in memory at once; this bounds
// that to 1 GiB.
constexpr qsizetype kLegacyMaxBytes = qsizetype(1) << 30;

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// Strict Base64 (no line breaks, no URL alphabet); empty when the text is not Base64.
QByteArray decodeBase64(const QByteArray& text) {
    // An empty result stands for failure, so callers test the decoded size instead of a separate
    // error.
    const auto result = QByteArray::fromBase64Encoding(
        text.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return result ? result.decoded : QByteArray();
}

// The signature must hold 64 bytes and the key 32: libsodium is told only the message's length.
// The size checks in parse() and verifyMinisignFile() ensure this.
bool verifyDetached(const QByteArray& signature, const QByteArray& message, const QByteArray& key) {
    return crypto_sign_verify_detached(bytes(signature), bytes(message),
                                       static_cast<unsigned long long>(message.size()),
                                       bytes(key)) == 0;
}

// BLAKE2b-512 of the file, read in pieces; empty when it cannot be read.
QByteArray hashFile(QFile& file) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray chunk;
    // read() returns an empty chunk both at the end of the file and on an error, so the error
    // check after the loop tells the two apart.
    while (!(chunk = file.read(1 << 20)).isEmpty())
        crypto_generichash_update(&state, bytes(chunk),
                                  static_cast<unsigned long long>(chunk.size()));
    if (file.error() != QFile::NoError)
        return {};
    QByteArray digest(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(digest.data()),
                             static_cast<size_t>(digest.size()));
    return digest;
}

} // namespace

std::optional<MinisignPublicKey> MinisignPublicKey::parse(const QString& configured) {
    // sodium_init() may be called repeatedly: it returns 1 when already initialised, and only a
    // negative value is a failure.
    if (sodium_init() < 0)
        return std::nullopt;
    const QByteArray text = configured.trimmed().toLatin1();
    QByteArray keyLine = text;
    // The whole file in Base64: its second line is the key line.
    const QByteArray file = decodeBase64(text);
    // A bare key line decodes to binary that begins with "Ed", so it misses this prefix and
    // keyLine stays the configured text.
    if (file.startsWith("untrusted comment:")) {
        const QList<QByteArray> lines = file.split('\n');
        keyLine = lines.size() >= 2 ? lines.at(1) : QByteArray();
    }
    const QByteArray decoded = decodeBase64(keyLine);
    if (decoded.size() != kKeyBytes || !decoded.startsWith("Ed"))
        return std::nullopt;
    return MinisignPublicKey{decoded.mid(2, 8), decoded.mid(10)};
}

QString verifyMinisignFile(const MinisignPublicKey& key, const QByteArray& signatureText,
                           const QString& path) {
    if (sodium_init() < 0)
        return QStringLiteral("The signature library could not start");
    if (signatureText.size() > kMaxSignatureText)
        return QStringLiteral("The update signature is not a minisign signature");
    // untrusted comment, signature line, trusted comment, global signature.
    QList<QByteArray> lines = signatureText.split('\n');
    // The trusted comment is signed byte for byte, so a leftover carriage return would break its
    // check.
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) // a file written on Windows
            line.chop(1);
    static const QByteArray trustedPrefix = QByteArrayLiteral("trusted comment: ");
    // A final newline adds an empty fifth element to the split, so more than four lines are
    // accepted.
    if (lines.size() < 4 || !lines.at(0).startsWith("untrusted comment:") ||
        !lines.at(2).startsWith(trustedPrefix))
        return QStringLiteral("The update signature is not a minisign signature");
    const QByteArray signatureLine = decodeBase64(lines.at(1));
    const QByteArray globalSignature = decodeBase64(lines.at(3));
    if (signatureLine.size() != kSignatureBytes || globalSignature.size() != crypto_sign_BYTES)
        return QStringLiteral("The update signature is not a minisign signature");
    const QByteArray algorithm = signatureLine.left(2);
    if (algorithm != "Ed" && algorithm != "ED")
        return QStringLiteral("The update signature uses an unknown algorithm");
    // The id only tells which key was meant and gives a clearer message; the proof is the
    // signature check below.
    if (signatureLine.mid(2, 8) != key.keyId)
        return QStringLiteral("The update was signed with another key");
    const QByteArray signature = signatureLine.mid(10);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The downloaded update cannot be read");
    QByteArray message;
    if (algorithm == "ED") {
        message = hashFile(file);
    } else if (file.size() <= kLegacyMaxBytes) {
        message = file.readAll();
        if (file.error() != QFile::NoError)
            message.clear();
    } else {
        return QStringLiteral("The update is too large for its signature form");
    }
    // An empty message is valid only for an empty file in the legacy form. A hash has 64 bytes, so
    // an empty one means the read failed.
    if (message.isEmpty() && file.size() != 0)
        return QStringLiteral("The downloaded update cannot be read");
    if (!verifyDetached(signature, message, key.key))
        return QStringLiteral("The update's signature does not match the download");

    // The global signature covers the 64 raw signature bytes followed by the comment without its
    // prefix. This ties the comment to this signature, so neither can be exchanged alone.
    const QByteArray trustedComment = lines.at(2).mid(trustedPrefix.size());
    if (!verifyDetached(globalSignature, signature + trustedComment, key.key))
        return QStringLiteral("The update signature's trusted comment does not verify");
    return {};
}

} // namespace zefo::host
