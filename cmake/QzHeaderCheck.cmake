# Every header of src/ compiles on its own, all the headers of one directory
# of src/ (its sub-folders included) compile together, and so do all the
# headers of src/: a header that leans on an include its users happen to make
# first, or two headers that give one global name two meanings, fail the build
# here rather than in the first file that includes them.
#
# One generated source per header, one per directory and one for the whole,
# compiled into object libraries that nothing links. It is plain code, not the code under
# test: no sanitizers, no optimisation and no debug information, so each
# source costs about as much as parsing its headers; ccache and the build's
# own dependency tracking keep a rebuild to the headers that changed.
#
# Most of that parse is the standard library. A header's one-header source
# sees the same declarations whether the standard headers its own includes
# reach (directly or through other headers of src/) are read where those
# includes name them or all before the first line: the standard headers stand
# alone and do not depend on their order, and every header of src/ in between
# is checked in its own source. So the headers whose includes reach the same
# standard headers share a precompiled header of exactly those, made once:
# a header that misses one of them still fails, because its own set then
# lacks it. A set that few headers share is not worth a precompiled header of
# its own: such a header takes the largest shared set inside its own and
# parses the rest itself.
function(qz_add_header_check src_dir)
  set(gen_dir ${CMAKE_BINARY_DIR}/header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${src_dir} ${src_dir}/*.h)
  list(SORT headers)

  # Each header's includes: those of src/ and the standard ones, in order.
  foreach(h IN LISTS headers)
    file(STRINGS ${src_dir}/${h} lines REGEX "^[ \t]*#[ \t]*(include|if)")
    set(own_${h} "")
    set(std_${h} "")
    set(cond_${h} 0)
    set(known_${h} 1)
    set(after_if 0)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        list(APPEND own_${h} ${CMAKE_MATCH_1})
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        list(APPEND std_${h} "<${CMAKE_MATCH_1}>")
      elseif(line MATCHES "^[ \t]*#[ \t]*if")
        set(after_if 1)
        continue()
      endif()
      # An include after a conditional may depend on it.
      if(after_if)
        set(cond_${h} 1)
      endif()
    endforeach()
  endforeach()

  # The standard headers a header reaches, in the order the preprocessor
  # first meets them; a header that reaches an include made after a
  # conditional gets no precompiled header (the include might depend on it).
  set(sets)
  foreach(h IN LISTS headers)
    set(seen)
    set(reach)
    set(cond 0)
    set(stack ${h})
    while(stack)
      list(POP_FRONT stack top)
      if(top IN_LIST seen OR NOT known_${top})
        continue()
      endif()
      list(APPEND seen ${top})
      if(cond_${top})
        set(cond 1)
      endif()
      list(APPEND reach ${std_${top}})
      # Depth first, in include order: the includes go in front of the rest.
      list(PREPEND stack ${own_${top}})
    endwhile()
    list(REMOVE_DUPLICATES reach)
    set(order_${h} ${reach})
    list(SORT reach)
    set(reach_${h} ${reach})
    string(MD5 key "${reach}")
    if(NOT cond)
      set(key_${h} ${key})
      list(APPEND members_${key} ${h})
      if(NOT key IN_LIST sets)
        list(APPEND sets ${key})
        set(order_of_${key} ${order_${h}})
      endif()
    endif()
  endforeach()

  # A header whose own set is shared by too few takes the largest shared set
  # that its set contains: those standard headers it reaches anyway, so
  # having them first hides nothing, and the rest it reads itself.
  set(shared_sets)
  foreach(key IN LISTS sets)
    list(LENGTH members_${key} shared)
    if(shared GREATER_EQUAL 8)
      list(APPEND shared_sets ${key})
    endif()
  endforeach()
  foreach(h IN LISTS headers)
    if(NOT DEFINED key_${h} OR key_${h} IN_LIST shared_sets)
      continue()
    endif()
    set(best "")
    set(best_size 0)
    foreach(key IN LISTS shared_sets)
      list(LENGTH order_of_${key} size)
      if(size LESS_EQUAL best_size)
        continue()
      endif()
      set(inside 1)
      foreach(std IN LISTS order_of_${key})
        if(NOT std IN_LIST reach_${h})
          set(inside 0)
          break()
        endif()
      endforeach()
      if(inside)
        set(best ${key})
        set(best_size ${size})
      endif()
    endforeach()
    if(best)
      set(key_${h} ${best})
    else()
      unset(key_${h})
    endif()
  endforeach()

  set(sources)
  set(dirs)
  foreach(h IN LISTS headers)
    string(REGEX REPLACE "[/.]" "_" stem "${h}")
    set(out ${gen_dir}/one/${stem}.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "#include \"${h}\"\n" @ONLY)
    if(DEFINED key_${h})
      list(APPEND shared_sources_${key_${h}} ${out})
    else()
      list(APPEND sources ${out})
    endif()
    string(REGEX MATCH "^[^/]+" top "${h}")
    list(APPEND dirs ${top})
    string(APPEND content_${top} "#include \"${h}\"\n")
    string(APPEND content_all "#include \"${h}\"\n")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(top IN LISTS dirs)
    set(out ${gen_dir}/folder/${top}.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "${content_${top}}" @ONLY)
    list(APPEND sources ${out})
  endforeach()
  set(out ${gen_dir}/all.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT "${content_all}" @ONLY)
  list(APPEND sources ${out})
  # Sources of headers since removed are left behind; they are not in the
  # list, so they are never compiled.

  add_library(qz_header_check OBJECT ${sources})
  qz_header_check_flags(qz_header_check ${src_dir})
  set(n 0)
  foreach(key IN LISTS sets)
    if(shared_sources_${key})
      set(lib qz_header_check_std${n})
      add_library(${lib} OBJECT ${shared_sources_${key}})
      qz_header_check_flags(${lib} ${src_dir})
      target_precompile_headers(${lib} PRIVATE ${order_of_${key}})
      # ccache caches a compile with a precompiled header only when told that
      # the header's macros and times may be taken as they are.
      if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set_target_properties(${lib} PROPERTIES CXX_COMPILER_LAUNCHER
          "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
      endif()
      add_dependencies(qz_header_check ${lib})
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
endfunction()

function(qz_header_check_flags target src_dir)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${target} PRIVATE ${src_dir})
  target_compile_definitions(${target} PRIVATE
    QZ_VERSION_TEXT="${QZ_VERSION_TEXT}" QZ_LITERALS_ARE_GBK=${QZ_LITERALS_ARE_GBK})
  target_link_libraries(${target} PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER
    JPEG::JPEG ZLIB::ZLIB Freetype::Freetype QzFltk)
  target_compile_options(${target} PRIVATE -O0 -g0 -fno-sanitize=all)
endfunction()
