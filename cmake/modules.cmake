# One static library a module, from every .cpp below its folder. A module may
# only include modules it links: tools/check-includes enforces the direction.
function(tipper_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    # A module not written yet still has a place in the graph.
    set(sources "${CMAKE_SOURCE_DIR}/src/pch.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_precompile_headers(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src/pch.h")
endfunction()
