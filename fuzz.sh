#!/usr/bin/env bash
# Builds a libFuzzer target (FUZZ_TARGET: settings, the settings-file reader, by default, or
# picture, the picture pass on arbitrary states) with clang (address and undefined-
# behaviour sanitizers) and runs it for a bounded time: FUZZ_SECONDS (default 300). Any
# crash, sanitizer report, abort of a checked property or over-long input stops it
# and leaves the input in build-fuzz/. Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")"

packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq || true
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Which target: settings (the reader, default) or picture (the picture pass).
target=${FUZZ_TARGET:-settings}
out=build-fuzz
mkdir -p "$out/corpus-$target"
flags=(-std=c++20 -O1 -g -ffp-contract=off -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
seconds=${FUZZ_SECONDS:-300}
case "$target" in
  settings)
    clang++ "${flags[@]}" fuzz/settings_reader_fuzz.cpp src/settings_file/*.cpp src/model/derivation.cpp \
      src/model/simulation_state.cpp -o "$out/settings_reader_fuzz"
    echo "Fuzzing the settings reader for ${seconds} s"
    cd "$out"
    ./settings_reader_fuzz -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
      -dict=../fuzz/settings.dict -print_final_stats=1 corpus-settings ../fuzz/seeds
    ;;
  picture)
    clang++ "${flags[@]}" fuzz/picture_pass_fuzz.cpp src/model/*.cpp src/picture/*.cpp \
      src/picture/cross_section/*.cpp src/picture/longitudinal/*.cpp -o "$out/picture_pass_fuzz"
    echo "Fuzzing the picture pass for ${seconds} s"
    cd "$out"
    # A pass at the work budget takes seconds under the sanitizers; longer is a hang.
    ./picture_pass_fuzz -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=256 \
      -print_final_stats=1 corpus-picture
    ;;
  *)
    echo "unknown FUZZ_TARGET '$target' (settings or picture)" >&2
    exit 2
    ;;
esac
