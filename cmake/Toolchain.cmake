# Compiler and linker settings shared by every target.

# Without contraction a picture comes out the same on every processor. Records are filled with
# designated initialisers, which leave out the members that keep their defaults.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fno-math-errno)

set(LUMIVEX_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize lists them")
if(LUMIVEX_SANITIZE)
    add_compile_options(-fsanitize=${LUMIVEX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${LUMIVEX_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
