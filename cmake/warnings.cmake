# One warning set for all of the project's own targets.
function(vantor_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor
        -Woverloaded-virtual -Wimplicit-fallthrough -Wnull-dereference)
    if(VANTOR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
