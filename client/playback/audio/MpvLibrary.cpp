/*
 * Opens libmpv at run time and fills a table of function pointers that the whole process shares.
 * The first request, direct or through the worker started by preload, runs the load; a static
 * local keeps its result, so later requests get the same pointer or the same null.
 */
#include "MpvLibrary.h"

#include <QLibrary>
#include <QLoggingCategory>
#include <QThreadPool>
#include <optional>

Q_LOGGING_CATEGORY(lcMpvLibrary, "zefo.audio")

namespace zefo {

namespace {

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& function) {
    // The cast is unchecked: the symbol name must belong to the member passed in, whose declared
    // type becomes the signature.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<MpvLibrary> load() {
    // The library stays loaded for the life of the process.
    static QLibrary library(QStringLiteral("mpv"), 2);
    if (!library.load()) {
        qCWarning(lcMpvLibrary).noquote() << "audio unavailable:" << library.errorString();
        return std::nullopt;
    }
    MpvLibrary mpv{};
    // The chain stops at the first symbol that fails to resolve, so a partly filled table is never
    // returned.
    const bool complete =
        resolve(library, "mpv_create", mpv.create) &&
        resolve(library, "mpv_initialize", mpv.initialize) &&
        resolve(library, "mpv_terminate_destroy", mpv.terminate_destroy) &&
        resolve(library, "mpv_set_option_string", mpv.set_option_string) &&
        resolve(library, "mpv_observe_property", mpv.observe_property) &&
        resolve(library, "mpv_set_wakeup_callback", mpv.set_wakeup_callback) &&
        resolve(library, "mpv_wait_event", mpv.wait_event) &&
        resolve(library, "mpv_command", mpv.command) &&
        resolve(library, "mpv_command_ret", mpv.command_ret) &&
        resolve(library, "mpv_command_async", mpv.command_async) &&
        resolve(library, "mpv_free_node_contents", mpv.free_node_contents) &&
        resolve(library, "mpv_get_property", mpv.get_property) &&
        resolve(library, "mpv_set_property", mpv.set_property) &&
        resolve(library, "mpv_set_property_async", mpv.set_property_async) &&
        resolve(library, "mpv_set_property_string", mpv.set_property_string);
    if (!complete) {
        qCWarning(lcMpvLibrary).noquote() << "audio unavailable:" << library.errorString();
        return std::nullopt;
    }
    return mpv;
}

} // namespace

const MpvLibrary* MpvLibrary::get() {
    // A failed load is kept too, and is not tried again in this process. A caller arriving during
    // the load waits for it to finish.
    static const std::optional<MpvLibrary> loaded = load(); // thread-safe, once
    return loaded ? &*loaded : nullptr;
}

void MpvLibrary::preload() {
    QThreadPool::globalInstance()->start([] { get(); });
}

} // namespace zefo
