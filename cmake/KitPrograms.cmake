# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The names an installation shows: the kit's own, and each program's, the
# Russian name of the desktop entry it was given (kit_add_program's ENTRY).
set(KIT_PRODUCT_TITLE "Строение лягушки")
# Who makes it, as Windows shows it in a program's properties and in the list
# of installed programs.
set(KIT_PUBLISHER "Авторы комплекта «${KIT_PRODUCT_TITLE}»")
string(SUBSTRING "${KIT_RELEASE_DATE}" 0 4 kit_release_year)
set(kit_years 2026)
if(kit_release_year GREATER 2026)
    set(kit_years "2026–${kit_release_year}")
endif()
set(KIT_COPYRIGHT "© ${kit_years} ${KIT_PUBLISHER}. Свободная программа: GNU GPL 3 или более поздняя")

# kit_program_title(<target> <out>): the program's Russian name, or the kit's
# for a program without a desktop entry.
function(kit_program_title target out)
    get_target_property(entry ${target} KIT_DESKTOP_ENTRY)
    if(NOT entry)
        set(${out} "${KIT_PRODUCT_TITLE}" PARENT_SCOPE)
        return()
    endif()
    set(file "${PROJECT_SOURCE_DIR}/packaging/${entry}.desktop.in")
    file(STRINGS "${file}" line ENCODING UTF-8 REGEX "^Name\\[ru\\]=")
    if(NOT line)
        message(FATAL_ERROR "${file} has no Name[ru]")
    endif()
    string(REGEX REPLACE "^Name\\[ru\\]=" "" title "${line}")
    set(${out} "${title}" PARENT_SCOPE)
endfunction()
