# Copies the data that ships from SOURCE into APP, beside the program.
#
# The user changes some of these files by using Lumivex: the shader library, the swatches, the samples. So a list of
# what was staged is kept, and a file that no longer matches it, changed or deleted, is left as the user has it. Only a
# missing resource is put back, since the program cannot run without it.

set(list_file ${APP}/.staged)
set(staged "")
if(EXISTS ${list_file})
    file(STRINGS ${list_file} staged ENCODING UTF-8)
endif()
foreach(line IN LISTS staged)
    string(REGEX MATCH "^([0-9a-f]+) (.*)$" _ "${line}")
    set("was_${CMAKE_MATCH_2}" ${CMAKE_MATCH_1})
endforeach()

file(GLOB_RECURSE names RELATIVE ${SOURCE} ${SOURCE}/resources/* ${SOURCE}/shaders/* ${SOURCE}/samples/*)
set(lines "")
foreach(name IN LISTS names)
    set(was_variable "was_${name}")
    set(was "${${was_variable}}")
    set(present "")
    if(EXISTS ${APP}/${name})
        file(MD5 ${APP}/${name} present)
    elseif(name MATCHES "^resources/")
        set(was "")
    endif()
    file(MD5 ${SOURCE}/${name} shipped)

    if(present STREQUAL was AND NOT present STREQUAL shipped)
        cmake_path(GET name PARENT_PATH folder)
        file(MAKE_DIRECTORY ${APP}/${folder})
        file(COPY_FILE ${SOURCE}/${name} ${APP}/${name})
        set(present ${shipped})
    endif()
    if(present STREQUAL shipped OR was STREQUAL "")
        set(was ${shipped})
    endif()
    string(APPEND lines "${was} ${name}\n")
endforeach()
file(WRITE ${list_file} "${lines}")
