#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QVarLengthArray>
#include <optional>

namespace zefo {

// A strict pull reader of one JSON text in UTF-8 (RFC 8259): the caller walks the values in
// order and takes only what it needs; what it skips is checked all the same. Malformed input
// throws JsonSyntaxError with the byte offset. A string without escapes becomes a QString
// straight from its bytes, and numbers take the values Qt's JSON parser gives them, so a
// record read here equals one read from a QJsonDocument of the same text.
//
// Calls follow the grammar: peek() tells what the value at the cursor is; every value is
// then either read with its read function, entered (objects and arrays) or skipped.
class JsonReader {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };

    // A byte order mark is refused, as parseJsonText refuses it.
    explicit JsonReader(QByteArrayView text);

    // The type of the value at the cursor; throws at the end of the input.
    Type peek();

    void beginObject();
    // Reads the next member's name and leaves the cursor at its value; false once the
    // object's closing brace has been read.
    bool nextMember();
    // The current member's name, valid until the cursor moves on.
    QAnyStringView name() const { return name_; }
    bool nameIs(QLatin1StringView ascii) const;

    void beginArray();
    // True when another element is at the cursor; false once the closing bracket has been read.
    bool nextElement();

    QString readString();
    double readNumber();
    // The number's value when it is written as an integer that fits 64 bits, else nullopt;
    // the number is consumed either way.
    std::optional<qint64> readInteger();
    bool readBoolean();
    void readNull();
    // Passes over the value at the cursor, containers included.
    void skipValue();

    // Throws unless only whitespace follows the top-level value.
    void finish();

    qsizetype offset() const { return pos_ - begin_; }

private:
    struct Level {
        bool object;
        bool hasItems;
    };
    struct Span {
        const char* begin;
        const char* end;
    };

    [[noreturn]] void fail(const char* reason) const;
    void skipSpace();
    void expect(Type type, const char* reason);
    void enter(bool object);
    // Whether a container at the top of the stack holds another entry; pops it when not.
    bool nextEntry(bool object, char close);
    // Consumes the string at the cursor. Without escapes its bytes come back; with escapes
    // the text is decoded into `decoded` (when given) and the returned span is empty.
    Span scanString(QString* decoded, bool* escaped);
    void decodeEscapes(const char* from, QString* decoded);
    Span scanNumber(bool* integral);
    double numberValue(Span number, bool integral);
    void scanLiteral(QLatin1StringView word);

    const char* begin_;
    const char* pos_;
    const char* end_;
    QVarLengthArray<Level, 32> levels_;
    QAnyStringView name_;
    QByteArrayView rawName_; // the name's bytes when it holds no escape, else null
    QString decodedName_;
};

} // namespace zefo
