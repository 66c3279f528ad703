# Each directory under src/ is an object library; its sources are every .cpp
# file below it, so adding a file needs no edit here.
function(qz_glob_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
