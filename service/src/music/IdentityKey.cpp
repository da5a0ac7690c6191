/*
 * Reduces titles and artist names to plain lower-case words and joins them into a key, so that
 * spellings differing in case, punctuation or bracketed additions compare equal.
 */
#include "music/IdentityKey.h"

#include <QRegularExpression>

namespace music {

QString normaliseText(const QString& text) {
    static const QRegularExpression brackets(QStringLiteral("\\([^)\\n]*?\\)|\\[[^\\]\\n]*?\\]"));
    QString lowered = text.toLower();
    // A space, not nothing, so that "one(live)two" stays two words.
    lowered.replace(brackets, QStringLiteral(" "));

    QString out;
    out.reserve(lowered.size());
    bool inGap = false;
    for (qsizetype i = 0; i < lowered.size(); ++i) {
        // Characters beyond U+FFFF take two QChars; both are classified as one code point and
        // copied together.
        const char32_t code = lowered.at(i).isHighSurrogate() && i + 1 < lowered.size()
                                  ? QChar::surrogateToUcs4(lowered.at(i), lowered.at(i + 1))
                                  : lowered.at(i).unicode();
        const int width = code > 0xFFFF ? 2 : 1;
        if (QChar::isLetterOrNumber(code)) {
            // The space is written only when another word follows, so neither end gets one.
            if (inGap && !out.isEmpty())
                out += QLatin1Char(' ');
            inGap = false;
            out += lowered.mid(i, width);
        } else {
            inGap = true;
        }
        i += width - 1;
    }
    return out;
}

// "Lantern Hall, Mira Vale" with "Night Drive (Live)" gives "lantern hall|night drive". Normalised
// text cannot contain "|", so the separator is unambiguous.
QString identityKey(const QString& title, const QString& artist) {
    const qsizetype comma = artist.indexOf(QLatin1Char(','));
    const QString firstArtist = comma < 0 ? artist : artist.left(comma);
    return normaliseText(firstArtist) + QLatin1Char('|') + normaliseText(title);
}

} // namespace music
