# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
# kit_add_pictures(<target> <picture>...)
#
# Embeds the named pictures into <target> as Qt resources, so that a program
# carries exactly the pictures it shows:
#
#   frog_anatomy_picture  :/pictures/frog_anatomy_picture.wmf  kit::frogAnatomyPicture()
#   frog_photo            :/pictures/frog_photo.jpg            kit::frogPhoto()
#   credits_picture       :/pictures/credits_picture.jpg       kit::creditsPicture()
#
# with each picture its renders at 2 and 3 times the size it is drawn at
# (:/pictures/frog_anatomy_picture_2x.png, ..._3x.png, frog_photo_2x.jpg, ...),
# which screens with more device pixels draw it from.
#
# Every program embeds the same files from common/pictures/art. Call it once
# per target, naming all the pictures the target needs.
function(kit_add_pictures target)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "kit_add_pictures: no target '${target}'")
    endif()
    if(ARGC LESS 2)
        message(FATAL_ERROR "kit_add_pictures(${target}): name at least one picture")
    endif()
    set(art "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/art")
    set(files "")
    foreach(picture IN LISTS ARGN)
        if(picture STREQUAL "frog_anatomy_picture")
            list(APPEND files "${art}/frog_anatomy_picture.wmf" "${art}/frog_anatomy_picture_2x.png"
                "${art}/frog_anatomy_picture_3x.png")
        elseif(picture STREQUAL "frog_photo")
            list(APPEND files "${art}/frog_photo.jpg" "${art}/frog_photo_2x.jpg" "${art}/frog_photo_3x.jpg")
        elseif(picture STREQUAL "credits_picture")
            list(APPEND files "${art}/credits_picture.jpg" "${art}/credits_picture_2x.jpg"
                "${art}/credits_picture_3x.jpg")
        else()
            message(FATAL_ERROR "kit_add_pictures(${target}): unknown picture '${picture}'; "
                                "use frog_anatomy_picture, frog_photo or credits_picture")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    qt_add_resources(${target} kit_pictures
        PREFIX /pictures
        BASE "${art}"
        FILES ${files})
endfunction()
