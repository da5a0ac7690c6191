# zefo_add_client_subsystem(<target> <uri>)
# One client subsystem: a static library plus its QML module, its sources gathered from the
# whole folder so that each area can grow without touching CMake. Views live in qml/ in the
# sources but at the module's root in the resources, so they see the module's C++ types;
# files under qml/singletons/ are QML singletons.
function(zefo_add_client_subsystem target uri)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    file(GLOB views CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/qml/*.qml)
    file(GLOB singletons CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/qml/singletons/*.qml)
    set_source_files_properties(${singletons} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    foreach(view IN LISTS views singletons)
        get_filename_component(view_name ${view} NAME)
        set_source_files_properties(${view} PROPERTIES QT_RESOURCE_ALIAS ${view_name})
    endforeach()

    qt_add_library(${target} STATIC)
    qt_add_qml_module(${target}
        URI ${uri}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        SOURCES ${sources}
        QML_FILES ${views} ${singletons}
    )
    target_include_directories(${target} PUBLIC ${dir} ${dir}/..)
    # The generated QML type registrations include each registered header by its bare name.
    set(header_dirs)
    foreach(source IN LISTS sources)
        get_filename_component(source_dir ${source} DIRECTORY)
        list(APPEND header_dirs ${source_dir})
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    target_include_directories(${target} PRIVATE ${header_dirs})
endfunction()
