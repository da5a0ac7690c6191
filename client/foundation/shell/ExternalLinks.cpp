/*
 * Opens the outside links by handing the stored addresses to the host. With a null host, which is
 * what create gives when no instance is registered, both open calls do nothing.
 */
#include "ExternalLinks.h"

#include "desktop/HostCommands.h"

#include <QCoro/QCoroTask>
#include <QQmlEngine>

namespace zefo {

ExternalLinks::ExternalLinks(HostCommands* host, QString siteUrl, QString telegramAppLink,
                             QString telegramWebUrl, QObject* parent)
    : QObject(parent)
    , host_(host)
    , site_(std::move(siteUrl))
    , telegramApp_(std::move(telegramAppLink))
    , telegramWeb_(std::move(telegramWebUrl)) {}

ExternalLinks* ExternalLinks::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<ExternalLinks>::get())
        return instance;
    return new ExternalLinks(nullptr, {}, {}, {}, engine);
}

void ExternalLinks::openSite() {
    if (host_)
        host_->openUrl(site_);
}

void ExternalLinks::openTelegram() {
    if (!host_)
        return;
    // The values come in as parameters because a coroutine keeps its parameters in its frame,
    // while captures would go with the temporary lambda at the first co_await.
    [](HostCommands* host, QString app, QString web) -> QCoro::Task<> {
        const HostReply reply = co_await host->openUrl(app);
        if (!reply.ok)
            co_await host->openUrl(web);
    }(host_, telegramApp_, telegramWeb_);
}

} // namespace zefo
