#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Completes a table of chapmark command lines with the completion script, the cursor at the end
# of each line, in a directory of a few files, and compares what it offers with what it should.
#
#   test_completion.sh COMPLETION_SCRIPT [BASH_COMPLETION]
#
# With BASH_COMPLETION (bash-completion's main script) the script runs on bash-completion's
# helpers, without it on plain bash.

script=$1
if (($# > 1)); then
  # shellcheck source=/dev/null
  source "$2"
  if ! declare -F _init_completion _filedir >/dev/null; then
    echo "$2 defines no _init_completion and _filedir" >&2
    exit 1
  fi
elif declare -F _filedir >/dev/null; then
  echo "bash-completion is loaded, so its helpers, not plain bash, would be tested" >&2
  exit 1
fi
set -uo pipefail
# shellcheck source=../../completion/chapmark
source "$script"

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
cd "$fixture" || exit 1
mkdir sub
touch movie.wbp other.wbp OLD.WBP 'with space.wbp' movie.txt notes.txt movie.vtt movie.ffmeta movie.json \
  readme.md sub/inner.wbp sub/inner.txt

failures=0

# compopt works only while readline completes; here it notes what it is asked.
compopt() {
  local IFS=' '
  options+=${options:+ }$*
}

# Completes the command line $1 and sets `offered` to the candidates in byte order, separated
# by ";", and `options` to what compopt was asked. COMP_WORDS and the arguments are those bash
# gives, which breaks words at blanks and makes "=" a word of its own.
complete_line() {
  local line=$1 cur
  read -ra COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  cur=${COMP_WORDS[COMP_CWORD]}
  [[ $cur == = ]] && cur=
  COMPREPLY=()
  options=
  _chapmark chapmark "$cur" "${COMP_WORDS[COMP_CWORD - 1]}"
  offered=
  ((${#COMPREPLY[@]} == 0)) || offered=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ';')
}

# Checks that the line $1 offers the candidates $2.
check() {
  complete_line "$1"
  if [[ $offered != "$2" ]]; then
    printf 'FAIL "%s"\n  expected: %s\n  offered:  %s\n' "$1" "$2" "$offered" >&2
    failures=$((failures + 1))
  fi
}

# Checks that the line $1 asks compopt for $2.
check_options() {
  complete_line "$1"
  if [[ $options != "$2" ]]; then
    printf 'FAIL "%s"\n  expected compopt %s\n  asked:           %s\n' "$1" "$2" "$options" >&2
    failures=$((failures + 1))
  fi
}

if [[ $(complete -p chapmark 2>&1) != 'complete -F _chapmark chapmark' ]]; then
  echo "FAIL the script does not register _chapmark for chapmark: $(complete -p chapmark 2>&1)" >&2
  failures=$((failures + 1))
fi

all_options='--colour=;--duration=;--format=;--fps=;--from=;--media=;--ntsc;--output=;--project=;--reverse;--timeline-start=;--to=;--version;-d;-f;-h;-n;-o;-p;-r;-v'
long_options='--colour=;--duration=;--format=;--fps=;--from=;--media=;--ntsc;--output=;--project=;--reverse;--timeline-start=;--to=;--version'
formats='audacity;cue;dvdlab;ffmetadata;matroska;mp4chaps;ogm;podcast;premiere;resolve;wbp;webvtt;youtube'
projects='OLD.WBP;movie.wbp;other.wbp;sub;with space.wbp'
text_lists='movie.txt;notes.txt;sub'
vtt_lists='movie.vtt;sub'
all_files='OLD.WBP;movie.ffmeta;movie.json;movie.txt;movie.vtt;movie.wbp;notes.txt;other.wbp;readme.md;sub;with space.wbp'

# Option names, wherever an option may stand; "--help" is no option of chapmark's.
check 'chapmark -' "$all_options"
check 'chapmark --' "$long_options"
check 'chapmark --f' '--format=;--fps=;--from='
check 'chapmark --fr' '--from='
check 'chapmark --fps=29' '29.97'
check 'chapmark --fp ' '23.976;24;24000/1001;25;29.97;30;30000/1001;50;59.94;60;60000/1001'
check 'chapmark --colour=Bl' 'Blue'
check 'chapmark --timeline-start=' ''
check 'chapmark --from=resolve ' 'sub'
check 'chapmark --he' ''
check 'chapmark --=' ''
check 'chapmark movie.wbp -' "$all_options"
check 'chapmark -r -f ogm -' "$all_options"
check 'chapmark -- -' ''

# The formats, after each way of writing the option.
check 'chapmark -f ' "$formats"
check 'chapmark -f m' 'matroska;mp4chaps'
check 'chapmark --format=' "$formats"
check 'chapmark --format=we' 'webvtt'
check 'chapmark --format ' "$formats"
check 'chapmark --form ' "$formats"
check 'chapmark --fo=y' 'youtube'
check 'chapmark -rf ' "$formats"
check 'chapmark -r --format ' "$formats"

# A film length: nothing to offer, no file either.
check 'chapmark -d ' ''
check 'chapmark --duration=' ''
check 'chapmark --dur ' ''
check 'chapmark -n -d ' ''

# The output: any file, or "-" for standard output.
check 'chapmark -o ' "-;$all_files"
check 'chapmark -o -' '-'
check 'chapmark --output=m' 'movie.ffmeta;movie.json;movie.txt;movie.vtt;movie.wbp'
check 'chapmark --out ' "-;$all_files"

# The media a CUE sheet names: any file. Its name is a value, not letters of short options.
check 'chapmark --media=' "$all_files"
check 'chapmark --med m' 'movie.ffmeta;movie.json;movie.txt;movie.vtt;movie.wbp'
check 'chapmark --media=pod.mp3 -r ' "$text_lists"

# The project beside a chapter list: a .wbp file, also with -r.
check 'chapmark -p ' "$projects"
check 'chapmark -r -p ' "$projects"
check 'chapmark -rp ' "$projects"
check 'chapmark --project=o' 'other.wbp'

# The input without -r: a project, whatever the other options and values say.
check 'chapmark ' "$projects"
check 'chapmark m' 'movie.wbp'
check 'chapmark w' 'with space.wbp'
check 'chapmark sub/' 'sub/inner.wbp'
check 'chapmark -n ' "$projects"
check 'chapmark -n trailer ' "$projects"
check 'chapmark -f webvtt ' "$projects"
check 'chapmark -o -r ' "$projects"
check 'chapmark --output -r ' "$projects"
check 'chapmark -d -r ' "$projects"
check 'chapmark -- -r ' "$projects"
check 'chapmark --rx ' "$projects"
check 'chapmark --reverse=yes ' "$projects"

# The input with -r: a chapter list with the extension of the format, however the options are
# written and ordered; the last -f counts.
check 'chapmark -r ' "$text_lists"
for format in dvdlab ogm youtube mp4chaps audacity; do
  check "chapmark -r -f $format " "$text_lists"
done
check 'chapmark -r -f ffmetadata ' 'movie.ffmeta;sub'
check 'chapmark -r -f cue ' 'sub'
check 'chapmark -r -f podcast ' 'movie.json;sub'
check 'chapmark -r -f webvtt ' "$vtt_lists"
check 'chapmark -f webvtt -r ' "$vtt_lists"
check 'chapmark -f webvtt movie.vtt -r ' "$vtt_lists"
check 'chapmark -rfwebvtt ' "$vtt_lists"
check 'chapmark -nrf webvtt ' "$vtt_lists"
check 'chapmark --reverse --format=webvtt ' "$vtt_lists"
check 'chapmark --rev --form webvtt ' "$vtt_lists"
check 'chapmark -r -f webvtt -- ' "$vtt_lists"
check 'chapmark -r -f webvtt -f ogm ' "$text_lists"
check 'chapmark -r -p movie.wbp ' "$text_lists"
check 'chapmark -r sub/' 'sub/inner.txt'
check 'chapmark -r -f matroska ' 'sub'
check 'chapmark -r -f nosuch ' "$all_files"

# --from and --to: their formats, and the input of the --from format, or any file where the
# input's format is recognised; -f with --to alone names the written format, not the input's.
check 'chapmark --from=' "$formats"
check 'chapmark --to w' 'wbp;webvtt'
check 'chapmark --fr web' 'webvtt'
check 'chapmark --from=webvtt --to=youtube ' "$vtt_lists"
check 'chapmark --to=youtube --from webvtt ' "$vtt_lists"
check 'chapmark -r --from=ffmetadata ' 'movie.ffmeta;sub'
check 'chapmark --to=matroska ' "$all_files"
check 'chapmark -f youtube --to=youtube ' "$all_files"
check 'chapmark --from=wbp --to=ogm ' "$projects"
check 'chapmark --f=webvtt ' "$projects"

# How readline is to insert them: as file names (a "/" after a directory, blanks quoted), and
# without a blank after an option whose value follows "=".
check_options 'chapmark ' '-o filenames'
check_options 'chapmark -r -f matroska ' '-o filenames'
check_options 'chapmark -o ' '-o filenames'
check_options 'chapmark --f' '-o nospace'
check_options 'chapmark --to=' ''
check_options 'chapmark --rev' ''
check_options 'chapmark -f ' ''

if ((failures > 0)); then
  echo "$failures completion(s) wrong" >&2
  exit 1
fi
