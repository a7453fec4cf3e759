# Run by CPack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): what
# Debian's own packaging strips beyond CPACK_STRIP_FILES. The programs and the shared library
# lose the compiler's .comment and .note sections; the static library loses its debug sections as well, with
# deterministic archive headers, so that the same build always gives the same package.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    elseif(file MATCHES "/usr/bin/[^/]+$" OR file MATCHES "/usr/lib/.*\\.so\\.[0-9.]+$")
        set(options --remove-section=.comment --remove-section=.note)
    elseif(file MATCHES "/usr/lib/.*\\.a$")
        set(options --strip-debug --remove-section=.comment --remove-section=.note
                    --enable-deterministic-archives)
    else()
        continue()
    endif()
    execute_process(COMMAND "${CPACK_VESTRIMO_STRIP}" ${options} "${file}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${CPACK_VESTRIMO_STRIP} failed on ${file}")
    endif()
endforeach()
