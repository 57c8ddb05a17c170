#!/usr/bin/env bash
# Peak memory and time of kalvor-render --display-list on the heaviest pictures: the list is
# streamed to its file, so the peak stays far below the list's size. Usage:
#   bench/display_list_memory.sh [path/to/kalvor-render]   (default build/bin/kalvor-render)
set -euo pipefail
tool=${1:-build/bin/kalvor-render}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen
header=$'Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n'
states=(
  "defaults:"
  "TE(10000,1):m=10000"
  "TE(1,1), Precision 10000, 17 H lines:Precision=10000\r\nLineNumberHxy=17"
  "TE(2,1), c = 2000 m:m=2\r\nc=2000"
)
printf '%-40s %14s %12s %10s\n' "state" "list bytes" "peak RSS kB" "seconds"
for entry in "${states[@]}"; do
  name=${entry%%:*}
  # shellcheck disable=SC2059
  printf "%s${entry#*:}\r\n" "$header" > "$dir/state.kcf"
  /usr/bin/time -f '%M %e' -o "$dir/time" "$tool" --settings "$dir/state.kcf" --display-list "$dir/list.txt" \
    2> /dev/null
  read -r peak seconds < "$dir/time"
  printf '%-40s %14s %12s %10s\n' "$name" "$(stat -c %s "$dir/list.txt")" "$peak" "$seconds"
  rm -f "$dir/list.txt"
done
