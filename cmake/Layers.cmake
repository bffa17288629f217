# One static library per layer of the game. A layer sees only the headers of
# the layers it uses (and theirs): each gets its own include root in the build
# tree holding links to exactly those headers, so every include still reads
# "render/Drawer.h" while a header from a layer it may not use is simply not
# there and its include fails to compile. And each layer is linked whole into
# a small program with only what it declares it uses, so a call into a layer
# or library it may not use fails to link.

set(_ZARNOVEL_LINK_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/LinkCheckMain.cpp)

# zarnovel_files(<var> <folder> <name>...): the existing <name>.h and
# <name>.cpp files of a folder.
function(zarnovel_files var folder)
  set(found)
  foreach(name ${ARGN})
    foreach(ext h cpp)
      if(EXISTS ${folder}/${name}.${ext})
        list(APPEND found ${folder}/${name}.${ext})
      endif()
    endforeach()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# zarnovel_layer(<name> FILES <.h and .cpp files> [USES <layers>]
#                [LIBRARIES <libraries>] [PUBLIC_LIBRARIES <libraries>])
# USES names the layers whose headers this one may include and whose code it
# may call. PUBLIC_LIBRARIES are the outside libraries this layer's own
# headers include; LIBRARIES those only its sources need.
function(zarnovel_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;USES;LIBRARIES;PUBLIC_LIBRARIES")
  set(sources ${arg_FILES})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(headers ${arg_FILES})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_PUBLIC_LIBRARIES} PRIVATE ${arg_LIBRARIES})
  else()
    add_library(${name} INTERFACE ${headers})
    target_link_libraries(${name} INTERFACE ${arg_USES} ${arg_PUBLIC_LIBRARIES})
  endif()
  zarnovel_sees(${name} USES ${arg_USES} HEADERS ${headers})
  if(sources)
    add_executable(${name}_links ${_ZARNOVEL_LINK_CHECK_MAIN})
    target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  endif()
endfunction()

# zarnovel_sees(<target> [USES <layers>] [HEADERS <headers>]): the headers a
# target may include besides those of the layers it uses.
function(zarnovel_sees target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;HEADERS")
  set_property(TARGET ${target} PROPERTY ZARNOVEL_USES ${arg_USES})
  set_property(TARGET ${target} PROPERTY ZARNOVEL_HEADERS ${arg_HEADERS})
  set_property(GLOBAL APPEND PROPERTY ZARNOVEL_VIEWED ${target})
endfunction()

# Builds every include root once all layers are known.
function(zarnovel_make_include_roots)
  get_property(targets GLOBAL PROPERTY ZARNOVEL_VIEWED)
  foreach(target ${targets})
    set(pending ${target})
    set(seen)
    set(headers)
    while(pending)
      list(POP_FRONT pending layer)
      if(layer IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${layer})
      get_property(own TARGET ${layer} PROPERTY ZARNOVEL_HEADERS)
      get_property(uses TARGET ${layer} PROPERTY ZARNOVEL_USES)
      list(APPEND headers ${own})
      list(APPEND pending ${uses})
    endwhile()

    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
    file(REMOVE_RECURSE ${root})
    foreach(header ${headers})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
      get_filename_component(dir ${root}/${rel} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${header} ${root}/${rel} SYMBOLIC)
    endforeach()
    file(MAKE_DIRECTORY ${root})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} PRIVATE ${root})
    endif()
  endforeach()
endfunction()
