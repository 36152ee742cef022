#!/usr/bin/env bash
# CI: builds the libFuzzer targets with clang 14 (whose runtime libraries
# libclang-rt-14-dev holds) under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a short, bounded time from the
# seed corpus in fuzz/corpus/. A finding fails the run and is left in
# build-fuzz/findings/. VWV_FUZZ_SECONDS sets the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/install_missing.sh
install_missing clang-14 libclang-rt-14-dev

CXX=clang++-14 cmake -S . -B build-fuzz -DVWV_FUZZ=ON -DBUILD_TESTING=OFF \
  -DVWV_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$(nproc)"

seconds="${VWV_FUZZ_SECONDS:-20}"
mkdir -p build-fuzz/findings
for target in run line_reader decoders adif_reader; do
  # New inputs go to a scratch directory; the seed corpus stays as it is.
  scratch="build-fuzz/corpus/$target"
  mkdir -p "$scratch"
  # A target's tokens, where it has them, steer the mutations to its syntax.
  dict=()
  [[ -f "fuzz/$target.dict" ]] && dict=(-dict="fuzz/$target.dict")
  "./build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "${dict[@]}" "$scratch" "fuzz/corpus/$target"
done
