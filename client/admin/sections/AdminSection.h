#pragma once

#include "rules/AdminRules.h"
#include "rules/RowModel.h"
#include "rules/SectionLoader.h"
#include "service/AdminService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zefo {

// What a section needs of the console around it.
struct AdminContext {
    AdminService& service;
    std::function<QString()> selfId;       // the signed-in admin's user id
    std::function<void()> reportChange;    // the console's pending check runs again
    std::function<void(QString)> openUser; // routes to a user's page
    std::function<void()> closeUser;       // routes back to the section
};

// One section of the console as QML reads it: its load state and a reload. `changed` tells
// any change of the section's state; lists that views scroll are models with row signals.
class AdminSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a section of the console")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(QString actionError READ actionError NOTIFY changed)
    Q_PROPERTY(QStringList busyIds READ busyIds NOTIFY changed)
public:
    explicit AdminSection(AdminContext& context, QObject* parent = nullptr)
        : QObject(parent)
        , context_(context) {}

    virtual bool loading() const = 0;
    virtual QString error() const = 0;
    virtual bool hasData() const = 0;
    QString actionError() const { return actionError_; }
    // The items an action runs on; their controls are disabled.
    QStringList busyIds() const { return busyIds_; }

    virtual void setToken(const QString& token) = 0;
    Q_INVOKABLE virtual void reload() = 0;

Q_SIGNALS:
    void changed();

protected:
    void setActionError(const QString& text) {
        if (text == actionError_)
            return;
        actionError_ = text;
        emit changed();
    }

    // Runs `send` as the one action on item `id` (refused while another runs on it): the item
    // is busy meanwhile; a failure becomes the action error. True when `send` succeeded and
    // the section is still there.
    QCoro::Task<bool> actOn(QString id, std::function<QCoro::Task<>()> send) {
        if (busyIds_.contains(id))
            co_return false;
        QPointer self(this);
        busyIds_.append(id);
        emit changed();
        std::optional<QString> failure;
        try {
            co_await send();
        } catch (...) {
            failure = errorText(std::current_exception(), QString());
        }
        if (!self)
            co_return false;
        busyIds_.removeAll(id);
        if (failure)
            actionError_ = *failure;
        emit changed();
        co_return !failure;
    }

    AdminContext& context_;
    QString actionError_;
    QStringList busyIds_;
};

// Where the loaded page sits, for the pager.
template <class Item> PagerRange pagerOf(const std::optional<Paged<Item>>& data) {
    return data ? pagerRange(data->page, data->limit, data->total) : PagerRange();
}

// A section whose state is one loader's.
template <class Record> class LoadedSection : public AdminSection {
public:
    LoadedSection(AdminContext& context, typename SectionLoader<Record>::Fetch fetch,
                  QObject* parent)
        : AdminSection(context, parent)
        , loader_(std::move(fetch), [this] { loaderChanged(); }) {}

    bool loading() const override { return loader_.isLoading(); }
    QString error() const override { return loader_.error().value_or(QString()); }
    bool hasData() const override { return loader_.data().has_value(); }
    void setToken(const QString& token) override { loader_.setToken(token); }
    void reload() override { loader_.load(); }

    const SectionLoader<Record>& loader() const { return loader_; }

protected:
    // The loader's state changed: subclasses update their models, then tell QML.
    virtual void loaderChanged() { emit changed(); }

    SectionLoader<Record> loader_;
};

} // namespace zefo
