#pragma once

#include <mpv/client.h>

namespace zefo {

// The libmpv functions the channels use. libmpv is opened on first use instead of being
// linked: it pulls in a few hundred libraries whose loading would otherwise hold up the
// program's first frame.
struct MpvLibrary {
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminate_destroy;
    decltype(&::mpv_set_option_string) set_option_string;
    decltype(&::mpv_observe_property) observe_property;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback;
    decltype(&::mpv_wait_event) wait_event;
    decltype(&::mpv_command) command;
    decltype(&::mpv_command_ret) command_ret;
    decltype(&::mpv_command_async) command_async;
    decltype(&::mpv_free_node_contents) free_node_contents;
    decltype(&::mpv_get_property) get_property;
    decltype(&::mpv_set_property) set_property;
    decltype(&::mpv_set_property_async) set_property_async;
    decltype(&::mpv_set_property_string) set_property_string;

    // The loaded library, or nullptr when libmpv (or one of these functions) is missing.
    // The first call loads it; later calls, from any thread, return at once.
    static const MpvLibrary* get();
    // Starts loading on a worker thread, so the first track does not wait for it.
    static void preload();
};

} // namespace zefo
