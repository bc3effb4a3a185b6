# kit_add_pictures(<target> <picture>...)
#
# Embeds the named pictures into <target> as Qt resources, so that a program
# carries exactly the pictures it shows:
#
#   frog_anatomy      (FrogAnatomyPicture)  :/pictures/frog_anatomy.wmf
#   frog_photo        (FrogPhoto)           :/pictures/frog_photo.jpg
#   credits_portrait  (CreditsPicture)      :/pictures/credits_portrait.jpg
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
        if(picture STREQUAL "frog_anatomy" OR picture STREQUAL "FrogAnatomyPicture")
            list(APPEND files "${art}/frog_anatomy.wmf")
        elseif(picture STREQUAL "frog_photo" OR picture STREQUAL "FrogPhoto")
            list(APPEND files "${art}/frog_photo.jpg")
        elseif(picture STREQUAL "credits_portrait" OR picture STREQUAL "CreditsPicture")
            list(APPEND files "${art}/credits_portrait.jpg")
        else()
            message(FATAL_ERROR "kit_add_pictures(${target}): unknown picture '${picture}'; "
                                "use frog_anatomy, frog_photo or credits_portrait")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    qt_add_resources(${target} kit_pictures
        PREFIX /pictures
        BASE "${art}"
        FILES ${files})
endfunction()
