# The kit's programs, in the order their menu entries are listed: the target
# of each, the icon it carries (common/icons), and its desktop entry
# (packaging/<entry>.desktop.in), whose Russian name every installation uses.
set(KIT_PROGRAM_TARGETS frog organmatch biotest_app)
set(KIT_PROGRAM_ICONS frog organmatch test)
set(KIT_PROGRAM_ENTRIES ru.frogkit.Frog ru.frogkit.OrganMatch ru.frogkit.Test)

# kit_program_title(<desktop entry> <out>): the entry's Russian name.
function(kit_program_title entry out)
    set(file "${PROJECT_SOURCE_DIR}/packaging/${entry}.desktop.in")
    file(STRINGS "${file}" line ENCODING UTF-8 REGEX "^Name\\[ru\\]=")
    if(NOT line)
        message(FATAL_ERROR "${file} has no Name[ru]")
    endif()
    string(REGEX REPLACE "^Name\\[ru\\]=" "" title "${line}")
    set(${out} "${title}" PARENT_SCOPE)
endfunction()

# The kit's name where an installation shows it (Windows' program folder,
# its version resources and installer).
set(KIT_PRODUCT_TITLE "Строение лягушки")
