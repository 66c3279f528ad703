# Each directory under src/ is an object library; its sources are every .cpp
# file below it, so adding a file needs no edit here.
function(qz_glob_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# In the fuzzing builds (clang) about a quarter of a core batch and three
# quarters of a fuzz target's compile is reading the standard library. There
# each target of the core and of the data builder precompiles these headers
# once and the fuzz targets share one such header. The other builds compile
# without it, so a source that misses one of these includes still fails in
# the per-file release build.
set(QZ_FUZZ_STD_HEADERS
  <algorithm> <array> <cstddef> <cstdint> <cstdlib> <cstring> <deque> <exception>
  <filesystem> <fstream> <functional> <iterator> <map> <memory> <optional> <span>
  <string> <string_view> <utility> <vector>)
function(qz_fuzz_std_headers target)
  if(QZ_FUZZ)
    target_precompile_headers(${target} PRIVATE ${QZ_FUZZ_STD_HEADERS})
  endif()
endfunction()
