#!/usr/bin/env bash
# Builds a libFuzzer target (FUZZ_TARGET: settings, the settings-file reader, by default, or
# picture, the picture pass on arbitrary states) with clang (address and undefined-
# behaviour sanitizers) and runs it for a bounded time: FUZZ_SECONDS (default 300). Any
# crash, sanitizer report, abort of a checked property or over-long input stops it
# and leaves the input in build-fuzz/. Not part of ./test.sh. The targets are CMake targets
# of a KALVOR_FUZZ=ON configuration (fuzz/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")"

packages=(clang libclang-rt-14-dev cmake ninja-build)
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
case "$target" in
  settings) executable=settings_reader_fuzz ;;
  picture) executable=picture_pass_fuzz ;;
  *)
    echo "unknown FUZZ_TARGET '$target' (settings or picture)" >&2
    exit 2
    ;;
esac
seconds=${FUZZ_SECONDS:-300}
out=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DKALVOR_FUZZ=ON -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-O1 -g" "${launcher[@]}" >/dev/null
cmake --build "$out" --target "$executable"
mkdir -p "$out/corpus-$target"
cd "$out"
case "$target" in
  settings)
    echo "Fuzzing the settings reader for ${seconds} s"
    "bin/$executable" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
      -dict=../fuzz/settings.dict -print_final_stats=1 corpus-settings ../fuzz/seeds
    ;;
  picture)
    echo "Fuzzing the picture pass for ${seconds} s"
    # A pass at the work budget takes up to about 1.5 s in a release build and 50 to 100 times
    # as long under the sanitizers and coverage counters; longer is a hang.
    "bin/$executable" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=2048 -max_len=256 \
      -print_final_stats=1 corpus-picture
    ;;
esac
