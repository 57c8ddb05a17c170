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
# A GIF is encoded frame by frame into its file: six times the frames, six times the bytes,
# the same memory.
gif_peak() {
  /usr/bin/time -v -o "$dir/time" "$tool" --size 640x480 --frames "$1" --gif /dev/stdout | wc -c > "$dir/bytes"
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$dir/time"
}
few=$(gif_peak 100)
few_bytes=$(cat "$dir/bytes")
many=$(gif_peak 600)
many_bytes=$(cat "$dir/bytes")
echo "GIF of 100 frames: $few_bytes bytes, peak $few kB; of 600 frames: $many_bytes bytes, peak $many kB"
check "600 frames are a larger file" "[ $many_bytes -gt $((few_bytes * 5)) ]"
check "600 frames take no more memory than 100" "[ -n '$many' ] && [ $many -lt $((few + 5 * 1024)) ]"
exit $fail
