#pragma once

#include <QDBusConnection>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

// One object of the accessibility tree: the bus name of its program on the accessibility bus
// and its object path there.
struct AtspiNode {
    QString service;
    QString path;

    bool isNull() const { return service.isEmpty(); }
    bool operator==(const AtspiNode&) const = default;
};

// What a test looks for: a role as the program names it ("push button", "text", "link",
// "label", "page tab", "panel"...) and, unless empty, the exact accessible name.
struct AtspiMatch {
    QString role;
    QString name;
};

// Drives programs the way assistive technology does: through the AT-SPI tree on the
// accessibility bus of the session bus, found through the registry. Every call is a real
// D-Bus round trip to the program, so what it reports is the program's present state.
class AccessibleDriver {
public:
    // AT-SPI state bits (AtspiStateType) the tests read.
    enum State : int {
        Active = 1,
        Checked = 4,
        Enabled = 8,
        Focused = 12,
        Showing = 25,
        Visible = 30,
    };

    AccessibleDriver() = default;
    ~AccessibleDriver();
    AccessibleDriver(const AccessibleDriver&) = delete;
    AccessibleDriver& operator=(const AccessibleDriver&) = delete;

    // Connects to the accessibility bus that the session bus hands out (asking for it starts
    // the session's bus launcher when none runs yet). False, with lastError(), without one.
    bool connect();
    QString lastError() const { return error_; }
    QString address() const { return address_; }

    // The program with process id `pid` once it has registered; null on time-out.
    AtspiNode waitForApplication(qint64 pid, int timeoutMs) const;

    QList<AtspiNode> children(const AtspiNode& node) const;
    QString name(const AtspiNode& node) const;
    QString role(const AtspiNode& node) const;
    bool hasState(const AtspiNode& node, State state) const;
    // Where it is on the screen, in screen coordinates (for a real click at its centre).
    QRect extents(const AtspiNode& node) const;
    // The whole text of a text object.
    QString text(const AtspiNode& node) const;
    // Invokes its first action ("Press" for buttons, tabs and links).
    bool press(const AtspiNode& node) const;

    // The first descendant of `root` in tree order that is on the screen and matches; null
    // when there is none.
    AtspiNode find(const AtspiNode& root, const AtspiMatch& match) const;
    QList<AtspiNode> findAll(const AtspiNode& root, const AtspiMatch& match) const;
    // Looks again (by the wall clock) until one is there; null on time-out.
    AtspiNode waitFor(const AtspiNode& root, const AtspiMatch& match, int timeoutMs) const;
    // Waits until `condition` holds for the object, reading it afresh each time.
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs) const;

    // What of the tree below `root` is on the screen, as indented "role 'name'" lines, for
    // failure messages.
    QString describe(const AtspiNode& root) const;

private:
    QDBusConnection bus() const;
    quint64 states(const AtspiNode& node) const;
    void walk(const AtspiNode& node, int depth,
              const std::function<void(const AtspiNode&, int depth)>& visit) const;

    QString connectionName_;
    QString address_;
    QString error_;
};
