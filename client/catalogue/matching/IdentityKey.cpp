#include "IdentityKey.h"

namespace zefo {

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

// Replaces every open…close segment (shortest, on one line) by one space.
QString dropSegments(const QString& text, char16_t open, char16_t close) {
    if (!text.contains(QChar(open)))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == open) {
            qsizetype j = i + 1;
            while (j < n && text.at(j).unicode() != close && !isLineBreak(text.at(j).unicode()))
                ++j;
            if (j < n && text.at(j).unicode() == close) {
                out.append(u' ');
                i = j;
                continue;
            }
        }
        out.append(QChar(c));
    }
    return out;
}

bool isLetterOrNumber(char32_t codePoint) {
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// Keeps letters and numbers (whole code points), one space for each run of anything else,
// nothing at either end.
QString collapseToWords(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        char32_t codePoint = c.unicode();
        qsizetype width = 1;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
            width = 2;
        }
        if (isLetterOrNumber(codePoint)) {
            if (pendingSpace && !out.isEmpty())
                out.append(u' ');
            pendingSpace = false;
            out.append(c);
            if (width == 2)
                out.append(text.at(i + 1));
        } else {
            pendingSpace = true;
        }
        i += width - 1;
    }
    return out;
}

bool isWhitespace(QChar c) {
    return c.isSpace() || c.unicode() == 0xFEFF;
}

} // namespace

QString normaliseKeyText(const QString& text) {
    QString lowered = text.toLower();
    lowered = dropSegments(lowered, u'(', u')');
    lowered = dropSegments(lowered, u'[', u']');
    return collapseToWords(lowered);
}

QString identityKey(const QString& title, const QString& artist) {
    const qsizetype comma = artist.indexOf(u',');
    const QString firstArtist = comma < 0 ? artist : artist.left(comma);
    return normaliseKeyText(firstArtist) + u'|' + normaliseKeyText(title);
}

QString normaliseName(const QString& name) {
    const QString lowered = name.normalized(QString::NormalizationForm_KC).toLower();
    QString out;
    out.reserve(lowered.size());
    bool pendingSpace = false;
    for (const QChar c : lowered) {
        if (isWhitespace(c)) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !out.isEmpty())
            out.append(u' ');
        pendingSpace = false;
        out.append(c);
    }
    return out;
}

bool namesEqual(const QString& a, const QString& b) {
    return normaliseName(a) == normaliseName(b);
}

} // namespace zefo
