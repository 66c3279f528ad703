# Every header of src/ compiles on its own, all the headers of one directory
# of src/ (its sub-folders included) compile together, and so do all the
# headers of src/: a header that leans on an include its users happen to make
# first, or two headers that give one global name two meanings, fail the build
# here rather than in the first file that includes them.
#
# One generated source per header, one per directory and one for the whole,
# compiled into an object library that nothing links. It is plain code, not the code under
# test: no sanitizers, no optimisation and no debug information, so each
# source costs about as much as parsing its headers; ccache and the build's
# own dependency tracking keep a rebuild to the headers that changed.
function(qz_add_header_check src_dir)
  set(gen_dir ${CMAKE_BINARY_DIR}/header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${src_dir} ${src_dir}/*.h)
  list(SORT headers)

  set(sources)
  set(dirs)
  foreach(h IN LISTS headers)
    string(REGEX REPLACE "[/.]" "_" stem "${h}")
    set(out ${gen_dir}/one/${stem}.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "#include \"${h}\"\n" @ONLY)
    list(APPEND sources ${out})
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
  set_target_properties(qz_header_check PROPERTIES UNITY_BUILD OFF)
  target_include_directories(qz_header_check PRIVATE ${src_dir})
  target_compile_definitions(qz_header_check PRIVATE
    QZ_VERSION_TEXT="${QZ_VERSION_TEXT}" QZ_LITERALS_ARE_GBK=${QZ_LITERALS_ARE_GBK})
  target_link_libraries(qz_header_check PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER
    JPEG::JPEG ZLIB::ZLIB Freetype::Freetype QzFltk)
  target_compile_options(qz_header_check PRIVATE -O0 -g0 -fno-sanitize=all)
endfunction()
