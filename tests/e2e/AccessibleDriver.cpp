/*
 * Reads and operates another program's accessibility tree through blocking D-Bus calls. connect()
 * asks the session bus for the accessibility bus's address and opens a named connection, which the
 * later queries fetch again through bus(), so it has to succeed first. Objects are addressed by
 * service and path and nothing read from them is cached. A failed call becomes an invalid value in
 * firstValue() and from there an empty result, so an object that vanishes midway does not stop a
 * search. Searches are built on walk(), and waits repeat them through waitUntil().
 */
#include "AccessibleDriver.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>
#include <algorithm>

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// Each answer comes from the program's main thread: generous for a loaded machine.
constexpr int kCallTimeoutMs = 10000;

// QDBus::Block runs no event loop while waiting, so this process handles no events of its own
// until the answer or the time-out. A failure comes back as an error message, which firstValue()
// filters out.
QDBusMessage call(const QDBusConnection& bus, const AtspiNode& node, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// The first value of a reply, or an invalid one when the call failed (the object is gone).
QVariant firstValue(const QDBusMessage& reply) {
    // A successful reply may carry no arguments, and constFirst() must not be called on an empty
    // list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst();
}

} // namespace

AccessibleDriver::~AccessibleDriver() {
    // The name stays empty until connect() has obtained an address; before that there is no
    // connection to drop.
    if (!connectionName_.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName_);
}

bool AccessibleDriver::connect() {
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        error_ = QStringLiteral("no session bus");
        return false;
    }
    const QDBusMessage reply =
        call(session, {QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")},
             QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // An error reply turns into an empty string here, so one check covers both a failed call and
    // an empty address.
    address_ = firstValue(reply).toString();
    if (address_.isEmpty()) {
        error_ = QStringLiteral("no accessibility bus: ") + reply.errorMessage();
        return false;
    }
    // connectToBus() returns the existing connection when a name is already in use. Counting up
    // ("accessible-driver-1", "accessible-driver-2") keeps two drivers in one process from sharing
    // a connection that the first destructor would close.
    static int connections = 0;
    connectionName_ = QStringLiteral("accessible-driver-%1").arg(++connections);
    if (!QDBusConnection::connectToBus(address_, connectionName_).isConnected()) {
        error_ = QStringLiteral("cannot connect to the accessibility bus at ") + address_;
        return false;
    }
    return true;
}

QDBusConnection AccessibleDriver::bus() const {
    return QDBusConnection(connectionName_);
}

AtspiNode AccessibleDriver::waitForApplication(qint64 pid, int timeoutMs) const {
    AtspiNode found;
    const QDBusConnection a11y = bus();
    waitUntil(
        [&] {
            // The registry's root has the registered applications as its children. They are known
            // by bus name only, so the bus itself is asked for the process id behind each name.
            for (const AtspiNode& application : children({kRegistry, kRootPath})) {
                const QDBusMessage owner =
                    call(a11y,
                         {QStringLiteral("org.freedesktop.DBus"),
                          QStringLiteral("/org/freedesktop/DBus")},
                         QStringLiteral("org.freedesktop.DBus"),
                         QStringLiteral("GetConnectionUnixProcessID"), {application.service});
                // If the application left in the meantime the value is invalid and reads as 0,
                // which does not match a positive pid.
                if (firstValue(owner).toLongLong() == pid) {
                    found = application;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QList<AtspiNode> AccessibleDriver::children(const AtspiNode& node) const {
    QList<AtspiNode> nodes;
    const QVariant value =
        firstValue(call(bus(), node, kAccessible, QStringLiteral("GetChildren")));
    // The reply is an array of (service, path) structures that is unpacked by hand. An invalid
    // value from a failed call cannot be converted, so an object that is gone has no children.
    if (!value.canConvert<QDBusArgument>())
        return nodes;
    // Being const selects the reading overload of beginStructure(); on a non-const argument the
    // writing one would be chosen.
    const auto list = value.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        nodes << AtspiNode{service, path.path()};
    }
    list.endArray();
    return nodes;
}

QString AccessibleDriver::name(const AtspiNode& node) const {
    const QVariant value =
        firstValue(call(bus(), node, QStringLiteral("org.freedesktop.DBus.Properties"),
                        QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")}));
    // Properties.Get wraps its result in a D-Bus variant, hence the extra unwrapping. After a
    // failed call the default variant yields an empty string.
    return value.value<QDBusVariant>().variant().toString();
}

QString AccessibleDriver::role(const AtspiNode& node) const {
    return firstValue(call(bus(), node, kAccessible, QStringLiteral("GetRoleName"))).toString();
}

// The state set arrives as 32-bit words, lowest first, and is joined into one number: word 0 gives
// bits 0 to 31, word 1 bits 32 to 63. Showing (25) is therefore bit 25 of word 0. Words past the
// second are dropped, since a shift by 64 would be undefined.
quint64 AccessibleDriver::states(const AtspiNode& node) const {
    const QVariant value = firstValue(call(bus(), node, kAccessible, QStringLiteral("GetState")));
    if (!value.canConvert<QDBusArgument>())
        return 0;
    QList<uint> words;
    value.value<QDBusArgument>() >> words;
    quint64 bits = 0;
    for (int i = 0; i < std::min<qsizetype>(words.size(), 2); ++i)
        bits |= quint64(words.at(i)) << (32 * i);
    return bits;
}

bool AccessibleDriver::hasState(const AtspiNode& node, State state) const {
    // The 1 is widened before the shift so that states from 32 upwards would work too.
    return states(node) & (quint64(1) << int(state));
}

QRect AccessibleDriver::extents(const AtspiNode& node) const {
    // The type matters: Qt derives the D-Bus signature from the variant's type, and the method
    // takes an unsigned integer.
    constexpr uint kScreenCoordinates = 0;
    const QVariant value = firstValue(call(bus(), node, QStringLiteral("org.a11y.atspi.Component"),
                                           QStringLiteral("GetExtents"), {kScreenCoordinates}));
    if (!value.canConvert<QDBusArgument>())
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const auto box = value.value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

QString AccessibleDriver::text(const AtspiNode& node) const {
    // An end offset of -1 means up to the end of the text.
    return firstValue(call(bus(), node, QStringLiteral("org.a11y.atspi.Text"),
                           QStringLiteral("GetText"), {0, -1}))
        .toString();
}

// Actions are invoked by index, so the list is read first to find where "Press" stands. False
// means that there is no such action, that a call failed, or that the program reported no success.
bool AccessibleDriver::press(const AtspiNode& node) const {
    const QString actionInterface = QStringLiteral("org.a11y.atspi.Action");
    const QVariant value =
        firstValue(call(bus(), node, actionInterface, QStringLiteral("GetActions")));
    if (!value.canConvert<QDBusArgument>())
        return false;
    // (name, description, key binding) per action; "Press" is not always the first one.
    int index = -1;
    const auto actions = value.value<QDBusArgument>();
    actions.beginArray();
    for (int i = 0; !actions.atEnd(); ++i) {
        QString name, description, keys;
        actions.beginStructure();
        actions >> name >> description >> keys;
        actions.endStructure();
        if (index < 0 && name == QLatin1String("Press"))
            index = i;
    }
    actions.endArray();
    return index >= 0 &&
           firstValue(call(bus(), node, actionInterface, QStringLiteral("DoAction"), {index}))
               .toBool();
}

// Parents are visited before their children and `node` itself is not visited; its direct children
// get the depth passed in. Each object costs at least one blocking round trip.
void AccessibleDriver::walk(const AtspiNode& node, int depth,
                            const std::function<void(const AtspiNode&, int)>& visit) const {
    // Hidden items stay in the tree, and an empty one counts as hidden even when what it
    // holds is on the screen: every branch is entered.
    for (const AtspiNode& child : children(node)) {
        visit(child, depth);
        walk(child, depth + 1, visit);
    }
}

QList<AtspiNode> AccessibleDriver::findAll(const AtspiNode& root, const AtspiMatch& match) const {
    QList<AtspiNode> found;
    walk(root, 0, [&](const AtspiNode& node, int) {
        // The order saves round trips: the name and the states are asked for only once the role
        // matches.
        if (role(node) == match.role && (match.name.isEmpty() || name(node) == match.name) &&
            hasState(node, Showing))
            found << node;
    });
    return found;
}

AtspiNode AccessibleDriver::find(const AtspiNode& root, const AtspiMatch& match) const {
    // The whole tree is walked even though only the first match is returned.
    const QList<AtspiNode> found = findAll(root, match);
    return found.isEmpty() ? AtspiNode() : found.constFirst();
}

AtspiNode AccessibleDriver::waitFor(const AtspiNode& root, const AtspiMatch& match,
                                    int timeoutMs) const {
    AtspiNode found;
    // Each look overwrites `found`, so after a time-out it holds the null node of the last failed
    // search.
    waitUntil([&] { return !(found = find(root, match)).isNull(); }, timeoutMs);
    return found;
}

bool AccessibleDriver::waitUntil(const std::function<bool()>& condition, int timeoutMs) const {
    // By the wall clock: each look is many round trips, slow on a loaded machine, and
    // QTRY_* would count only its own pauses.
    return QTest::qWaitFor(
        [&] {
            if (condition())
                return true;
            // The pause keeps the program from being flooded with calls. The time-out is checked
            // only between looks, so a slow condition can overrun it.
            QTest::qWait(50);
            return false;
        },
        timeoutMs);
}

QString AccessibleDriver::describe(const AtspiNode& root) const {
    QString lines;
    walk(root, 0, [&](const AtspiNode& node, int depth) {
        // Depth also counts hidden ancestors, so the indentation can jump by more than two spaces
        // between lines.
        if (hasState(node, Showing))
            lines += QString(2 * depth, u' ') + role(node) + QStringLiteral(" '") + name(node) +
                     QStringLiteral("'\n");
    });
    return lines;
}
