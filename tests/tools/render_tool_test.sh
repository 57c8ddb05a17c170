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

# Each usage error names what is wrong before the usage line, exits 2 and writes nothing: every
# argument is checked before the first file is written. Cases run in an empty folder, with
# outputs named relative to it, so anything written would show there.
mkdir "$dir/empty"
range='(1x1 to 16384x16384)'
while IFS='|' read -r bad message; do
  [ -z "$bad$message" ] && continue
  # shellcheck disable=SC2086
  (cd "$dir/empty" && eval "\"$tool\" $bad" > /dev/null 2> "$dir/err")
  status=$?
  check "usage error for '$bad' exits 2" "[ $status -eq 2 ]"
  check "usage error for '$bad' says '$message'" "[ \"\$(head -1 $dir/err)\" = 'kalvor-render: $message' ]"
  check "usage line for '$bad'" "sed -n 2p $dir/err | grep -q '^usage: kalvor-render'"
  check "usage error for '$bad' writes nothing" "[ -z \"\$(ls -A $dir/empty)\" ]"
  rm -rf "$dir/empty" && mkdir "$dir/empty"
done <<CASES
--size|--size needs a value
--size 10 --png a.png|bad size 10 $range
--size x10|bad size x10 $range
--size 10x|bad size 10x $range
--size -5x5|bad size -5x5 $range
--size 99999x10|bad size 99999x10 $range
--png a.png --size 0x0|bad size 0x0 $range
--svg a.svg --size 0x10|bad size 0x10 $range
--display-list a.txt --size 10x0|bad size 10x0 $range
--bogus|unknown option --bogus
out.png|unexpected argument out.png
--png|--png needs a value
--png --no-legend|--png needs a value, not the option --no-legend
--svg --png a.png|--svg needs a value, not the option --png
--settings --png a.png|--settings needs a value, not the option --png
--size --png a.png|--size needs a value, not the option --png
--png a.png --png b.png|--png given twice
--no-legend --png a.png --no-legend|--no-legend given twice
--png a.png --size 10x10 --size 20x20|--size given twice
--png ''|--png needs a file name
--png a.png --svg ./a.png|--svg names the file of --png: ./a.png
--save a.kcf --display-list a.kcf|--display-list names the file of --save: a.kcf
--png a.png --phase x|bad phase x
--gif a.gif --frames 0|bad number of frames 0 (1 to 3600)
--frames 5 --png a.png|--frames needs --gif
--no-work-limit --png a.png|--no-work-limit needs --display-list
--png a.png --lang fr|bad language fr (de or en)
--png a.png --scale-factor 0|bad scale factor 0 (0.25 to 16)
--png a.png --size 16384x16384|--size 16384x16384 is 268435456 pixels; an image (--png, --gif) holds at most 50000000
--gif a.gif --frames 3600|--frames 3600 at --size 1000x700 are 2520000000 pixels; a GIF holds at most 400000000 (at most 571 frames at this size)
--no-legend|nothing written: no output option given
--settings a.kcf|nothing written: no output option given
|nothing written: no output option given
CASES

# --help and --version answer on standard output and do nothing else; repeated outputs to a
# device are no usage error.
(cd "$dir/empty" && "$tool" --png a.png --help > "$dir/help" 2> "$dir/err")
check "--help exits 0" "[ $? -eq 0 ]"
check "--help: usage and every option" "head -1 $dir/help | grep -q '^usage: kalvor-render' && grep -q -- '--no-work-limit ' $dir/help"
check "--help writes nothing else" "[ -z \"\$(ls -A $dir/empty)\" ] && [ ! -s $dir/err ]"
"$tool" --version > "$dir/version"
check "--version exits 0" "[ $? -eq 0 ]"
check "--version names the tool and its version" "grep -qx 'kalvor-render [0-9][0-9.]*' $dir/version"
"$tool" --size 64x48 --png /dev/null --svg /dev/null
check "two outputs to /dev/null: exit 0" "[ $? -eq 0 ]"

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
# A run killed while writing leaves its hidden temporary file; the next write into that folder
# removes it, since its writer is gone, instead of a day later.
mkdir "$dir/killed"
printf 'Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\nPrecision=10000\r\n' > "$dir/slow.kcf"
"$tool" --settings "$dir/slow.kcf" --display-list "$dir/killed/list.txt" 2> /dev/null &
writer=$!
for _ in $(seq 200); do
  ls -A "$dir/killed" | grep -q 'kalvor-tmp$' && break
  sleep 0.05
done
kill -9 $writer
wait $writer 2> /dev/null
check "a killed run leaves its temporary file" "ls -A $dir/killed | grep -q 'kalvor-tmp\$'"
"$tool" --size 64x48 --png "$dir/killed/a.png"
check "the next write removes it" "[ \"\$(ls -A $dir/killed)\" = a.png ]"
# Underlays and exact lines from the command line: maps added under the same lines; the
# exact option changes only lines; a bad list is a usage error.
"$tool" --display-list "$dir/u.txt" --underlay 1,2,4
check "underlays: three maps and three bars" "[ \"\$(grep -c '^image' $dir/u.txt)\" = 6 ]"
check "underlays: the lines unchanged" "cmp -s <(grep '^line' $dir/c.txt) <(grep '^line' $dir/u.txt)"
"$tool" --display-list "$dir/x.txt" --exact-lines
check "exact lines: other lines" "! cmp -s <(grep '^line' $dir/c.txt) <(grep '^line' $dir/x.txt)"
check "exact lines: no maps" "! grep -q '^image' $dir/x.txt"
for bad in 1,2 1,2,6 1,,2 a,b,c 1,2,3,4; do
  "$tool" --display-list "$dir/none.txt" --underlay "$bad" > /dev/null 2> "$dir/err"
  check "--underlay $bad exits 2" "[ $? -eq 2 ]"
  check "--underlay $bad says so" "grep -q '^kalvor-render: bad underlays' $dir/err"
done
exit $fail
