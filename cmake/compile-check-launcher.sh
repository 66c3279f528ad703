#!/bin/sh
# Compiler launcher of the fuzz-check build, which only proves that the
# fuzzing build compiles: it runs each compile command as a front-end check
# (-fsyntax-only: every error and warning the compiler gives while reading
# the code, no code generated), which still writes the dependency file the
# build tool tracks headers with, and then leaves an empty object file in
# place of the one not made so that the step counts as done.
# A precompiled header is made as it is: the checked sources read it.
out=""
prev=""
for arg in "$@"; do
  [ "$arg" = "-emit-pch" ] && exec "$@"
  [ "$prev" = "-o" ] && out="$arg"
  prev="$arg"
done
"$@" -fsyntax-only || exit $?
if [ -n "$out" ]; then : > "$out"; fi
