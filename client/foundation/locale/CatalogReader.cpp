/*
 * Loads translation catalogs from TOML into MessageTables. Each file is read whole, passed through
 * parserSafeTomlText, parsed, and then walked for messages. The walk starts only after the whole
 * text has parsed, so a broken file leaves the tables as they were. Failures are logged and
 * reported as false, which readCatalogs ignores in order to go on with the next file.
 */
#include "CatalogReader.h"

#include "SupportedLocales.h"
#include "TomlText.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <toml++/toml.h>
#include <vector>

Q_LOGGING_CATEGORY(lcCatalog, "zefo.locale")

namespace zefo {
namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// toml++ keeps tables sorted by key; the source position restores the order of the file.
std::vector<std::pair<const toml::key*, const toml::node*>>
inDocumentOrder(const toml::table& table) {
    // These pointers lead into `table`, which must outlive the returned list.
    std::vector<std::pair<const toml::key*, const toml::node*>> members;
    for (const auto& [key, node] : table)
        members.emplace_back(&key, &node);
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
        const auto& pa = a.second->source().begin;
        const auto& pb = b.second->source().begin;
        return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
    });
    return members;
}

// `prefix` starts as the catalog's area and grows by one key per level: the table [title] in
// auth.toml becomes "auth.title".
void walk(const toml::table& table, const QString& prefix, MessageTables& tables) {
    for (const auto& [key, node] : inDocumentOrder(table)) {
        const toml::table* child = node->as_table();
        if (!child)
            continue;
        const QString path = prefix + QLatin1Char('.') + fromStd(key->str());
        // get_as gives null for a member of another type as well as for a missing one, so a table
        // whose `en` is itself a table is treated as a group and descended into.
        if (child->get_as<std::string>("en")) {
            for (const auto& locale : supportedLocales()) {
                if (const auto* text = child->get_as<std::string>(locale.id.toStdString()))
                    tables.add(locale.id, path, fromStd(text->get()));
            }
            // A message ends the descent, so tables nested inside it are not visited.
            continue;
        }
        walk(*child, path, tables);
    }
}

QString describe(const toml::parse_error& error) {
    const auto& begin = error.source().begin;
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(fromStd(error.description()))
        .arg(begin.line)
        .arg(begin.column);
}

void logFailure(const QString& path, const QString& error) {
    qCWarning(lcCatalog).noquote()
        << QStringLiteral("Failed to parse ") + path + QStringLiteral(": ") + error;
}

} // namespace

QStringList bundledCatalogPaths() {
    const QDir dir(QStringLiteral(":/locales"));
    QStringList paths;
    for (const auto& name : dir.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

QString catalogArea(const QString& path) {
    // For ":/locales/auth.toml" the last slash is at 9, so mid(10) leaves "auth.toml" and the chop
    // leaves "auth". Without a slash, lastIndexOf gives -1 and the whole text is kept.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.endsWith(QLatin1String(".toml")))
        name.chop(5);
    return name;
}

bool readCatalog(const QString& path, MessageTables& tables) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logFailure(path, file.errorString());
        return false;
    }
    return readCatalogText(file.readAll(), path, tables);
}

bool readCatalogText(QByteArrayView text, const QString& path, MessageTables& tables) {
    QString unsafe;
    const std::optional<std::string> safe = parserSafeTomlText(text, &unsafe);
    if (!safe) {
        logFailure(path, unsafe);
        return false;
    }
    const std::string source = path.toStdString();
    try {
        const toml::table document = toml::parse(*safe, source);
        // `document` dies with this block; the texts outlast it because fromStd copies them into
        // QStrings.
        walk(document, catalogArea(path), tables);
        return true;
    } catch (const toml::parse_error& error) {
        logFailure(path, describe(error));
        return false;
    }
}

MessageTables readCatalogs(const QStringList& paths) {
    MessageTables tables;
    for (const auto& path : paths)
        readCatalog(path, tables);
    return tables;
}

} // namespace zefo
