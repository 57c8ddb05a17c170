#!/usr/bin/env bash
# kalvor-render: outputs, sizes and usage errors.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

"$tool" --size 640x480 --png "$dir/a.png" --display-list "$dir/a.txt"
check "exit status 0" "[ $? -eq 0 ]"
check "display list size line" "[ \"\$(head -1 $dir/a.txt)\" = 'size 640 480' ]"
check "png written" "[ -s $dir/a.png ]"
# Width and height are the big-endian words at bytes 16 and 20 of a PNG (its IHDR chunk).
dims=$(od -An -tu1 -j16 -N8 "$dir/a.png" | tr -s ' \n' ' ')
check "png has the client size" "[ \"\$dims\" = ' 0 0 2 128 0 0 1 224 ' ]"

"$tool" --display-list "$dir/b.txt" --no-legend
check "no legend: no text" "! grep -q '^text' $dir/b.txt"
"$tool" --display-list "$dir/c.txt"
check "default size" "[ \"\$(head -1 $dir/c.txt)\" = 'size 1000 700' ]"
check "legend captions" "grep -q '\"H-Feldlinien\"' $dir/c.txt"

for bad in "--size" "--size 10" "--size x10" "--size 10x" "--size -5x5" "--size 99999x10" "--bogus" "--png"; do
  # shellcheck disable=SC2086
  "$tool" $bad > /dev/null 2> "$dir/err"
  status=$?
  check "usage error for '$bad' exits 2" "[ $status -eq 2 ]"
  check "usage message for '$bad'" "grep -q '^usage: kalvor-render' $dir/err"
done
exit $fail
