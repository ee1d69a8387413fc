#!/usr/bin/env bash
# Language packs: one zip per language that Debian's FreeDict has in both directions with English,
# Wordmere-Language-<Language>.zip, holding Articles/Articles_English_<Language>.dat,
# Articles/Articles_<Language>_English.dat and the databases' notices, and where Debian has a Hunspell dictionary
# of the language its word-form files (Articles/Forms_<Language>.aff and .dic, Notice_Forms_<Language>.txt).
#
#   tools/language_packs.sh list                     code and name of every pair the package list has
#   tools/language_packs.sh build LANGUAGE [OUTDIR]  one pack (a name such as Greek, or a code such as ell)
#   tools/language_packs.sh all [OUTDIR]             every pack, and a table of them in OUTDIR/language-packs.md
#
# OUTDIR is build/ by default, beside the program's zip. The packages a pack is compiled from are installed
# when missing. ARTICLE_COMPILER names the compiler (default: the native build's, built when missing);
# FREEDICT_DIR where the databases are (default /usr/share/dictd).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compiler=${ARTICLE_COMPILER:-$root/build/native/tools/article_compiler}
freedict=${FREEDICT_DIR:-/usr/share/dictd}

fail() {
  echo "language_packs: $*" >&2
  exit 1
}

# "package - description" lines; apt-cache also complains on standard error about a cache built for other
# architectures, while the lists are what count.
package_lines() {
  apt-cache search --names-only "$1" 2>/dev/null
}

# The English name the program shows, from the package's own description ("English-Modern Greek dictionary
# ..." gives Greek). File names carry it and the program reads it back from the last "_", so only a single
# word of letters is taken.
language_name() {
  local name
  name=$(sed -n 's/^English-\(.*\) dictionary\b.*/\1/p' <<<"$1")
  name=${name#Modern }
  name=$(sed 's/ *([^)]*)//g' <<<"$name")
  [[ $name =~ ^[A-Z][a-z]+$ ]] || return 1
  echo "$name"
}

# "code<TAB>Name" for every code with both dict-freedict-eng-CODE and dict-freedict-CODE-eng, sorted by name.
list_pairs() {
  local from_english to_english code description name
  from_english=$(package_lines '^dict-freedict-eng-[a-z]*$' | sed -n 's/^dict-freedict-eng-\([a-z]*\) - /\1\t/p' | sort -u)
  to_english=$(package_lines '^dict-freedict-[a-z]*-eng$' | sed -n 's/^dict-freedict-\([a-z]*\)-eng .*/\1/p' | sort -u)
  [ -n "$from_english" ] || fail "no dict-freedict-eng-* package in the package list (run apt-get update first)"
  while IFS=$'\t' read -r code description; do
    grep -qx "$code" <<<"$to_english" || continue
    if name=$(language_name "$description"); then
      printf '%s\t%s\n' "$code" "$name"
    else
      echo "language_packs: skipping $code: no one-word English name in \"$description\"" >&2
    fi
  done <<<"$from_english" | sort -t $'\t' -k 2
}

# The pair a name or code given on the command line stands for, as "code<TAB>Name".
find_pair() {
  local wanted=$1 pairs pair
  pairs=$(list_pairs)
  pair=$(awk -F '\t' -v w="$wanted" 'tolower($1) == tolower(w) || tolower($2) == tolower(w)' <<<"$pairs")
  [ -n "$pair" ] || fail "no FreeDict pair with English for '$wanted'; known: $(cut -f 2 <<<"$pairs" | tr '\n' ' ')"
  echo "$pair"
}

# The Debian package and Hunspell dictionary of each FreeDict language that has one and whose stems give base
# forms at a cost in proportion to its dictionary; the others get no word forms (README, language packs). Left
# out: Greek (el_GR: 828,806 full forms, not one with an affix flag, so each word is its own stem; 71.7 MB
# loaded), Swahili (sw_TZ: 22 of 67,900 words flagged), Hungarian (hu_HU.aff holds a line that is not UTF-8,
# so the program refuses the files, and Add... the pack), Czech (cs_CZ: 28.2 MB loaded for 488 Czech headwords),
# Serbian (sr_RS: 36.9 MB for 395) and Turkish (tr_TR: 35.1 MB for 1,026).
hunspell_of() {
  case $1 in
    afr) echo "hunspell-af af_ZA" ;;
    ara) echo "hunspell-ar ar" ;;
    dan) echo "hunspell-da da_DK" ;;
    deu) echo "hunspell-de-de de_DE" ;;
    fra) echo "hunspell-fr-classical fr_FR" ;;
    gle) echo "myspell-ga ga_IE" ;;
    hrv) echo "hunspell-hr hr_HR" ;;
    ita) echo "hunspell-it it_IT" ;;
    lit) echo "hunspell-lt lt_LT" ;;
    nld) echo "hunspell-nl nl_NL" ;;
    pol) echo "hunspell-pl pl_PL" ;;
    por) echo "hunspell-pt-pt pt_PT" ;;
    spa) echo "hunspell-es es_ES" ;;
    swe) echo "hunspell-sv sv_SE" ;;
  esac
}

# Not needed by the normal build, so installed here and only when missing.
install_packages() {
  local missing=() package sudo=""
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep 'install ok installed' >/dev/null || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}" >&2
  # Another install running at the same time holds the package lock; wait for it instead of failing.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" >/dev/null
}

ensure_compiler() {
  [ -x "$compiler" ] && return 0
  [ -z "${ARTICLE_COMPILER:-}" ] || fail "no article compiler at $compiler"
  "$root/tools/build.sh" native >/dev/null
}

# Record count that --check reports for an article file.
check_records() {
  local report
  report=$("$compiler" --check "$1") || { echo "$report" >&2; fail "$1 does not pass --check"; }
  sed -n 's/^records: //p' <<<"$report"
}

# Builds one pack into OUTDIR and prints "Name<TAB>records English-Name<TAB>records Name-English<TAB>zip bytes<TAB>
# word forms (yes or no)<TAB>full-form lexicon (yes or no)".
# A subshell, so that the half-built pack goes with the staging folder whatever stops the build.
build_pack() (
  local code=$1 name=$2 out=$3 stage articles zip direction source base english_first other_first forms=no hunspell
  local lexicon=no
  install_packages "dict-freedict-eng-$code" "dict-freedict-$code-eng"
  ensure_compiler
  stage=$(mktemp -d "${TMPDIR:-/tmp}/language-pack.XXXXXX")
  trap 'rm -rf "$stage"' EXIT
  articles="$stage/Articles"
  mkdir -p "$articles"
  for direction in "eng-$code English_$name" "$code-eng ${name}_English"; do
    source=${direction%% *}
    base=${direction#* }
    [ -f "$freedict/freedict-$source.index" ] || fail "$freedict/freedict-$source.index is missing"
    "$compiler" --dictd "$freedict/freedict-$source" "$articles/Articles_$base.dat" 2>"$stage/compile-$source.log" ||
      { cat "$stage/compile-$source.log" >&2; fail "compiling freedict-$source failed"; }
    "$compiler" --licence "$freedict/freedict-$source" >"$articles/Notice_$base.txt"
  done
  hunspell=$(hunspell_of "$code")
  if [ -n "$hunspell" ]; then
    install_packages "${hunspell%% *}"
    "$root/tools/word_form_files.sh" "$name" "${hunspell#* }" "$articles" >&2
    forms=yes
    if [ -f "$articles/Forms_$name.exc" ]; then lexicon=yes; fi
  fi
  english_first=$(check_records "$articles/Articles_English_$name.dat")
  other_first=$(check_records "$articles/Articles_${name}_English.dat")
  mkdir -p "$out"
  zip="$out/Wordmere-Language-$name.zip"
  rm -f "$zip"
  (cd "$stage" && cmake -E tar cf "$zip.partial" --format=zip Articles) && mv "$zip.partial" "$zip"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$english_first" "$other_first" "$(stat -c %s "$zip")" "$forms" "$lexicon"
)

# A size for the table: megabytes with one decimal, kilobytes below one megabyte.
readable_size() {
  awk -v b="$1" 'BEGIN { if (b >= 1000000) printf "%.1f MB", b / 1000000; else printf "%d KB", (b + 999) / 1000 }'
}

absolute_dir() {
  mkdir -p "$1" && (cd "$1" && pwd)
}

command=${1:-}
case $command in
  list)
    list_pairs
    ;;
  build)
    [ $# -ge 2 ] || fail "usage: language_packs.sh build LANGUAGE [OUTDIR]"
    out=$(absolute_dir "${3:-$root/build}")
    pair=$(find_pair "$2")
    IFS=$'\t' read -r code name <<<"$pair"
    line=$(build_pack "$code" "$name" "$out")
    echo "$line"
    echo "$out/Wordmere-Language-$name.zip" >&2
    ;;
  all)
    out=$(absolute_dir "${2:-$root/build}")
    table="$out/language-packs.md"
    {
      echo "| language | headwords English–language | headwords language–English | word forms | full-form lexicon | pack size |"
      echo "|---|---:|---:|:---:|:---:|---:|"
    } >"$table.partial"
    pairs=$(list_pairs)
    while IFS=$'\t' read -r code name; do
      echo "Building $name ($code)" >&2
      line=$(build_pack "$code" "$name" "$out" </dev/null)
      IFS=$'\t' read -r name english_first other_first bytes forms lexicon <<<"$line"
      printf '| %s | %s | %s | %s | %s | %s |\n' "$name" "$english_first" "$other_first" "$forms" "$lexicon" \
        "$(readable_size "$bytes")" \
        >>"$table.partial"
    done <<<"$pairs"
    mv "$table.partial" "$table"
    cat "$table"
    ;;
  *)
    fail "usage: language_packs.sh list | build LANGUAGE [OUTDIR] | all [OUTDIR]"
    ;;
esac
