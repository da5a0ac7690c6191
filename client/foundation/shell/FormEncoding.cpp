/*
 * Turns text into parts of an address and back. Both encoders share percentEncode, which works on
 * UTF-8 bytes and differs only in the characters kept and in how a space is written. formQuery
 * joins encoded pairs, and parseFormQuery splits at the separators before it decodes.
 */
#include "FormEncoding.h"

#include <QStringList>
#include <QUrl>
#include <cstring>

namespace zefo {

namespace {

QString percentEncode(const QString& text, const char* keep, bool spaceAsPlus) {
    QString out;
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool alnum = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9');
        // strchr also finds the closing zero of `keep`, so without the zero check a null character
        // would pass unescaped. Bytes from 0x80 up are parts of longer characters and are escaped
        // one by one: "é" becomes "%C3%A9".
        if (alnum || (byte < 0x80 && byte != 0 && std::strchr(keep, ch)))
            out += QLatin1Char(ch);
        else if (byte == ' ' && spaceAsPlus)
            out += QLatin1Char('+');
        else
            out += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString decodeFormPart(QString part) {
    // Plus signs go first; after decoding, a real plus written as "%2B" would turn into a space
    // too. "a+b%2Bc" gives "a b+c".
    part.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(part.toUtf8());
}

} // namespace

QString encodeUriComponent(const QString& text) {
    return percentEncode(text, "-_.!~*'()", false);
}

QString encodeFormValue(const QString& text) {
    return percentEncode(text, "*-._", true);
}

QString formQuery(const QList<std::pair<QString, QString>>& pairs) {
    QStringList parts;
    for (const auto& [name, value] : pairs)
        parts << encodeFormValue(name) + QLatin1Char('=') + encodeFormValue(value);
    return parts.join(QLatin1Char('&'));
}

QMap<QString, QString> parseFormQuery(const QString& query) {
    QMap<QString, QString> result;
    for (const QString& part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // A part without "=" is a name with an empty value.
        const QString name = decodeFormPart(eq >= 0 ? part.left(eq) : part);
        const QString value = eq >= 0 ? decodeFormPart(part.mid(eq + 1)) : QString();
        if (!result.contains(name))
            result.insert(name, value);
    }
    return result;
}

} // namespace zefo
