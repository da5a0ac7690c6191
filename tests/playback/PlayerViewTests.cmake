# The player views: their rules in C++, and the bars and the full-screen player in Qt Quick
# Test, with a gallery that grabs them.
zefo_add_test(playback_player_views_test SOURCES PlayerViewsTest.cpp
    LIBS zefo_app LABELS playback)
if(TARGET zefo_service_fixture)
    find_package(Qt6 REQUIRED COMPONENTS QuickTest)
    zefo_add_test(playback_player_views_qml_test SOURCES PlayerViewsQmlTestMain.cpp
        PlayerViewsTestSupport.h ${CMAKE_SOURCE_DIR}/tests/shell/ShellTestSupport.h
        LIBS zefo_app zefo_playbackplugin zefo_catalogueplugin zefo_foundationplugin
             zefo_service_fixture Qt6::QuickTest
        LABELS playback integration)
    target_include_directories(playback_player_views_qml_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/shell)
    target_compile_definitions(playback_player_views_qml_test PRIVATE
        QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/views")

    # Not a test: grabs the player views into PNGs (player_views_gallery <folder>).
    add_executable(player_views_gallery PlayerViewsGallery.cpp PlayerViewsTestSupport.h
        ${CMAKE_SOURCE_DIR}/tests/shell/ShellTestSupport.h)
    target_link_libraries(player_views_gallery PRIVATE zefo_app zefo_playbackplugin
        zefo_catalogueplugin zefo_foundationplugin zefo_service_fixture zefo_test_support
        Qt6::Test)
    target_include_directories(player_views_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests/shell)
    target_compile_definitions(player_views_gallery PRIVATE
        PLAYER_VIEWS_GALLERY_SCENE="${CMAKE_CURRENT_SOURCE_DIR}/gallery/player_views.qml")
endif()
