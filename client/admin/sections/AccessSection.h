#pragma once

#include "AdminSection.h"

namespace zefo {

// The service's access mode. A choice shows at once; the mode the answer returns stays, and a
// failure puts the previous mode back with the failure's message.
class AccessSection : public LoadedSection<QString> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the console")
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
public:
    explicit AccessSection(AdminContext& context, QObject* parent = nullptr);

    // Empty until the mode has loaded.
    QString mode() const { return loader_.data().value_or(QString()); }
    Q_INVOKABLE void choose(const QString& mode);

private:
    QCoro::Task<> send(QString mode);
};

} // namespace zefo
