# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows build adds to each program: lean static executables, the
# program's icon and version in its resources, and Qt's Russian words built in.
include(${CMAKE_CURRENT_LIST_DIR}/KitPrograms.cmake)

# Every function and datum in a section of its own, and the sections no one
# uses dropped at the link, which also leaves the symbols out: the static Qt
# brings much that a program never calls.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections -s)

# The four numbers of a Windows version: the release's two, the count of
# commits and the release's third (0 for none). Windows (and an MSI's
# upgrade, which reads the first three alone) orders versions by these
# numbers, so the count comes before the patch: every commit is newer than
# the one before, a release newer than its snapshots.
set(KIT_WINDOWS_VERSION_NUMBERS "")
foreach(part MAJOR MINOR)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND KIT_WINDOWS_VERSION_NUMBERS 0)
    else()
        list(APPEND KIT_WINDOWS_VERSION_NUMBERS ${PROJECT_VERSION_${part}})
    endif()
endforeach()
list(APPEND KIT_WINDOWS_VERSION_NUMBERS ${KIT_COMMIT_COUNT})
if("${PROJECT_VERSION_PATCH}" STREQUAL "")
    list(APPEND KIT_WINDOWS_VERSION_NUMBERS 0)
else()
    list(APPEND KIT_WINDOWS_VERSION_NUMBERS ${PROJECT_VERSION_PATCH})
endif()
# The same as Windows writes it: 1.1.374.0
string(REPLACE ";" "." KIT_WINDOWS_VERSION "${KIT_WINDOWS_VERSION_NUMBERS}")

# The icons are made with the distribution's Python, like the kit's other scripts.
set(KIT_WINDOWS_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3, to make the programs' icons")

# kit_add_windows_resources(<target> <icon>): the icon as the program file's
# own (what Explorer and the Start menu show), the manifest every program of
# the kit carries (cmake/windows/program.manifest), and a version resource
# with the kit's version, maker and the program's Russian name. A helper
# without a window (the test's keeper) is given an empty icon: it gets the
# manifest and the version resource alone. A program with an icon, one with
# windows, also answers Qt's question for the graphics adapter itself
# (windows/no_gpu_probe.cpp).
function(kit_add_windows_resources target icon)
    kit_program_title(${target} KIT_RC_TITLE)
    get_target_property(KIT_RC_NAME ${target} OUTPUT_NAME)
    if(NOT KIT_RC_NAME)
        set(KIT_RC_NAME ${target})
    endif()
    string(REPLACE ";" "," KIT_RC_VERSION_COMMAS "${KIT_WINDOWS_VERSION_NUMBERS}")

    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_windows)
    set(KIT_RC_MANIFEST ${KIT_WINDOWS_DIR}/program.manifest)
    set(depends ${KIT_RC_MANIFEST})
    set(KIT_RC_ICON_LINE "")
    if(icon)
        set(pngs "")
        foreach(size IN LISTS KIT_ICON_SIZES)
            list(APPEND pngs "${KIT_ICON_DIR}/png/${size}/${icon}.png")
        endforeach()
        set(ico ${dir}/${icon}.ico)
        add_custom_command(OUTPUT ${ico}
            COMMAND ${KIT_WINDOWS_PYTHON} ${KIT_WINDOWS_DIR}/png-to-ico.py ${ico} ${pngs}
            DEPENDS ${KIT_WINDOWS_DIR}/png-to-ico.py ${pngs}
            VERBATIM)
        set(KIT_RC_ICON_LINE "1 ICON \"${ico}\"")
        list(APPEND depends ${ico})
        kit_require_windows10(${target})
        target_sources(${target} PRIVATE ${KIT_WINDOWS_DIR}/no_gpu_probe.cpp)
    endif()
    configure_file(${KIT_WINDOWS_DIR}/program.rc.in ${dir}/${target}.rc @ONLY)
    set_source_files_properties(${dir}/${target}.rc PROPERTIES OBJECT_DEPENDS "${depends}")
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()
set(KIT_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)

# kit_require_windows10(<target>): the program refuses, in a message box, a
# Windows older than 10 (windows/windows10_required.cpp). For it to get as far
# on Windows 8.1, the USER32.dll functions of Windows 10 that Qt calls come
# from an import library of late (delay-loaded) imports, made here with
# dlltool, which the link takes them from before USER32.dll's own. Windows 7
# lacks whole libraries Qt imports at once (SHCORE.dll, the API sets of
# Windows 8): it still fails to load the program.
find_program(KIT_DLLTOOL NAMES ${CMAKE_DLLTOOL} x86_64-w64-mingw32-dlltool dlltool REQUIRED)
set(KIT_WINDOWS10_DELAYLIB ${CMAKE_BINARY_DIR}/libkit_user32_windows10_delayed.a)
execute_process(COMMAND ${KIT_DLLTOOL} --input-def ${KIT_WINDOWS_DIR}/user32-windows10.def
        --dllname USER32.dll --output-delaylib ${KIT_WINDOWS10_DELAYLIB}
    RESULT_VARIABLE kit_failed)
if(kit_failed)
    message(FATAL_ERROR "dlltool could not make ${KIT_WINDOWS10_DELAYLIB}")
endif()
file(STRINGS ${KIT_WINDOWS_DIR}/user32-windows10.def KIT_WINDOWS10_FUNCTIONS REGEX "^[A-Za-z]")
list(FILTER KIT_WINDOWS10_FUNCTIONS EXCLUDE REGEX "^(LIBRARY|EXPORTS)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIT_WINDOWS_DIR}/user32-windows10.def)
function(kit_require_windows10 target)
    target_sources(${target} PRIVATE ${KIT_WINDOWS_DIR}/windows10_required.cpp)
    foreach(function IN LISTS KIT_WINDOWS10_FUNCTIONS)
        target_link_options(${target} PRIVATE "LINKER:-u,__imp_${function}")
    endforeach()
    target_link_libraries(${target} PRIVATE ${KIT_WINDOWS10_DELAYLIB})
endfunction()

# kit_add_qt_translation(<target>): Qt's own Russian words (dialog buttons,
# context menus) as the resource :/translations/qtbase_ru.qm, since a copied
# program has no Qt installation beside it to read them from.
set(KIT_QT_TRANSLATIONS_DIR /usr/share/qt6/translations CACHE PATH "The host Qt's translations (qtbase_ru.qm)")
function(kit_add_qt_translation target)
    set(qm ${KIT_QT_TRANSLATIONS_DIR}/qtbase_ru.qm)
    if(NOT EXISTS ${qm})
        message(FATAL_ERROR "No ${qm} (Debian: the qt6-translations-l10n package)")
    endif()
    qt_add_resources(${target} kit_qt_translation PREFIX /translations BASE ${KIT_QT_TRANSLATIONS_DIR} FILES ${qm})
endfunction()
