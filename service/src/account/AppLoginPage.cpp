/*
 * Returns a self-contained HTML page whose script signs the user in and passes the result to the
 * desktop or mobile application. It posts the e-mail and password to /auth/login, then posts the
 * challenge from its own query string to /auth/app/handoff with the token of the first reply. The
 * code that comes back is placed in an application link, which the script opens at once and also
 * leaves behind a button in case the browser does not follow it.
 */
#include "account/AppLoginPage.h"

// The text is the same for every request: the challenge is read in the browser from the address,
// so the server inserts nothing and has nothing to escape. The page accepts a challenge of 64 hex
// digits and hides the form for anything else.
QByteArray appLoginPage() {
    // The raw string ends at the first closing parenthesis followed by the html delimiter and a
    // quote, so the markup must not contain that sequence. Error texts are set through
    // textContent, which keeps a server message from being parsed as markup. The submit button is
    // enabled again after success or failure, so a failed attempt can be repeated.
    return QByteArrayLiteral(R"html(<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>ZEFO — вход в приложение</title>
<style>
body{font-family:system-ui,sans-serif;background:#0d0d10;color:#f2f2f5;margin:0;display:flex;
min-height:100vh;align-items:center;justify-content:center}
main{width:min(360px,92vw)}
h1{font-size:22px}
label{display:block;margin-top:12px;font-size:13px;color:#a0a0ab}
input{width:100%;box-sizing:border-box;padding:10px;border-radius:8px;border:1px solid #2a2a33;
background:#16161c;color:#f2f2f5}
button,a.button{display:block;margin-top:16px;width:100%;box-sizing:border-box;padding:11px;
border:0;border-radius:8px;background:#7c5cff;color:#fff;font-size:15px;text-align:center;
text-decoration:none;cursor:pointer}
.error{color:#ff6b6b;margin-top:12px}
[hidden]{display:none!important}
</style></head>
<body><main>
<h1 id="title">Вход в приложение ZEFO</h1>
<p id="hint">Войдите, и приложение откроется само.</p>
<form id="form">
  <label for="email">E-mail</label>
  <input id="email" type="email" autocomplete="username" placeholder="you@example.com" required>
  <label for="password">Пароль</label>
  <input id="password" type="password" autocomplete="current-password" placeholder="••••••••" required>
  <button id="submit" type="submit">Войти</button>
</form>
<a id="open" class="button" hidden>Открыть приложение</a>
<p id="error" class="error" role="alert" hidden></p>
</main>
<script>
const challenge = new URLSearchParams(location.search).get("challenge") || "";
const $ = (id) => document.getElementById(id);
function fail(text) { $("error").textContent = text; $("error").hidden = false; }
async function call(path, body, token) {
  const headers = {"Content-Type": "application/json"};
  if (token) headers.Authorization = "Bearer " + token;
  const reply = await fetch(path, {method: "POST", headers, body: JSON.stringify(body)});
  const text = await reply.text();
  const value = text ? JSON.parse(text) : null;
  if (!reply.ok) throw new Error((value && value.message) || ("HTTP " + reply.status));
  return value;
}
if (!/^[0-9a-fA-F]{64}$/.test(challenge)) {
  $("title").textContent = "Ссылка для входа недействительна";
  $("hint").textContent = "Начните вход в приложении ещё раз.";
  $("form").hidden = true;
}
$("form").addEventListener("submit", async (event) => {
  event.preventDefault();
  $("error").hidden = true;
  $("submit").disabled = true;
  try {
    const session = await call("/auth/login", {email: $("email").value, password: $("password").value});
    const handoff = await call("/auth/app/handoff", {challenge}, session.token);
    const link = "zefo://auth?code=" + handoff.code;
    $("title").textContent = "Готово";
    $("hint").textContent = "Возвращаемся в приложение…";
    $("form").hidden = true;
    $("open").href = link;
    $("open").hidden = false;
    location.href = link;
  } catch (error) {
    fail(error.message || "Не удалось войти");
  } finally {
    $("submit").disabled = false;
  }
});
</script></body></html>
)html");
}
