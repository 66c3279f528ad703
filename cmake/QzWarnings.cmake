# Compiler flags shared by every target of the project.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Sources are UTF-8; game text is GBK bytes in the binary, exactly as the
  # game stores, sends and measures it. GB18030 is named instead of GBK because
  # it encodes every GBK character with the same bytes and, unlike GBK, can
  # also encode the few non-Chinese characters inside the standard headers
  # (<chrono> has a micro sign), which GBK refuses to compile.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
                      $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=GB18030>)
  set(QZ_LITERALS_ARE_GBK 1)
else()
  set(QZ_LITERALS_ARE_GBK 0)
endif()

# Case tables and option structs leave the members a case does not need to
# their defaults on purpose, which -Wextra would flag at every such row.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# A narrowing conversion in a brace list is an error in the language and in
# clang; GCC only warns about one whose value is not a constant, and a GCC
# build would pass what the clang fuzz build then refuses.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Werror=narrowing>)
endif()

if(QZ_SANITIZE)
  # Three of UBSan's checks are left out, a third of the core's compile time
  # between them: a null dereference already stops the run under
  # AddressSanitizer, a misaligned load is well defined on the x86-64
  # machines the client runs on, and an out-of-range pointer is caught where
  # it is used. The fuzzing build keeps all of UBSan.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined
                      -fno-sanitize=null,alignment,pointer-overflow)
  add_link_options(-fsanitize=address,undefined)
  # The sanitized programs are large and start a few hundred times per test
  # run: as position-dependent programs they skip relocating themselves at
  # every start, which halves that start.
  add_compile_options(-fno-pie)
  add_link_options(-no-pie)
endif()

if(QZ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QZ_FUZZ needs clang (libFuzzer)")
  endif()
  if(QZ_FUZZ_SANITIZE)
    # Undefined behaviour stops the run like a crash, so the fuzzer keeps the input.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  else()
    # Only the fuzzer's coverage: the build that checks the targets still
    # compile (fuzz-check) needs no sanitizers.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Code that only drives the code under test (test programs, benchmarks, fuzz
# harnesses): under the sanitizers, optimising it triples its compile time and
# UBSan's checks of it double that again, and neither finds anything in the
# code under test, which keeps its level and its sanitizers. It keeps
# AddressSanitizer's red zones around its own stack and global buffers, so
# the code under test still stops on a read or write past a buffer it was
# handed; the driver's own loads and stores go unchecked (they test nothing
# of the client), which takes a sixth off its compile.
function(qz_driver_code target)
  if(QZ_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=undefined
      --param=asan-instrument-reads=0 --param=asan-instrument-writes=0)
  endif()
endfunction()

# lld links the large sanitized programs several times faster than the
# default linker; the build falls back to the default where it is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" QZ_HAVE_LLD)
if(QZ_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
