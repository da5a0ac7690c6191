#pragma once

#include "AdminSection.h"

namespace zefo {

// Sign-up requests waiting for approval (up to 200, no pages). Each request is approved or
// rejected on its own, one action at a time per user; "approve all" approves the list as it
// was when pressed, strictly one after another, going on past a failure.
class RequestsSection : public LoadedSection<Paged<AdminUser>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(zefo::RowModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool approveAllShown READ approveAllShown NOTIFY changed)
public:
    static constexpr int kLimit = 200;

    explicit RequestsSection(AdminContext& context, QObject* parent = nullptr);

    RowModel* rows() { return &rows_; }
    bool approveAllShown() const { return rows_.count() > 1; }
    bool approvingAll() const { return inApproveAll_; }

    Q_INVOKABLE void approve(const QString& id) { decide(id, true); }
    Q_INVOKABLE void reject(const QString& id) { decide(id, false); }
    Q_INVOKABLE void approveAll() { approveEach(); }
    Q_INVOKABLE void openUser(const QString& id) { context_.openUser(id); }

protected:
    void loaderChanged() override;

private:
    QCoro::Task<> decide(QString id, bool approve);
    QCoro::Task<> approveEach();

    bool inApproveAll_ = false;
    RowModel rows_{AdminUser::staticMetaObject};
};

} // namespace zefo
