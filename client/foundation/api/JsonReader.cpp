/*
 * Reads JSON by moving one cursor forward through a byte range, checking the grammar as it goes
 * and building no tree. A stack holds the open containers: entering one pushes a level, and
 * nextMember or nextElement pops it at its closing bracket. Between those calls the caller must
 * consume exactly one value, or the next comma is not where it is looked for. Reading and skipping
 * share the same scan functions.
 */
#include "JsonReader.h"

#include "ApiError.h"

#include <QStringDecoder>

#include <array>
#include <charconv>
#include <cstring>

namespace zefo {

namespace {

// Nesting deeper than this is refused, as QJsonDocument refuses it.
constexpr qsizetype kMaxDepth = 1024;

// What a byte means inside a string.
enum ByteClass : quint8 { Plain, NonAscii, Quote, Backslash, Control };

// Built at compile time, so the string scan needs one lookup per byte. Bytes 0x00 to 0x1F are
// Control and 0x80 upward NonAscii; the quote and the backslash then overwrite their Plain
// entries.
constexpr std::array<quint8, 256> byteClasses() {
    std::array<quint8, 256> classes{};
    for (int byte = 0; byte < 256; ++byte)
        classes[byte] = byte < 0x20 ? Control : byte >= 0x80 ? NonAscii : Plain;
    classes['"'] = Quote;
    classes['\\'] = Backslash;
    return classes;
}
constexpr std::array<quint8, 256> kByteClass = byteClasses();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends a run of a string that has escapes. QString::fromUtf8 would drop a U+FEFF at the
// start of each run, but between escapes it is a character like any other, and
// QJsonDocument keeps it there too.
void appendRun(QString* decoded, QByteArrayView run) {
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    decoded->append(toUtf16.decode(run));
}

} // namespace

// Only pointers are kept, so the text must outlive the reader and any unescaped name() taken from
// it.
JsonReader::JsonReader(QByteArrayView text)
    : begin_(text.data())
    , pos_(text.data())
    , end_(text.data() + text.size()) {}

// The offset is the cursor's, so callers move pos_ first when the error should point elsewhere,
// such as at a number's start.
void JsonReader::fail(const char* reason) const {
    throw JsonSyntaxError(QStringLiteral("JSON syntax error at offset %1: %2")
                              .arg(offset())
                              .arg(QLatin1StringView(reason)));
}

void JsonReader::skipSpace() {
    while (pos_ < end_ && (*pos_ == ' ' || *pos_ == '\n' || *pos_ == '\r' || *pos_ == '\t'))
        ++pos_;
}

JsonReader::Type JsonReader::peek() {
    skipSpace();
    if (pos_ == end_)
        fail("unexpected end of input");
    // Looks at the first byte only and consumes nothing: "tru" counts as Boolean here and is
    // refused later by scanLiteral.
    switch (*pos_) {
    case '{':
        return Type::Object;
    case '[':
        return Type::Array;
    case '"':
        return Type::String;
    case 't':
    case 'f':
        return Type::Boolean;
    case 'n':
        return Type::Null;
    default:
        if (*pos_ == '-' || isDigit(*pos_))
            return Type::Number;
        fail("unexpected character");
    }
}

// peek() skips the whitespace, so after this check the cursor is on the value's first byte, as the
// scan functions require.
void JsonReader::expect(Type type, const char* reason) {
    if (peek() != type)
        fail(reason);
}

void JsonReader::enter(bool object) {
    // Checked before the push: 1024 open containers are allowed and the next one fails.
    if (levels_.size() >= kMaxDepth)
        fail("too deeply nested");
    ++pos_;
    levels_.append(Level{object, false});
}

void JsonReader::beginObject() {
    expect(Type::Object, "expected an object");
    enter(true);
}

void JsonReader::beginArray() {
    expect(Type::Array, "expected an array");
    enter(false);
}

// In "[1,2]" the first call finds no items and consumes no comma, the second must consume one, and
// the third meets the bracket and pops the level. A bracket after a comma, as in "[1,]", returns
// true here and is refused when the caller reads the element.
bool JsonReader::nextEntry(bool object, char close) {
    if (levels_.isEmpty() || levels_.back().object != object)
        fail(object ? "not inside an object" : "not inside an array");
    skipSpace();
    if (pos_ == end_)
        fail(object ? "unterminated object" : "unterminated array");
    Level& level = levels_.back();
    if (*pos_ == close) {
        ++pos_;
        levels_.removeLast();
        return false;
    }
    if (level.hasItems) {
        if (*pos_ != ',')
            fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
        ++pos_;
        skipSpace();
    }
    level.hasItems = true;
    return true;
}

bool JsonReader::nextMember() {
    if (!nextEntry(true, '}'))
        return false;
    if (pos_ == end_ || *pos_ != '"')
        fail("expected a member name");
    bool escaped = false;
    const Span raw = scanString(&decodedName_, &escaped);
    // An empty name still gives a non-null view, because its pointer lies in the text; nameIs()
    // relies on null meaning that the name had escapes.
    rawName_ = escaped ? QByteArrayView() : QByteArrayView(raw.begin, raw.end - raw.begin);
    name_ = escaped ? QAnyStringView(decodedName_) : QAnyStringView(QUtf8StringView(rawName_));
    skipSpace();
    if (pos_ == end_ || *pos_ != ':')
        fail("expected ':' after a member name");
    ++pos_;
    return true;
}

bool JsonReader::nameIs(QLatin1StringView ascii) const {
    if (!rawName_.isNull()) // ASCII is UTF-8 as it stands
        return rawName_ == QByteArrayView(ascii.data(), ascii.size());
    return QStringView(decodedName_) == ascii;
}

bool JsonReader::nextElement() {
    return nextEntry(false, ']');
}

JsonReader::Span JsonReader::scanString(QString* decoded, bool* escaped) {
    ++pos_; // the opening quote
    const char* const start = pos_;
    const char* run = start;
    *escaped = false;
    for (;;) {
        bool nonAscii = false;
        quint8 kind = Plain;
        // Plain and NonAscii come first in the enum, so one comparison passes over both.
        while (pos_ < end_ && (kind = kByteClass[quint8(*pos_)]) <= NonAscii) {
            nonAscii |= kind == NonAscii;
            ++pos_;
        }
        // Must precede the tests of kind, which does not describe a stopping byte when the input
        // has run out.
        if (pos_ == end_)
            fail("unterminated string");
        if (kind == Control)
            fail("control character in a string");
        const QByteArrayView text(run, pos_ - run);
        if (nonAscii && !text.isValidUtf8()) {
            pos_ = run;
            fail("invalid UTF-8 in a string");
        }
        if (kind == Quote) {
            // Text after the last escape; without escapes the caller uses the raw span and decoded
            // is not touched.
            if (*escaped && decoded && !text.isEmpty())
                appendRun(decoded, text);
            ++pos_;
            return *escaped ? Span{nullptr, nullptr} : Span{start, pos_ - 1};
        }
        // First escape: drop what an earlier string left, since nextMember() reuses one buffer for
        // its names.
        if (!*escaped && decoded)
            decoded->clear();
        *escaped = true;
        decodeEscapes(run, decoded);
        run = pos_;
    }
}

// Decodes the escape at the cursor after the plain run that precedes it. A \u escape gives
// one UTF-16 unit, so a pair of them makes one character and a lone surrogate stays as it
// is, as in QJsonDocument.
void JsonReader::decodeEscapes(const char* from, QString* decoded) {
    if (decoded && pos_ > from)
        appendRun(decoded, QByteArrayView(from, pos_ - from));
    ++pos_; // the backslash
    if (pos_ == end_)
        fail("unterminated string");
    char16_t unit = 0;
    switch (*pos_++) {
    case '"':
        unit = u'"';
        break;
    case '\\':
        unit = u'\\';
        break;
    case '/':
        unit = u'/';
        break;
    case 'b':
        unit = u'\b';
        break;
    case 'f':
        unit = u'\f';
        break;
    case 'n':
        unit = u'\n';
        break;
    case 'r':
        unit = u'\r';
        break;
    case 't':
        unit = u'\t';
        break;
    case 'u':
        for (int i = 0; i < 4; ++i, ++pos_) {
            const int digit = pos_ < end_ ? hexValue(*pos_) : -1;
            if (digit < 0)
                fail("invalid \\u escape");
            unit = char16_t(unit << 4 | digit);
        }
        break;
    default:
        --pos_;
        fail("invalid escape sequence");
    }
    if (decoded)
        decoded->append(QChar(unit));
}

QString JsonReader::readString() {
    expect(Type::String, "expected a string");
    bool escaped = false;
    QString decoded;
    const Span raw = scanString(&decoded, &escaped);
    if (escaped)
        return decoded;
    return QString::fromUtf8(QByteArrayView(raw.begin, raw.end - raw.begin));
}

// Checks the grammar and leaves conversion to the callers. 1.0 and 1e3 are not integral, whatever
// their value; only digits with an optional minus are.
JsonReader::Span JsonReader::scanNumber(bool* integral) {
    const char* const start = pos_;
    const auto digitsFollow = [this] { return pos_ < end_ && isDigit(*pos_); };
    const auto skipDigits = [this] {
        while (pos_ < end_ && isDigit(*pos_))
            ++pos_;
    };
    if (*pos_ == '-')
        ++pos_;
    if (!digitsFollow())
        fail("invalid number");
    if (*pos_ == '0') {
        ++pos_;
        if (digitsFollow())
            fail("leading zero in a number");
    } else {
        skipDigits();
    }
    *integral = true;
    if (pos_ < end_ && *pos_ == '.') {
        *integral = false;
        ++pos_;
        if (!digitsFollow())
            fail("invalid number");
        skipDigits();
    }
    if (pos_ < end_ && (*pos_ == 'e' || *pos_ == 'E')) {
        *integral = false;
        ++pos_;
        if (pos_ < end_ && (*pos_ == '+' || *pos_ == '-'))
            ++pos_;
        if (!digitsFollow())
            fail("invalid number");
        skipDigits();
    }
    return Span{start, pos_};
}

double JsonReader::readNumber() {
    expect(Type::Number, "expected a number");
    bool integral = false;
    const Span number = scanNumber(&integral);
    return numberValue(number, integral);
}

// Out-of-range numbers fail even when skipped: QJsonDocument refuses the whole text.
double JsonReader::numberValue(Span number, bool integral) {
    // Up to 15 digits an integer is exact in a double: no conversion routine needed.
    if (integral && number.end - number.begin <= 15) {
        // The length limit counts the minus sign, so a negative number gets here with at most 14
        // digits; -0 comes out as plain 0 because a qint64 has no negative zero.
        const bool negative = *number.begin == '-';
        qint64 value = 0;
        for (const char* digit = number.begin + (negative ? 1 : 0); digit < number.end; ++digit)
            value = value * 10 + (*digit - '0');
        return double(negative ? -value : value);
    }
    double value = 0;
    // from_chars ignores the locale, and scanNumber has already checked the form, so range is the
    // only failure left to test.
    const auto result = std::from_chars(number.begin, number.end, value);
    if (result.ec == std::errc::result_out_of_range) {
        pos_ = number.begin;
        fail("number out of range");
    }
    // QJsonDocument keeps an integral value as an integer, which has no negative zero.
    return value == 0 ? 0.0 : value;
}

std::optional<qint64> JsonReader::readInteger() {
    expect(Type::Number, "expected a number");
    bool integral = false;
    const Span number = scanNumber(&integral);
    qint64 value = 0;
    // 9223372036854775807 is the largest value returned; one more overflows from_chars and gives
    // nullopt. The cursor is already past the number by then.
    if (!integral || std::from_chars(number.begin, number.end, value).ec != std::errc())
        return std::nullopt;
    return value;
}

void JsonReader::scanLiteral(QLatin1StringView word) {
    // The length is compared first so that memcmp stays within the text. A longer word such as
    // "truex" passes here, and the x is refused by the next call that expects a comma, a bracket
    // or the end.
    if (end_ - pos_ < word.size() || std::memcmp(pos_, word.data(), word.size()) != 0)
        fail("invalid literal");
    pos_ += word.size();
}

bool JsonReader::readBoolean() {
    expect(Type::Boolean, "expected true or false");
    const bool value = *pos_ == 't';
    scanLiteral(value ? QLatin1StringView("true") : QLatin1StringView("false"));
    return value;
}

void JsonReader::readNull() {
    expect(Type::Null, "expected null");
    scanLiteral(QLatin1StringView("null"));
}

// Walks nested containers with the level stack instead of recursion. For {"a":[1,2]} it enters the
// object and the array, passes 1 and 2, then pops both and stops at the starting depth. Members
// met on the way replace name(), so a caller that needs the outer name must use it first.
void JsonReader::skipValue() {
    const qsizetype outer = levels_.size();
    do {
        bool integral = false;
        bool escaped = false;
        switch (peek()) {
        case Type::Object:
            enter(true);
            break;
        case Type::Array:
            enter(false);
            break;
        case Type::String:
            scanString(nullptr, &escaped);
            break;
        case Type::Number: {
            const Span number = scanNumber(&integral);
            numberValue(number, integral);
            break;
        }
        case Type::Boolean:
            readBoolean();
            break;
        case Type::Null:
            readNull();
            break;
        }
        // Close every container opened here that has no further entry.
        while (levels_.size() > outer && !(levels_.back().object ? nextMember() : nextElement())) {
        }
    } while (levels_.size() > outer);
}

void JsonReader::finish() {
    // Catches a caller that stopped before nextMember() or nextElement() returned false.
    if (!levels_.isEmpty())
        fail("unfinished object or array");
    skipSpace();
    if (pos_ != end_)
        fail("unexpected text after the value");
}

} // namespace zefo
