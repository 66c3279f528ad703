#!/usr/bin/env bash
# Checks the layers of src/: a directory never includes a header of a higher
# layer, and the two framework directories (the toolkit and the link) do not
# include each other. Prints one line per layer so the shape is seen at a
# glance; exits 1 on any include that breaks the order.
# usage: check-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}

# Layer of each directory under src/, lowest first. Keep in step with
# QZ_LAYERS in src/CMakeLists.txt and the table in the README.
declare -A layer=(
  [platform]=0
  [res]=1 [text]=1
  [ui]=2 [net]=2
  [stage]=3 [world]=3 [chars]=3 [battle]=3 [windows]=3 [features]=3
  [games]=3 [autopanel]=3 [requests]=3
  [app]=4
)
names=(platform resources framework game program)

status=0
for dir in "$src"/*/; do
  d=$(basename "$dir")
  if [[ -z ${layer[$d]+x} ]]; then
    echo "check-layers: src/$d has no layer; add it to scripts/check-layers.sh" >&2
    status=1
  fi
done

# Every quoted include whose first path part is a directory of src/.
while IFS=: read -r file line text; do
  from=${file#"$src"/}; from=${from%%/*}
  to=${text#*\"}; to=${to%%/*}
  [[ -n ${layer[$to]+x} && -n ${layer[$from]+x} ]] || continue
  [[ $from == "$to" ]] && continue
  lf=${layer[$from]} lt=${layer[$to]}
  if (( lt > lf )) || { (( lf == 2 && lt == 2 )); }; then
    echo "layer break: src/${file#"$src"/}:$line includes ${text#*#include } (${names[$lf]} $from -> ${names[$lt]} $to)"
    status=1
  fi
done < <(grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" || true)

for l in 0 1 2 3 4; do
  dirs=() files=0 lines=0
  for d in $(printf '%s\n' "${!layer[@]}" | sort); do
    [[ ${layer[$d]} == "$l" && -d $src/$d ]] || continue
    dirs+=("$d")
    n=$(find "$src/$d" -type f \( -name '*.cpp' -o -name '*.h' \) | wc -l)
    c=$(find "$src/$d" -type f \( -name '*.cpp' -o -name '*.h' \) -exec cat {} + | wc -l)
    files=$((files + n)) lines=$((lines + c))
  done
  printf 'layer %d %-10s %5d files %7d lines  %s\n' "$l" "${names[$l]}" "$files" "$lines" "${dirs[*]}"
done

if (( status != 0 )); then
  echo "check-layers: failed (a lower layer includes a higher one)" >&2
fi
exit $status
