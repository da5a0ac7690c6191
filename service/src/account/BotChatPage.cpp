/*
 * Builds the HTML of the simulated bot chat: a greeting with a confirmation form, a hint when no
 * code was given, and a result message. The three share one page frame, which escapes the title
 * but inserts the body as it is. The functions that build a body therefore escape the outside text
 * they put into it.
 */
#include "account/BotChatPage.h"

namespace {

const char* const kStyle = R"css(
body{font-family:system-ui,sans-serif;background:#17212b;color:#f5f5f5;margin:0;display:flex;
justify-content:center}
main{width:min(480px,100%);padding:16px}
header{font-weight:600;padding:12px 0;border-bottom:1px solid #2b3a4a;margin-bottom:16px}
.bubble{background:#182533;border-radius:12px;padding:12px 14px;margin:8px 0;line-height:1.4}
label{display:block;font-size:13px;color:#8ea2b5;margin-top:8px}
input{width:100%;box-sizing:border-box;padding:8px;border-radius:8px;border:1px solid #2b3a4a;
background:#0e1621;color:#f5f5f5}
button{margin-top:12px;width:100%;padding:10px;border:0;border-radius:8px;background:#2ea6ff;
color:#fff;font-size:15px;cursor:pointer}
)css";

// The body must already be valid HTML. The three values go into one arg call, which replaces them
// in a single pass, so percent signs in the style sheet or a "%1" inside the body are left as they
// are.
QByteArray page(const QString& title, const QString& body) {
    return QStringLiteral(
               "<!doctype html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width\">"
               "<title>%1</title><style>%2</style></head><body><main>%3</main></body></html>")
        .arg(title.toHtmlEscaped(), QString::fromLatin1(kStyle), body)
        .toUtf8();
}

} // namespace

QByteArray botChatPage(const QString& botUsername, const QString& code) {
    const QString bot = QLatin1Char('@') + botUsername.toHtmlEscaped();
    // Without a code there is nothing to confirm, so the page shows a hint and no form.
    if (code.isEmpty()) {
        return page(bot, QStringLiteral("<header>%1</header><div class=\"bubble\">Откройте эту "
                                        "страницу по ссылке из приложения ZEFO.</div>")
                             .arg(bot));
    }
    // The hidden field carries the code to /telegram/bot/confirm. The prefilled Telegram id
    // belongs to one of the seeded accounts, so on a seeded database pressing the button signs in
    // to that account; the name matters when the id is new.
    return page(bot, QStringLiteral(
                         "<header>%1</header>"
                         "<div class=\"bubble\">Привет! Нажмите кнопку ниже, чтобы войти в ZEFO "
                         "с этим аккаунтом Telegram.</div>"
                         "<form class=\"bubble\" method=\"post\" action=\"/telegram/bot/confirm\">"
                         "<input type=\"hidden\" name=\"code\" value=\"%2\">"
                         "<label for=\"telegram_id\">Telegram ID</label>"
                         "<input id=\"telegram_id\" name=\"telegram_id\" value=\"700000101\" "
                         "inputmode=\"numeric\">"
                         "<label for=\"name\">Имя</label>"
                         "<input id=\"name\" name=\"name\" value=\"Marta Lind\">"
                         "<button type=\"submit\">Войти в ZEFO</button></form>")
                         .arg(bot, code.toHtmlEscaped()));
}

// Takes plain text, not markup: callers may pass a username inside the message because it is
// escaped here.
QByteArray botChatResultPage(const QString& message) {
    return page(QStringLiteral("ZEFO"),
                QStringLiteral("<div class=\"bubble\" role=\"status\">%1</div>")
                    .arg(message.toHtmlEscaped()));
}
