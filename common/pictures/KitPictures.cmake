# kit_add_pictures(<target> <picture>...)
#
# Embeds the named pictures into <target> as Qt resources, so that a program
# carries exactly the pictures it shows:
#
#   frog_anatomy_picture  :/pictures/frog_anatomy_picture.wmf  kit::frogAnatomyPicture()
#   frog_photo            :/pictures/frog_photo.jpg            kit::frogPhoto()
#   credits_picture       :/pictures/credits_picture.jpg       kit::creditsPicture()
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
            list(APPEND files "${art}/frog_anatomy_picture.wmf")
        elseif(picture STREQUAL "frog_photo")
            list(APPEND files "${art}/frog_photo.jpg")
        elseif(picture STREQUAL "credits_picture")
            list(APPEND files "${art}/credits_picture.jpg")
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
