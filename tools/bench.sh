#!/usr/bin/env bash
# Builds the benchmarks and the article compiler (Release, -O2) in build/bench, compiles English-German there and runs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/bench"
dictd=/usr/share/dictd/freedict-eng-deu

cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DWORDMERE_EXTRA_DIRS=bench >/dev/null
if ! cmake --build "$out" -j2 --target article_bench word_forms_bench capture_choices word_form_files bundled_dictionary article_compiler >"$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  exit 1
fi

arguments=()
if [ ! -e "$dictd.index" ]; then
  echo "No $dictd.index (package dict-freedict-eng-deu): measuring the synthetic text only."
elif "$out/tools/article_compiler" --dictd "$dictd" "$out/eng-deu.dat"; then
  arguments+=(--dictionary="$out/eng-deu.dat")
else
  echo "The article compiler cannot make eng-deu.dat yet: measuring the synthetic text only."
fi

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p')"
"$out/bench/article_bench" --benchmark_color=false "${arguments[@]}" "$@"

# A capture that needs base forms, on English-German when it was compiled above, else on the bundled pair.
forms_dictionary=$out/eng-deu.dat
[ -e "$forms_dictionary" ] || forms_dictionary=$out/dictionary/Articles_English_Italian.dat
"$out/bench/word_forms_bench" --benchmark_color=false --dictionary="$forms_dictionary" \
  --forms="$out/dictionary/Forms_English"

# How often a capture finds the headword meant, on hand-checked words of English and Italian text, with the
# bundled pair; and the memory of the folded headwords on English-German, both ways, where it was compiled.
folded=()
if [ -e "$out/eng-deu.dat" ]; then
  folded+=(--folded="$out/eng-deu.dat")
  [ -e /usr/share/dictd/freedict-deu-eng.index ] && "$out/tools/article_compiler" --dictd /usr/share/dictd/freedict-deu-eng \
    "$out/deu-eng.dat" && folded+=(--folded="$out/deu-eng.dat")
fi
"$out/bench/capture_choices" --language=English --dictionary="$out/dictionary/Articles_English_Italian.dat" \
  --forms="$out/dictionary/Forms_English" --words="$root/bench/capture_texts/English.txt" "${folded[@]}"
"$out/bench/capture_choices" --language=Italian --dictionary="$out/dictionary/Articles_Italian_English.dat" \
  --forms="$out/dictionary/Forms_Italian" --words="$root/bench/capture_texts/Italian.txt"
"$out/bench/capture_choices" --language=English --dictionary="$out/dictionary/Articles_English_Italian.dat" \
  --forms="$out/dictionary/Forms_English" --words="$root/bench/capture_texts/English_village.txt" | grep -v '(right)'
# German with the German pack's files: the German-English dictionary and German's word forms and lexicon.
if [ -e "$out/deu-eng.dat" ] && [ -e /usr/share/hunspell/de_DE.dic ]; then
  "$root/tools/word_form_files.sh" German de_DE "$out/german" >/dev/null
  "$out/bench/capture_choices" --language=German --dictionary="$out/deu-eng.dat" --forms="$out/german/Forms_German" \
    --words="$root/bench/capture_texts/German_village.txt" | grep -v '(right)'
fi
