# Tests of the Windows build run under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by
# cmake/mingw-w64-x86_64.cmake) in a prefix of the build tree's own, made once by the
# wine_prefix fixture; no window is needed (the editor window suite has a prefix and a display
# of its own, tests/windows/CMakeLists.txt).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The Windows tests need wine64 as the cross-compiling emulator")
endif()
set(VANTOR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(VANTOR_WINE_ENVIRONMENT WINEPREFIX=${VANTOR_WINE_PREFIX} WINEDEBUG=-all)

add_test(NAME wine_prefix
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                 ${VANTOR_WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# vantor_add_windows_test(<name> COMMAND <target or program> <arguments...>
#                         [RESOURCE_LOCK <resource>] [ENVIRONMENT <VAR=value...>])
# A target given as the command runs under Wine.
function(vantor_add_windows_test name)
    cmake_parse_arguments(test "" "" "COMMAND;RESOURCE_LOCK;ENVIRONMENT" ${ARGN})
    add_test(NAME ${name} COMMAND ${test_COMMAND})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        ENVIRONMENT "${VANTOR_WINE_ENVIRONMENT};${test_ENVIRONMENT}"
        TIMEOUT 600)
    if(test_RESOURCE_LOCK)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${test_RESOURCE_LOCK})
    endif()
endfunction()

# vantor_wine_path(<out> <path>): a path of the build machine as a program under Wine names it,
# through the prefix's drive Z:, which Wine maps to the root of the file system.
function(vantor_wine_path out path)
    set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()
