/*
 * Makes up the words of a song and packs them into the JSON object a lyrics request is answered
 * with. The seed drives one random sequence that picks lines from a fixed bank, first the chorus
 * and then each verse, and finally the time of the first line. Synced replies then spread the
 * lines evenly over the song's length.
 */
#include "music/Lyrics.h"

#include "music/Seed.h"

#include <QJsonArray>

#include <array>

namespace music {

namespace {

// clang-format off
const std::array<const char*, 12> kEnglishLines{
    "We were driving with the windows down", "Every light in the city called your name",
    "Hold on to the sound of the morning", "I kept your letters in a paper crown",
    "Nothing moves as slow as Sunday", "Tell me where the quiet rivers go",
    "All the stars are running out of time", "We could stay until the signal fades",
    "Harbour lights are dancing on the water", "I don't need a reason to come home",
    "Carry me across the northern line", "Say it once and let the echo stay"};
const std::array<const char*, 12> kRussianLines{
    "Мы шли по городу без слов", "Горят огни над тёмною рекой",
    "Зима стучится в каждое окно", "Я напишу тебе письмо опять",
    "Последний трамвай уходит в ночь", "И ветер знает, где твой дом",
    "Полярная ночь, и свет в руке", "Останься здесь ещё на час",
    "Тихая гавань, белый снег", "Мы снова встретимся весной",
    "Над городом летят слова", "Не уходи, пока горит огонь"};
// clang-format on

QStringList verseLines(SeededRandom& random, const QString& language) {
    // Only the exact code "ru" selects the Russian bank; any other language, including an empty
    // one, gets English.
    const auto& bank = language == QLatin1String("ru") ? kRussianLines : kEnglishLines;
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines << QString::fromUtf8(random.pick(bank));
    return lines;
}

} // namespace

QJsonObject lyricsReply(LyricsKind kind, const QString& seed, const QString& language,
                        int durationSeconds, const QString& source) {
    // The empty object means "no lyrics"; the /lyrics handler turns it into a 404.
    if (kind == LyricsKind::None)
        return {};
    QJsonObject reply{{"source", source},
                      {"provider", QStringLiteral("zefo-lyrics")},
                      {"synced", kind == LyricsKind::Synced},
                      {"instrumental", kind == LyricsKind::Instrumental},
                      {"lines", QJsonArray()}};
    if (kind == LyricsKind::Instrumental)
        return reply;

    // All choices come from this one sequence, so adding, removing or reordering draws below
    // changes the words or timing of existing songs.
    SeededRandom random(QStringLiteral("lyrics:") + seed);
    // Drawn once, before the loop, so the same four lines follow every verse.
    const QStringList chorus = verseLines(random, language);
    QStringList texts;
    for (int verse = 0; verse < 3; ++verse) {
        // Separates a verse from the chorus before it. The first verse has none, so the list holds
        // 9 + 10 + 10 = 29 entries.
        if (verse > 0)
            texts << QString();
        texts << verseLines(random, language);
        texts << QString() << chorus;
    }
    // Lengths of 40 seconds or less, including an unknown 0, are timed as 180, which keeps the
    // span below positive.
    const int duration = durationSeconds > 40 ? durationSeconds : 180;
    const qint64 firstMs = random.between(8, 14) * 1000 + 500;
    const qint64 spanMs = qint64(duration - 12) * 1000 - firstMs;
    QJsonArray lines;
    for (int i = 0; i < texts.size(); ++i) {
        // With a duration of 180 and firstMs 10500, spanMs is 157500, so entry 1 of 29 falls at
        // 15931 ms and entry 28 at 162568 ms. Plain lyrics carry a null time.
        const QJsonValue time = kind == LyricsKind::Synced
                                    ? QJsonValue(firstMs + spanMs * i / texts.size())
                                    : QJsonValue();
        lines.append(QJsonObject{{"time_ms", time}, {"text", texts[i]}});
    }
    reply.insert(QStringLiteral("lines"), lines);
    return reply;
}

} // namespace music
