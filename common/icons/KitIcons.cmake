# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: CC-BY-SA-4.0
# kit_add_icon(<target> <icon>)
#
# Embeds the program's icon (frog, organmatch or test) at every size drawn in
# common/icons/png as the Qt resources :/icon/<size>.png, from which the
# platform layer sets the icon of the program's windows. The same files go
# into the desktop menu's icon theme when the kit is installed.
set(KIT_ICON_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(KIT_ICON_SIZES 16 24 32 48 64 128 256)

function(kit_add_icon target icon)
    if(NOT EXISTS "${KIT_ICON_DIR}/${icon}.svg")
        message(FATAL_ERROR "kit_add_icon(${target}): no icon '${icon}'; use frog, organmatch, test or teacher")
    endif()
    set(files "")
    foreach(size IN LISTS KIT_ICON_SIZES)
        set(file "${KIT_ICON_DIR}/png/${size}/${icon}.png")
        set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${size}.png")
        list(APPEND files "${file}")
    endforeach()
    qt_add_resources(${target} kit_icon PREFIX /icon FILES ${files})
endfunction()
