# Warnings for our own targets (third-party headers are included as system headers). Our code
# builds without a warning, and the normal build keeps it so: there a warning is an error, so one
# cannot land unseen (every landing runs the normal build). The sanitizer build (-O0, another set
# of flags) keeps them as warnings; -DDINO_WERROR=OFF does the same for the normal build.
if(DINO_SANITIZE)
  set(dino_werror_default OFF)
else()
  set(dino_werror_default ON)
endif()
option(DINO_WERROR "Treat warnings in our own code as errors" ${dino_werror_default})
function(dino_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(DINO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dino_layer(TARGET BASE dir DIRS a b ...): a static library built from every .cpp under the
# named folders of BASE. Its headers are reached as "a/Header.h". Only the folders of this target
# and of the targets it links are on the include path, so an include that points up a layer
# does not build.
function(dino_layer target)
  cmake_parse_arguments(L "" "BASE" "DIRS" ${ARGN})
  set(srcs)
  set(inc ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${inc})
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${L_BASE}/${d}/*.cpp)
    list(APPEND srcs ${s})
    if(NOT EXISTS ${inc}/${d})
      file(CREATE_LINK ${L_BASE}/${d} ${inc}/${d} SYMBOLIC)
    endif()
  endforeach()
  if(NOT srcs)
    # A layer with no sources yet still gets a library, so that targets can link it.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${target}_empty.cpp)
    file(WRITE ${stub} "// empty layer\n")
    set(srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${inc})
  dino_warnings(${target})
endfunction()
