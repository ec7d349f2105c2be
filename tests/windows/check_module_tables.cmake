cmake_minimum_required(VERSION 3.25)
# cmake -DOBJDUMP=<objdump> -DMODULE=<VantorDrive.dll> -P check_module_tables.cmake
# Fails unless the DLL exports exactly VSTPluginMain and main and imports only system DLLs.
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE tables RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "objdump failed on ${MODULE}")
endif()

# Export names: the lines after "[Ordinal/Name Pointer] Table" look like "\t[   0] main", up to
# the next blank line. Only that block is read: the base relocations further down print lines of
# the same shape ("reloc    5 offset    0 [99000] ABSOLUTE") wherever a padding entry falls.
string(FIND "${tables}" "[Ordinal/Name Pointer] Table" name_table)
set(entries)
if(name_table GREATER -1)
    string(SUBSTRING "${tables}" ${name_table} -1 name_lines)
    string(FIND "${name_lines}" "\n\n" block_end)
    string(SUBSTRING "${name_lines}" 0 ${block_end} name_lines)
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_@]*" entries "${name_lines}")
endif()
set(exports)
foreach(entry ${entries})
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${entry}")
    list(APPEND exports ${name})
endforeach()
list(SORT exports)
message(STATUS "exports: ${exports}")
if(NOT exports STREQUAL "VSTPluginMain;main")
    message(FATAL_ERROR "exports must be exactly VSTPluginMain and main, are: ${exports}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${tables}")
# The system's own DLLs: the kernel and its API sets, the shell and registry, and msvcrt.dll,
# the C runtime every Windows since XP ships (the default runtime of mingw-w64); bcrypt.dll, the
# system's crypto (CNG), which checks the updater's signature, and winhttp.dll, the system's HTTP
# client (both in every Windows since Vista); gdiplus.dll, the 2-D drawing library the editor's
# canvas draws with (in the system folder since XP); gdi32.dll, which puts the editor's frames on
# its window and cuts its rounded region. dwmapi.dll is not among them: the editor loads it only
# for the host frame's dark caption, and runs without it.
set(allowed kernel32.dll msvcrt.dll advapi32.dll shell32.dll user32.dll ntdll.dll bcrypt.dll
            winhttp.dll gdiplus.dll gdi32.dll)
foreach(entry ${imports})
    string(REGEX REPLACE "DLL Name: " "" dll "${entry}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    message(STATUS "imports: ${dll}")
    if(NOT lower IN_LIST allowed AND NOT lower MATCHES "^api-ms-win-")
        message(FATAL_ERROR "${MODULE} imports ${dll}, which is not a system DLL")
    endif()
endforeach()
if(NOT imports)
    message(FATAL_ERROR "no import table found in ${MODULE}")
endif()
