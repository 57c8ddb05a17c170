#!/usr/bin/env bash
# kalvor-render: outputs, sizes, usage errors and outputs that must not be destroyed.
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

# Each usage error names what is wrong before the usage line.
for case in "--size:--size needs a value" "--size 10:bad size 10" "--size x10:bad size x10" \
            "--size 10x:bad size 10x" "--size -5x5:bad size -5x5" "--size 99999x10:bad size 99999x10" \
            "--bogus:unknown option --bogus" "out.png:unexpected argument out.png" "--png:--png needs a value" \
            "--no-legend:nothing written: no output option given" "--settings $dir/c.txt:nothing written: no output option given" ":nothing written: no output option given"; do
  bad=${case%%:*}
  message=${case#*:}
  # shellcheck disable=SC2086
  "$tool" $bad > /dev/null 2> "$dir/err"
  status=$?
  check "usage error for '$bad' exits 2" "[ $status -eq 2 ]"
  check "usage error for '$bad' says '$message'" "[ \"\$(head -1 $dir/err)\" = 'kalvor-render: $message' ]"
  check "usage line for '$bad'" "sed -n 2p $dir/err | grep -q '^usage: kalvor-render'"
done

# Outputs that are no regular file: a pipe takes the bytes in place; a FIFO without reader
# is refused at once instead of blocking; a failed write leaves the old file byte for byte.
"$tool" --png /dev/stdout --size 64x48 | cat > "$dir/piped.png"
check "png through a pipe: exit 0" "[ \${PIPESTATUS[0]} -eq 0 ]"
"$tool" --png "$dir/direct.png" --size 64x48
check "png through a pipe: same bytes" "cmp -s $dir/piped.png $dir/direct.png"
mkfifo "$dir/fifo"
for option in --png --display-list --save; do
  timeout 20 "$tool" $option "$dir/fifo" 2> "$dir/err"
  status=$?
  check "$option onto a FIFO without reader: exit 1" "[ $status -eq 1 ]"
  check "$option onto a FIFO: still a FIFO" "[ -p $dir/fifo ]"
done
timeout 20 "$tool" --settings "$dir/fifo" --display-list "$dir/none.txt" 2> "$dir/err"
check "--settings from a FIFO: exit 1" "[ $? -eq 1 ]"
check "--settings from a FIFO: message" "grep -qF 'Error opening file:$dir/fifo' $dir/err"

mkdir "$dir/full"
printf 'old picture' > "$dir/full/a.png"
printf 'old list' > "$dir/full/a.txt"
for option in "--png $dir/full/a.png:old picture" "--display-list $dir/full/a.txt:old list"; do
  target=${option%%:*}
  # A file size limit of 8 KiB stops the write half way, as a full disk would.
  # shellcheck disable=SC2086
  (trap '' XFSZ; ulimit -f 8; "$tool" --size 1000x700 $target 2> "$dir/err")
  status=$?
  check "$target over the limit: exit 1" "[ $status -eq 1 ]"
  check "$target over the limit: message" "grep -q '^kalvor-render: cannot write' $dir/err"
  check "$target over the limit: old file kept" "[ \"\$(cat ${target#* })\" = '${option#*:}' ]"
done
check "failed writes leave no temporary file" "[ \"\$(ls -A $dir/full | tr '\n' ' ')\" = 'a.png a.txt ' ]"
exit $fail
