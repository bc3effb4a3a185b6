# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files, before it packs them: what Debian's
# packaging tools do to a package's files.
# - The programs are stripped of their symbols and of the .comment and .note
#   sections, which hold nothing a program needs at run time.
# - Documentation and manual pages are compressed with gzip -9n: the best
#   compression, without the file's name and time, so that the bytes depend
#   on the text alone. The copyright file stays plain, as Debian wants it,
#   and the guide's pictures stay as they are, already compressed.

set(staging ${CPACK_TEMPORARY_DIRECTORY})

file(GLOB_RECURSE files LIST_DIRECTORIES false ${staging}/*)
foreach(file IN LISTS files)
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_KIT_STRIP} --remove-section=.comment --remove-section=.note ${file}
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

file(GLOB_RECURSE documents LIST_DIRECTORIES false
    ${staging}${CPACK_KIT_DOC_DIR}/* ${staging}${CPACK_KIT_MAN_DIR}/*)
foreach(document IN LISTS documents)
    if(document MATCHES "/copyright$" OR document MATCHES "\\.(gz|png|jpg|svg)$")
        continue()
    endif()
    execute_process(COMMAND gzip -9n ${document} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
