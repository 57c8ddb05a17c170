#!/usr/bin/env bash
# kalvor-render --settings, --state and --save: loading, refusal with exit status 1 and no output,
# saving before the picture is drawn.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
header=$'Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n'

printf '%sm=2\r\nn=0\r\nLineNumberExy=3\r\n' "$header" > "$dir/te20.kcf"
"$tool" --settings "$dir/te20.kcf" --save "$dir/saved.kcf" --display-list "$dir/te20.txt" 2> "$dir/err"
check "loaded file: exit status 0" "[ $? -eq 0 ]"
check "loaded file: no message" "! grep -q '^kalvor-render:' $dir/err"
check "loaded file: picture written" "[ -s $dir/te20.txt ]"
check "saved: the loaded mode" "grep -q \$'^m=2\r\$' $dir/saved.kcf && grep -q \$'^n=0\r\$' $dir/saved.kcf"
check "saved: the tool's line type" "grep -q \$'^Type=1\r\$' $dir/saved.kcf"
check "saved before drawing: cuts unplaced" "grep -q \$'^IntersectionX=-1.\r\$' $dir/saved.kcf"
check "saved: 44 lines" "[ \$(wc -l < $dir/saved.kcf) -eq 44 ]"
"$tool" --display-list "$dir/default.txt"
check "loaded file changes the picture" "! cmp -s $dir/te20.txt $dir/default.txt"

"$tool" --settings "$dir/saved.kcf" --save "$dir/again.kcf"
check "a saved file loads and saves unchanged" "cmp -s $dir/saved.kcf $dir/again.kcf"

printf 'Kalvor simulation\r\n' > "$dir/wrong.kcf"
printf 'Kalvor Simulation\r\nx\r\nFile-Format: 2.0\r\n' > "$dir/version.kcf"
printf '%sPrecision=0\r\n' "$header" > "$dir/refused.kcf"
# A value echoed on standard error is escaped: no NUL cuts the message, no control reaches
# the terminal.
printf '%sPrecision=<b>\001\000x\033[2J\r\n' "$header" > "$dir/escaped.kcf"
for case in "wrong.kcf:Error: wrong file!" "version.kcf:Error: wrong file version!" \
            "refused.kcf:Precision=0: ungültiger Wert!" "escaped.kcf:Precision=<b>\x01\x00x\x1B[2J: ungültiger Wert!" \
            "missing.kcf:Error opening file:$dir/missing.kcf"; do
  file=${case%%:*}
  message=${case#*:}
  "$tool" --settings "$dir/$file" --png "$dir/out.png" --display-list "$dir/out.txt" --save "$dir/out.kcf" 2> "$dir/err"
  check "$file: exit status 1" "[ $? -eq 1 ]"
  check "$file: message on standard error" "grep -qF '$message' $dir/err"
  check "$file: no output" "[ ! -e $dir/out.png ] && [ ! -e $dir/out.txt ] && [ ! -e $dir/out.kcf ]"
done

# --state: a link draws the same picture as the settings file with the same values, over the
# tool's own start (waveguide chosen); a refused pair writes nothing.
"$tool" --state 'kalvor:#m=2&n=0&LineNumberExy=3' --save "$dir/linked.kcf" --display-list "$dir/linked.txt" 2> "$dir/err"
check "link: exit status 0" "[ $? -eq 0 ]"
check "link: the file's picture" "cmp -s $dir/linked.txt $dir/te20.txt"
check "link: the file's settings" "cmp -s $dir/linked.kcf $dir/saved.kcf"
"$tool" --state '#m=2&Precision=0' --display-list "$dir/out.txt" 2> "$dir/err"
check "refused link pair: exit status 1" "[ $? -eq 1 ]"
check "refused link pair: message" "grep -qF 'Precision=0: ungültiger Wert!' $dir/err"
check "refused link pair: no output" "[ ! -e $dir/out.txt ]"
"$tool" --state 'm=2' --settings "$dir/te20.kcf" --display-list "$dir/out.txt" 2> "$dir/err"
check "link with a file: usage error" "[ $? -eq 2 ] && [ ! -e $dir/out.txt ]"

mkdir "$dir/folder"
"$tool" --save "$dir/folder" --display-list "$dir/out.txt" 2> "$dir/err"
check "save into a folder: exit status 1" "[ $? -eq 1 ]"
check "save into a folder: message" "grep -qF 'Error opening file:$dir/folder' $dir/err"
check "save into a folder: no picture" "[ ! -e $dir/out.txt ]"
exit $fail
