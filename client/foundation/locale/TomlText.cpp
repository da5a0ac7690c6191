/*
 * Rewrites TOML text into ASCII in a single pass over its code points, tracking whether the
 * current one lies in bare text, a comment or one of four kinds of string. That context decides
 * whether a character is copied, escaped, replaced or refused. Strings leave in double quotes
 * whatever quotes they came in, and newlines are copied, so the line numbers of the output match
 * those of the input.
 */
#include "TomlText.h"

#include <QList>

namespace zefo {

namespace {

// The literal kinds stay apart from the basic ones although both are written with double quotes,
// because the input's closing quote and the meaning of a backslash differ.
enum class Context { Bare, Comment, Basic, MultiLineBasic, Literal, MultiLineLiteral };

void appendUtf8(std::string& out, char32_t c) {
    const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
    out.append(bytes.constData(), size_t(bytes.size()));
}

void appendEscape(std::string& out, char32_t c) {
    const QString escape = c < 0x10000
                               ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                               : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
    out += escape.toStdString();
}

} // namespace

std::optional<std::string> parserSafeTomlText(QByteArrayView text, QString* error) {
    if (!text.isValidUtf8()) {
        *error = QStringLiteral("the catalog is not UTF-8");
        return std::nullopt;
    }
    // Code points rather than UTF-16 units make a character above U+FFFF one escape; TOML does not
    // accept the two surrogates as escapes.
    const QList<uint> points = QString::fromUtf8(text).toUcs4();
    const qsizetype count = points.size();
    // Past the end this gives 0, which matches no quote, so the lookahead for quotes and escapes
    // needs no bounds checks.
    const auto at = [&](qsizetype i) -> char32_t { return i < count ? char32_t(points[i]) : 0; };
    const auto tripled = [&](qsizetype i, char32_t quote) {
        return at(i) == quote && at(i + 1) == quote && at(i + 2) == quote;
    };
    std::string out;
    out.reserve(size_t(text.size()));
    Context context = Context::Bare;
    int line = 1;
    const auto refuse = [&](const char* what) {
        *error = QStringLiteral("%1 (line %2)").arg(QLatin1StringView(what)).arg(line);
        return std::nullopt;
    };
    for (qsizetype i = 0; i < count; ++i) {
        const char32_t c = at(i);
        if (c == U'\n')
            ++line;
        if (c >= 0x80) {
            if (i == 0 && c == 0xFEFF) { // a byte order mark, which the parser skips
                appendUtf8(out, c);
                continue;
            }
            switch (context) {
            case Context::Basic:
            case Context::MultiLineBasic:
            case Context::Literal:
            case Context::MultiLineLiteral:
                appendEscape(out, c);
                continue;
            case Context::Comment:
                out += '?';
                continue;
            case Context::Bare:
                return refuse("a non-ASCII character outside a string");
            }
        }
        const bool basic = context == Context::Basic || context == Context::MultiLineBasic;
        if (basic && c == U'\\') { // the escaped character goes through as it is
            if (at(i + 1) >= 0x80)
                return refuse("an escaped non-ASCII character");
            out += '\\';
            if (i + 1 < count) {
                // Taking the next character here keeps an escaped quote from ending the string and
                // the second of two backslashes from starting another escape. The loop then skips
                // that character, so its newline has to be counted here.
                out += char(at(++i));
                if (at(i) == U'\n')
                    ++line;
            }
            continue;
        }
        const bool literal = context == Context::Literal || context == Context::MultiLineLiteral;
        // For example, 'C:\dir "a"' leaves as "C:\\dir \"a\"", which parses to the same value.
        if (literal && (c == U'\\' || c == U'"')) { // plain characters there; escaped here
            out += '\\';
            out += char(c);
            continue;
        }
        const bool multiLine =
            context == Context::MultiLineBasic || context == Context::MultiLineLiteral;
        const char32_t quote = context == Context::MultiLineBasic ? U'"' : U'\'';
        if (multiLine && tripled(i, quote)) { // the end, which may hold two more quotes
            qsizetype end = i + 3;
            // Up to five quotes in a row are taken: the last three close the string and the ones
            // before are content. With four quotes from i = 10, end becomes 14 and 14 - 10 - 3 = 1
            // quote is written ahead of the closing three.
            while (end < i + 5 && at(end) == quote)
                ++end;
            out.append(size_t(end - i - 3), char(quote)); // the string's own last quotes
            out.append("\"\"\"");
            // The loop's own increment then lands on the first character after the quotes.
            i = end - 1;
            context = Context::Bare;
            continue;
        }
        if (context == Context::Literal && c == U'\'') {
            out += '"';
            context = Context::Bare;
            continue;
        }
        switch (context) {
        case Context::Bare:
            if (c == U'#') {
                context = Context::Comment;
            } else if (c == U'"' || c == U'\'') {
                // A literal string becomes a basic one, so that it can carry escapes too.
                if (tripled(i, c)) {
                    out.append("\"\"\"");
                    // Skips the other two opening quotes, so that they are not read as the start
                    // of an end mark. An empty "" does not reach this branch: it opens a
                    // single-line string that its second quote closes.
                    i += 2;
                    context = c == U'"' ? Context::MultiLineBasic : Context::MultiLineLiteral;
                    continue;
                }
                out += '"';
                context = c == U'"' ? Context::Basic : Context::Literal;
                continue;
            }
            break;
        case Context::Comment:
            if (c == U'\n')
                context = Context::Bare;
            break;
        // A newline also ends the context when the closing quote is absent, so one unfinished
        // string does not change how the following lines are read.
        case Context::Basic:
            if (c == U'"' || c == U'\n')
                context = Context::Bare;
            break;
        case Context::Literal:
            if (c == U'\n')
                context = Context::Bare;
            break;
        case Context::MultiLineBasic:
        case Context::MultiLineLiteral:
            break;
        }
        out += char(c);
    }
    return out;
}

} // namespace zefo
