#!/usr/bin/env bash
# kalvor-render's vector outputs: written together with the others, each a whole file of its
# kind, the compressed SVG the same document, and a failed write leaves the old file alone.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

"$tool" --size 640x480 --png "$dir/a.png" --svg "$dir/a.svg" --svgz "$dir/a.svgz" --pdf "$dir/a.pdf" \
  --display-list "$dir/a.txt"
check "exit status 0" "[ $? -eq 0 ]"
check "svg sized in pixels" "head -c 300 $dir/a.svg | grep -q 'width=\"640px\" height=\"480px\" viewBox=\"0 0 640 480\"'"
check "svg complete" "[ \"\$(tail -1 $dir/a.svg)\" = '</svg>' ]"
check "svgz is gzip of the svg" "gunzip -c $dir/a.svgz | cmp -s - $dir/a.svg"
check "pdf complete" "[ \"\$(head -c 5 $dir/a.pdf)\" = '%PDF-' ] && tail -c 8 $dir/a.pdf | grep -q '%%EOF'"
check "captions as text" "grep -q '>H-Feldlinien</text>' $dir/a.svg && grep -q '>E-Feldlinien</text>' $dir/a.svg"

# The other outputs do not change when the vector ones are written with them.
"$tool" --size 640x480 --png "$dir/b.png" --display-list "$dir/b.txt"
check "png unchanged" "cmp -s $dir/a.png $dir/b.png"
check "display list unchanged" "cmp -s $dir/a.txt $dir/b.txt"
"$tool" --size 640x480 --svg "$dir/c.svg"
check "svg alone the same" "cmp -s $dir/a.svg $dir/c.svg"

# In English the exported picture writes its own words in English too.
"$tool" --lang en --size 640x480 --svg "$dir/en.svg"
check "english captions" "grep -q '>H field lines</text>' $dir/en.svg && ! grep -q 'Feldlinien' $dir/en.svg"

# A folder cannot be replaced: exit 1, the folder and an old file next to it untouched.
mkdir "$dir/folder.svg"
echo old > "$dir/old.pdf"
"$tool" --svg "$dir/folder.svg" 2> "$dir/err.txt"
check "folder refused" "[ $? -eq 1 ] && [ -d $dir/folder.svg ] && grep -q 'cannot write' $dir/err.txt"
"$tool" --size 0x10 --pdf "$dir/old.pdf" 2> "$dir/err.txt"
check "empty picture refused as a usage error" "[ $? -eq 2 ] && [ \"\$(cat $dir/old.pdf)\" = old ]"

exit $fail
