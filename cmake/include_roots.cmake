# vantor_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <path>...)
#
# Headers are included by their path below src/ ("dsp/drive_processor.h"), but src/ itself is
# on no include path: then every file could reach every header, and a part could use another
# it does not link. Instead each target gets an include root of its own in the build tree that
# holds symbolic links to just the folders (or single headers) it offers, for example
#   <build>/include/vantor_dsp/dsp -> src/dsp
# A target that links vantor_dsp sees "dsp/..."; one that does not, does not.
function(vantor_include_root target scope)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    foreach(path ${ARGN})
        set(source ${PROJECT_SOURCE_DIR}/src/${path})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "vantor_include_root(${target}): no src/${path}")
        endif()
        set(link ${root}/${path})
        get_filename_component(link_parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${link_parent})
        if(IS_SYMLINK ${link})
            file(READ_SYMLINK ${link} current)
            if(current STREQUAL source)
                continue()
            endif()
            file(REMOVE ${link})
        endif()
        file(CREATE_LINK ${source} ${link} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()
