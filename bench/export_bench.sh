#!/usr/bin/env bash
# Sizes and times of kalvor-render's SVG, SVGZ and PDF outputs: the default picture (each
# format alone, median of 5 runs, against the size limits) and the heaviest picture the work
# limit draws in full at 1000x700 (median of 3). Times are wall clock of the whole tool; the
# start-up alone (a run that writes only a settings file) is shown so it can be subtracted.
# Usage: bench/export_bench.sh path/to/kalvor-render
set -u
tool=${1:?usage: export_bench.sh KALVOR_RENDER}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen

now_ms() { date +%s%3N; }
# Median wall time in ms of n runs of the tool with the given arguments.
median_ms() {
  local n=$1; shift
  local times=()
  for ((i = 0; i < n; ++i)); do
    local start=$(now_ms)
    "$tool" "$@" 2>/dev/null || { echo "FAILED: $*" >&2; return 1; }
    times+=($(($(now_ms) - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((n + 1) / 2))p"
}

echo "Machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
startup=$(median_ms 5 --save "$dir/startup.kcf")
echo "start-up only: ${startup} ms"
fail=0
echo "Default picture 1000x700 (limit: written in < 150 ms beyond start-up)"
for spec in svg:2000000 svgz:250000 pdf:300000; do
  format=${spec%%:*}
  limit=${spec#*:}
  t=$(median_ms 5 --"$format" "$dir/default.$format")
  size=$(stat -c %s "$dir/default.$format")
  verdict=ok
  [ "$size" -le "$limit" ] || { verdict="TOO LARGE"; fail=1; }
  [ $((t - startup)) -lt 150 ] || { verdict="$verdict, TOO SLOW"; fail=1; }
  printf '  %-5s %9d bytes (limit %d)  %5d ms  (%d ms beyond start-up)  %s\n' "$format" "$size" "$limit" "$t" \
    $((t - startup)) "$verdict"
done

# Candidates for the heaviest picture: fine steps in the default mode, and many lines in a
# high mode. The heaviest is the one drawn in full whose PNG takes longest.
"$tool" --save "$dir/base.kcf" 2>/dev/null
candidate() {  # name, then key=value pairs
  local name=$1; shift
  cp "$dir/base.kcf" "$dir/$name.kcf"
  for kv in "$@"; do sed -i "s/^${kv%%=*}=.*/$kv/" "$dir/$name.kcf"; done
}
names=()
for p in 200 500 1000 2000 4000; do candidate "te11_p$p" "Precision=$p"; names+=("te11_p$p"); done
for p in 2 5 10 20 50; do
  candidate "te55_p$p" m=5 n=5 "Precision=$p" LineNumberExy=100 LineNumberExz=100 LineNumberEyz=100 \
    LineNumberHxy=100 LineNumberHxz=100 LineNumberHyz=100
  names+=("te55_p$p")
  candidate "tm55_p$p" WaveType=1 m=5 n=5 "Precision=$p" LineNumberExy=100 LineNumberExz=100 LineNumberEyz=100 \
    LineNumberHxy=100 LineNumberHxz=100 LineNumberHyz=100
  names+=("tm55_p$p")
done
heaviest=""
heaviest_ms=0
for name in "${names[@]}"; do
  "$tool" --settings "$dir/$name.kcf" --svg "$dir/$name.svg" 2>/dev/null || continue
  if grep -q 'Zu viele Berechnungen' "$dir/$name.svg"; then continue; fi
  t=$(median_ms 1 --settings "$dir/$name.kcf" --png "$dir/$name.png")
  echo "  drawn in full: $name (png ${t} ms)"
  if [ "$t" -gt "$heaviest_ms" ]; then heaviest=$name; heaviest_ms=$t; fi
done
echo "Heaviest picture drawn in full at 1000x700: $heaviest (limit: each export < 3000 ms)"
for format in png svg svgz pdf; do
  t=$(median_ms 3 --settings "$dir/$heaviest.kcf" --"$format" "$dir/heavy.$format")
  size=$(stat -c %s "$dir/heavy.$format")
  verdict=ok
  [ "$format" = png ] || [ "$t" -lt 3000 ] || { verdict="TOO SLOW"; fail=1; }
  printf '  %-5s %9d bytes  %5d ms  %s\n' "$format" "$size" "$t" "$verdict"
done
# Every output kind on hard states at 1000x700 and at the largest sizes: CPU seconds (user +
# system) and peak memory of the whole run, from /usr/bin/time, written to /dev/null. Limits:
# 2 s at 1000x700, 10 s at the largest size, 300 MB everywhere. A GIF is its frames' pictures:
# its limit is per frame. The largest size is 16384x16384 for the vector outputs and the
# display list, and the largest image the tool draws (50 million pixels) for PNG and GIF.
echo "Every output kind on hard states (CPU seconds, peak memory; load $(cut -d' ' -f1-3 /proc/loadavg))"
candidate issue LineNumberEyz=100 LineNumberHyz=100 kz=1000000.
candidate arrows LineNumberExy=100 LineNumberExz=100 LineNumberEyz=100 LineNumberHxy=100 LineNumberHxz=100 \
  LineNumberHyz=100 kz=1000000. ArrowSize=100 ArrowExy=0 ArrowExz=0 ArrowEyz=0 ArrowHxy=0 ArrowHxz=0 ArrowHyz=0
printf '  %-8s %-12s %-13s %8s %8s %8s  %s\n' state size output "cpu s" "per pic" "peak MB" verdict
for name in base issue arrows te55_p20; do
  for size in 1000x700 large; do
    for kind in png svg svgz pdf gif display-list; do
      pictures=1
      extra=()
      limit=2
      run_size=$size
      if [ "$size" = large ]; then
        limit=10
        run_size=16384x16384
        case $kind in png | gif) run_size=8192x6100 ;; esac
      fi
      if [ "$kind" = gif ]; then
        pictures=$([ "$size" = large ] && echo 8 || echo 24)
        extra=(--frames "$pictures")
      fi
      /usr/bin/time -f '%U %S %M' -o "$dir/time" "$tool" --settings "$dir/$name.kcf" --size "$run_size" \
        "${extra[@]}" --"$kind" /dev/null 2>/dev/null || { echo "  FAILED: $name $run_size $kind"; fail=1; continue; }
      read -r user sys peak < "$dir/time"
      cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
      per=$(awk -v c="$cpu" -v n="$pictures" 'BEGIN { printf "%.2f", c / n }')
      mb=$((peak / 1024))
      verdict=ok
      awk -v p="$per" -v l="$limit" 'BEGIN { exit !(p <= l) }' || { verdict="TOO SLOW"; fail=1; }
      [ "$mb" -le 300 ] || { verdict="$verdict, TOO MUCH MEMORY"; fail=1; }
      printf '  %-8s %-12s %-13s %8s %8s %8s  %s\n' "$name" "$run_size" "$kind" "$cpu" "$per" "$mb" "$verdict"
    done
  done
done
exit $fail
