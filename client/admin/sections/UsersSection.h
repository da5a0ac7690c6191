/*
 * Declares the user list's state in two layers: what the controls show and what requests carry.
 * They differ for the search, which has a typed and an applied string, and for the filters, whose
 * "all" is sent as empty. The row model is refilled from the loader's data, with the admin's own
 * row marked by markSelf().
 */
#pragma once

#include "AdminSection.h"
#include "rules/AdminRules.h"

#include <QTimer>

namespace zefo {

// The user directory: a search applied 300 ms after the last change, status and role
// filters, pages of 50. Every filter change returns to page 1.
class UsersSection : public LoadedSection<Paged<AdminUser>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString appliedSearch READ appliedSearch NOTIFY filtersChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY filtersChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY filtersChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY filtersChanged)
    Q_PROPERTY(zefo::RowModel* rows READ rows CONSTANT)
    Q_PROPERTY(zefo::PagerRange pager READ pager NOTIFY changed)
public:
    static constexpr int kPageSize = 50;
    static constexpr int kSearchDelayMs = 300;

    explicit UsersSection(AdminContext& context, QObject* parent = nullptr);

    QString searchText() const { return searchText_; }
    // Lags behind searchText() by the delay and has no spaces at either end.
    QString appliedSearch() const { return appliedSearch_; }
    QString status() const { return status_; }
    QString role() const { return role_; }
    int page() const { return page_; }
    RowModel* rows() { return &rows_; }
    PagerRange pager() const;

    void setSearchText(const QString& text);
    void setStatus(const QString& status);
    void setRole(const QString& role);
    void setPage(int page);
    Q_INVOKABLE void openUser(const QString& id) { context_.openUser(id); }

Q_SIGNALS:
    // Tells of the typed text, filters and page before new rows arrive; the rows and pager follow
    // with the load.
    void filtersChanged();

protected:
    void loaderChanged() override;

private:
    void applySearch();
    // Shared last step of a filter change; the caller stores the new value first, since the reload
    // reads it.
    void refilter();

    QString searchText_;
    QString appliedSearch_;
    QString status_ = QStringLiteral("all");
    QString role_ = QStringLiteral("all");
    int page_ = 1;
    // A member, so it ends with the section and no delayed search can fire afterwards.
    QTimer searchDelay_;
    RowModel rows_{AdminUser::staticMetaObject};
};

// The users of a page with the signed-in admin's own row marked.
QList<AdminUser> markSelf(QList<AdminUser> users, const QString& selfId);

} // namespace zefo
