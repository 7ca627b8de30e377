# Helpers shared by every folder: a library made of all sources of its folders,
# warnings, and one precompiled header of the Qt and standard headers.

# A local that hides another local (clang, for the fuzzer's build, names it otherwise).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(LMV_SHADOW_WARNING -Wshadow-uncaptured-local)
else()
  set(LMV_SHADOW_WARNING -Wshadow=local)
endif()
set(LMV_WARNINGS -Wall -Wextra -Wpedantic ${LMV_SHADOW_WARNING} -Wno-missing-field-initializers)

# The headers (and their compile options) of libraries that are not linked.
function(lmv_use_headers_of target)
  foreach(library IN LISTS ARGN)
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
endfunction()

# The precompiled header target; the others reuse its .pch.
add_library(lmv_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(lmv_pch PUBLIC ${LMV_PLATFORM_DEPS})
lmv_use_headers_of(lmv_pch ${LMV_LOADED_LIBRARIES})
target_precompile_headers(lmv_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
target_compile_options(lmv_pch PRIVATE ${LMV_WARNINGS})

function(lmv_use_pch target)
  target_precompile_headers(${target} REUSE_FROM lmv_pch)
endfunction()

# lmv_library(NAME FOLDERS dir... [EXCLUDE file...] LINKS lib...)
function(lmv_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${excluded}$")
  endforeach()
  if(NOT sources MATCHES "\\.cpp")
    # A folder that holds no code yet still makes a library.
    list(APPEND sources ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  # Automoc does not notice a header added to a folder later: when the list of
  # headers changes, drop its time stamp so that it scans them again.
  set(headers ${sources})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  set(header_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_headers.txt)
  set(known_headers "")
  if(EXISTS ${header_list})
    file(READ ${header_list} known_headers)
  endif()
  if(NOT known_headers STREQUAL "${headers}")
    file(WRITE ${header_list} "${headers}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${LMV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  lmv_use_pch(${name})
endfunction()

# lmv_executable(NAME OUTPUT_NAME SOURCES file... LINKS lib...)
# Every executable carries the project's version record.
function(lmv_executable name)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:lmv_version_record>)
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} SUFFIX "")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_compile_options(${name} PRIVATE ${LMV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  lmv_use_pch(${name})
endfunction()
