/*
 * Shows a picked access mode before the service confirms it: choose() drops calls that would
 * change nothing, and send() puts the mode in the loader, awaits the request, then stores the
 * answered mode or the previous one.
 */
#include "AccessSection.h"

namespace zefo {

AccessSection::AccessSection(AdminContext& context, QObject* parent)
    : LoadedSection(
          context, [&context](QString token) { return context.service.accessMode(token); },
          parent) {}

void AccessSection::choose(const QString& mode) {
    if (mode == this->mode() || loader_.token().isEmpty() || !loader_.data())
        return;
    send(mode);
}

QCoro::Task<> AccessSection::send(QString mode) {
    QPointer self(this);
    const QString previous = this->mode();
    const QString token = loader_.token();
    actionError_.clear();
    loader_.setData(mode);
    std::optional<QString> now;
    std::optional<QString> failure;
    try {
        now = co_await context_.service.setAccessMode(token, mode);
    } catch (...) {
        failure = errorText(std::current_exception(), QString());
    }
    // The section may be gone or under another token after the await; the outcome then no longer
    // concerns it.
    if (!self || token != loader_.token())
        co_return;
    if (failure) {
        actionError_ = *failure;
        loader_.setData(previous);
    } else {
        loader_.setData(*now);
    }
}

} // namespace zefo
