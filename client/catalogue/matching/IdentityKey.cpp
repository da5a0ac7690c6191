#include "IdentityKey.h"

#include <algorithm>

namespace zefo {

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

// Overwrites every open…close segment (shortest, on one line) of the first `length`
// characters with spaces, in place. A run of spaces reads as one separator below, just as the
// single space that replaces the segment.
void blankSegments(QString& text, qsizetype length, char16_t open, char16_t close) {
    qsizetype i = QStringView(text).left(length).indexOf(QChar(open));
    if (i < 0)
        return;
    char16_t* chars = reinterpret_cast<char16_t*>(text.data());
    for (; i < length; ++i) {
        if (chars[i] != open)
            continue;
        qsizetype j = i + 1;
        while (j < length && chars[j] != close && !isLineBreak(chars[j]))
            ++j;
        if (j < length && chars[j] == close) {
            std::fill(chars + i, chars + j + 1, u' ');
            i = j;
        }
    }
}

bool isLetterOrNumber(char32_t codePoint) {
    // Most titles and names are ASCII: answered without the Unicode tables.
    if (codePoint < 0x80)
        return (codePoint >= u'a' && codePoint <= u'z') ||
               (codePoint >= u'0' && codePoint <= u'9') || (codePoint >= u'A' && codePoint <= u'Z');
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

// Appends the letters and numbers (whole code points) of `text`, one space for each run of
// anything else between them, nothing at either end. Written straight into the string's
// buffer: this runs for every track of a catalogue.
void appendWords(QString& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data()) + start;
    char16_t* end = begin;
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    bool pendingSpace = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i];
        char32_t codePoint = c;
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(chars[i + 1]);
        if (pair)
            codePoint = QChar::surrogateToUcs4(c, chars[i + 1]);
        if (isLetterOrNumber(codePoint)) {
            // A space stands for the run before, so there is always room for it.
            if (pendingSpace && end != begin)
                *end++ = u' ';
            pendingSpace = false;
            // Only ASCII text reaches here un-lowered (see lowered()).
            *end++ = (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
            if (pair)
                *end++ = chars[i + 1];
        } else {
            pendingSpace = true;
        }
        if (pair)
            ++i;
    }
    out.truncate(start + (end - begin));
}

// Appends the normalised form of the first `length` characters of `lowered` (lower-cased,
// or ASCII, folded on the way); the text is only copied when it holds a bracket segment.
void appendNormalised(QString& out, QString lowered, qsizetype length) {
    blankSegments(lowered, length, u'(', u')');
    blankSegments(lowered, length, u'[', u']');
    appendWords(out, QStringView(lowered).left(length));
}

// The text in lower case, or the text itself when it is ASCII: its letters are folded as
// they are copied, which spares a copy of every title and artist.
QString lowered(const QString& text) {
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const bool ascii = std::all_of(chars, chars + text.size(), [](char16_t c) { return c < 0x80; });
    return ascii ? text : text.toLower();
}

bool isWhitespace(QChar c) {
    return c.isSpace() || c.unicode() == 0xFEFF;
}

} // namespace

QString normaliseKeyText(const QString& text) {
    QString out;
    out.reserve(text.size());
    QString lower = lowered(text);
    const qsizetype length = lower.size();
    appendNormalised(out, std::move(lower), length);
    return out;
}

QString identityKey(const QString& title, const QString& artist) {
    // Lower-casing maps no character to or from ",", so the first artist is cut from the
    // lowered text; its bracket segments end at the cut.
    QString artistText = lowered(artist);
    QString titleText = lowered(title);
    const qsizetype comma = artistText.indexOf(u',');
    const qsizetype artistLength = comma < 0 ? artistText.size() : comma;
    const qsizetype titleLength = titleText.size();
    QString key;
    key.reserve(artistLength + titleLength + 1);
    appendNormalised(key, std::move(artistText), artistLength);
    key.append(u'|');
    appendNormalised(key, std::move(titleText), titleLength);
    return key;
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
