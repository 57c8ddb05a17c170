#!/usr/bin/env bash
# kalvor-render --display-list streams the list to its file: a picture whose list is far
# larger than the memory limit below (about 380 MB for TE(1000,1)) stays under it.
set -u
tool=$1
limit_kb=$((100 * 1024))
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
printf 'Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\nm=1000\r\n' > "$dir/m1000.kcf"

# Counting the bytes through a pipe shows the whole list went out without storing it anywhere.
/usr/bin/time -v -o "$dir/time" "$tool" --settings "$dir/m1000.kcf" --display-list /dev/stdout | wc -c > "$dir/bytes"
check "exit status 0" "[ \${PIPESTATUS[0]} -eq 0 ]"
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$dir/time")
bytes=$(cat "$dir/bytes")
echo "display list of $bytes bytes, peak resident set $peak kB"
check "the list is larger than the limit" "[ $bytes -gt $((limit_kb * 1024 * 2)) ]"
check "peak memory under 100 MB" "[ -n '$peak' ] && [ $peak -lt $limit_kb ]"
exit $fail
