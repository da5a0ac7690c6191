# The queue panel's rules and drag over a real player, and the panel in Qt Quick Test
# (offscreen) with its gallery.
zefo_add_test(playback_queue_panel_rules_test SOURCES QueueRulesTest.cpp
    LIBS zefo_app LABELS playback)

find_package(Qt6 REQUIRED COMPONENTS QuickTest Test)
zefo_add_test(playback_queue_panel_qml_test SOURCES QueueQmlTestMain.cpp QueueTestSupport.h
    ${CMAKE_SOURCE_DIR}/tests/shell/ShellTestSupport.h
    LIBS zefo_app zefo_playbackplugin zefo_foundationplugin zefo_loopback_http
         Qt6::QuickTest
    LABELS playback)
target_include_directories(playback_queue_panel_qml_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/shell)
target_compile_definitions(playback_queue_panel_qml_test PRIVATE
    QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/queue")

# Not a test: grabs the panel and a drag in the middle into PNGs (queue_gallery <folder>).
add_executable(queue_gallery QueueGallery.cpp QueueTestSupport.h
    ${CMAKE_SOURCE_DIR}/tests/shell/ShellTestSupport.h)
target_link_libraries(queue_gallery PRIVATE zefo_app zefo_playbackplugin
    zefo_foundationplugin zefo_loopback_http zefo_test_support Qt6::Test)
target_include_directories(queue_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests/shell)
target_compile_definitions(queue_gallery PRIVATE
    QUEUE_GALLERY_SCENE="${CMAKE_CURRENT_SOURCE_DIR}/gallery/queue.qml")
