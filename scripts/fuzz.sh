#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, its own build dir) and runs each one on
# the game's content for a bounded time. Before fuzzing, every input that once
# crashed a target (tests/fuzz/regressions/<target>/, one file per fault, named
# for what it showed) is replayed: it must pass. Exits non-zero when any input
# crashes a target, an old one or a new one.
#   scripts/fuzz.sh [seconds per target, default 60] [targets...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all=(Template LevelDesign AnimatorController Scene Preferences ProtectedStore)
if [ $# -gt 0 ]; then targets=("$@"); else targets=("${all[@]}"); fi
build=build/fuzz

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; the fuzz targets were not built"
  exit 0
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPULP_FUZZ=ON >/dev/null || exit 1
# Few jobs: the sanitized build of everything competes with the other builds.
cmake --build "$build" -j "${PULP_BUILD_JOBS:-6}" || exit 1

# Seeds straight from the content, so nothing is copied into tests/.
seeds_of() {
  case $1 in
    Template) echo assets/Enemies assets/Fighters assets/Props assets/items assets/Models assets/demo ;;
    LevelDesign) echo assets/Levels ;;
    AnimatorController) echo assets/animation ;;
    Scene) echo assets/scenes ;;
    Preferences) echo tests/fuzz/corpus/Preferences ;;
    ProtectedStore) echo tests/fuzz/corpus/ProtectedStore ;;
  esac
}

# What kind of fault a log shows, without what varies between inputs of the
# same fault (addresses, pids, the quoted number or key), so that a crash the
# fuzzer finds can be told apart from an old fault come back.
signature() {
  grep -m 1 -E 'uncaught|ERROR: AddressSanitizer|runtime error:|reads differently|failed$' "$1" |
    sed -E "s/==[0-9]+==//g; s/ on address.*//; s/0x[0-9a-f]+//g; s/'[^']*'/'.'/g; s/\"[^\"]*\"/\".\"/g"
}

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
report=()
for t in "${targets[@]}"; do
  bin=$build/fuzz_$t
  work=$build/run/$t
  mkdir -p "$work/corpus" "$work/artifacts"

  # Known faults: one reproducer per file, named for what it shows.
  known_sigs=()
  known_files=()
  if [ -d "tests/fuzz/regressions/$t" ]; then
    for repro in tests/fuzz/regressions/"$t"/*; do
      [ -f "$repro" ] || continue
      if { "$bin" "$repro" >"$work/known.log" 2>&1; } 2>/dev/null; then
        echo "fuzz: $t: passes: $repro"
      else
        echo "fuzz: $t: FAULT IS BACK: $repro"
        grep -m 3 -E 'ERROR: AddressSanitizer|runtime error|uncaught|SUMMARY|reads differently|failed' "$work/known.log" | cut -c1-200 | sed 's/^/    /'
        known_sigs+=("$(signature "$work/known.log")")
        known_files+=("$repro")
        report+=("| $t | fault is back | $repro |")
        failed=1
      fi
    done
  fi

  # shellcheck disable=SC2046
  rc=0
  { "$bin" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 -dict=tests/fuzz/json.dict \
           -artifact_prefix="$work/artifacts/" "$work/corpus" $(seeds_of "$t") >"$work/fuzz.log" 2>&1; } 2>/dev/null || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/fuzz.log" | tail -n 1)
  if [ $rc -eq 0 ]; then
    report+=("| $t | ${runs:-?} runs, ${rate:-?} exec/s | clean |")
  else
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$work/fuzz.log" | tail -n 1)
    same=new
    sig=$(signature "$work/fuzz.log")
    for i in "${!known_sigs[@]}"; do
      if [ -n "$sig" ] && [ "$sig" = "${known_sigs[$i]}" ]; then same="like the old fault of ${known_files[$i]}"; break; fi
    done
    echo "fuzz: $t: CRASH ($same, exit $rc), input ${artifact:-not written}; log $work/fuzz.log"
    grep -m 5 -E 'ERROR: AddressSanitizer|ERROR: libFuzzer|runtime error|uncaught|SUMMARY|reads differently|failed' "$work/fuzz.log" | cut -c1-200 | sed 's/^/    /'
    report+=("| $t | ${runs:-?} runs, ${rate:-?} exec/s | CRASH ($same): ${artifact:-see $work/fuzz.log} |")
    failed=1
  fi
done

echo "| target | ${seconds} s | outcome |"
echo "|---|---|---|"
printf '%s\n' "${report[@]}"
exit $failed
