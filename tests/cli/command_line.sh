#!/usr/bin/env bash
# The game binary's command line, as tools outside the repo drive it.
set -u
carom=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
common=(--prefs "$dir/prefs.json" --data-dir "$dir/data")

# A driver talks to a running game on stdin: "state" answers with one JSON line.
out=$(printf 'carom-replay 1\nframes 2\nstate\nquit\n' | "$carom" --headless --replay - "${common[@]}") || fail "headless run exited $?"
[[ $(grep -c '^@state {.*}$' <<<"$out") -eq 1 ]] || fail "expected one @state line, got: $out"
grep -q '^@scene ' <<<"$out" || fail "no @scene line: $out"
grep '^@state ' <<<"$out" | grep -q '"objects":\[' || fail "state without objects"
! grep -q '"pixelRatio"' <<<"$out" || fail "a run without --pixel-ratio dumped one"
# A phone's pixel ratio lays the scene out for it and is in the dump, for tools to turn world
# units into CSS pixels.
out=$(printf 'carom-replay 1\nframes 2\nstate\nquit\n' |
  "$carom" --headless --replay - --size 2400x1080 --pixel-ratio 3 "${common[@]}") || fail "--pixel-ratio run exited $?"
grep '^@state ' <<<"$out" | grep -q '"pixelRatio":3' || fail "no pixel ratio in the state: $out"
grep -q 'pixel-ratio' <<<"$("$carom" --help)" || fail "--help does not name --pixel-ratio"

# A headless run loads none of what the window draws with: the window is a module of its own.
loaded=$(printf 'carom-replay 1\nframes 2\nquit\n' | LD_DEBUG=files "$carom" --headless --replay - "${common[@]}" 2>&1 >/dev/null) ||
  fail "headless run under LD_DEBUG exited $?"
grep -q 'file=libstdc++' <<<"$loaded" || fail "LD_DEBUG showed no libraries loading: $loaded"
for library in libSDL2- libSDL2_image libSDL2_ttf libfontconfig libfreetype carom-window; do
  ! grep -q "file=.*$library" <<<"$loaded" || fail "a headless run loaded $library"
done

# Bad values: one line on stderr and exit code 2.
check_bad() {
  local expect=$1; shift
  err=$("$carom" --headless "${common[@]}" "$@" 2>&1 >/dev/null </dev/null)
  code=$?
  [[ $code -eq 2 ]] || fail "$* exited $code, expected 2"
  [[ $(wc -l <<<"$err") -eq 1 ]] || fail "$*: expected one line, got: $err"
  grep -q "$expect" <<<"$err" || fail "$*: expected '$expect' in: $err"
}
check_bad 'bad --size' --size 12x
for ratio in 0 -1 abc 1e400 nan inf 17 0.1 2.5x ''; do check_bad 'bad --pixel-ratio' --pixel-ratio "$ratio"; done
check_bad 'unknown scene "Nowhere"' --scene Nowhere
check_bad "$dir/missing.replay: cannot read" --replay "$dir/missing.replay"
printf 'carom-replay 1\nframes 1\npress 1\n' >"$dir/bad.replay"
check_bad "$dir/bad.replay:3:" --replay "$dir/bad.replay"
printf 'carom-replay 1\nfly\n' >"$dir/stdin.replay"
err=$("$carom" --headless --replay - "${common[@]}" <"$dir/stdin.replay" 2>&1 >/dev/null)
[[ $? -eq 2 ]] && grep -q 'stdin:2: unknown command "fly"' <<<"$err" || fail "bad stdin line: $err"

"$carom" --version | grep -q '^carom [0-9]' || fail "--version"
"$carom" --help | grep -q -- '--replay' || fail "--help"

# A damaged prefs file is kept aside and the game starts with an empty store.
echo '{ not json' >"$dir/prefs.json"
err=$(printf 'carom-replay 1\nquit\n' | "$carom" --headless --replay - "${common[@]}" 2>&1 >/dev/null) || fail "damaged prefs stopped the game"
grep -q '^carom: ' <<<"$err" || fail "no warning for damaged prefs"
[[ -f "$dir/prefs.json.bad" ]] || fail "damaged prefs not kept as prefs.json.bad"
# A folder named as the prefs file is refused, and left where it is.
mkdir "$dir/prefs-folder"
err=$("$carom" --headless --prefs "$dir/prefs-folder" --data-dir "$dir/data" 2>&1 >/dev/null </dev/null)
[[ $? -eq 2 && $err == "carom: --prefs $dir/prefs-folder: not a regular file" ]] || fail "--prefs folder: $err"
[[ -d "$dir/prefs-folder" && ! -e "$dir/prefs-folder.bad" ]] || fail "--prefs folder was moved"

# No home folder and no XDG folder: one warning, and nothing saved in the folder it runs in.
mkdir "$dir/here"
err=$(cd "$dir/here" && printf 'carom-replay 1\nframes 2\nquit\n' |
  env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME "$carom" --headless --replay - 2>&1 >/dev/null) ||
  fail "no home folder stopped the game: $err"
[[ $(wc -l <<<"$err") -eq 1 ]] && grep -q '^carom: .*playing without saving' <<<"$err" || fail "no home folder: $err"
[[ -z $(ls -A "$dir/here") ]] || fail "files written where the game ran: $(ls -A "$dir/here")"

# Two games on one folder: the second says carom is already running, plays, and saves nothing,
# so the first's progress is never undone by the second's record from memory.
two=$dir/two
mkdir -p "$two"
both=(--prefs "$two/prefs.json" --data-dir "$two/data")
mkfifo "$two/first.replay"
"$carom" --headless --replay - "${both[@]}" <"$two/first.replay" >"$two/first.out" 2>&1 &
first=$!
exec 3>"$two/first.replay"
printf 'carom-replay 1\nframes 2\n' >&3
for _ in $(seq 100); do [[ -s $two/prefs.json ]] && break; sleep 0.05; done
[[ -s $two/prefs.json ]] || fail "the first game saved no preferences"
before=$(cat "$two/prefs.json")
icon=$(printf 'carom-replay 1\nframes 2\nstate\nquit\n' | "$carom" --headless --replay - "${common[@]}" |
  grep -o '"name":"soundon","path":"soundon".*' | grep -o '"x":[-0-9.e]*,"y":[-0-9.e]*' | head -n1 | sed 's/"x"://; s/,"y":/ /')
[[ -n $icon ]] || fail "no sound icon in the menu's state"
out=$(printf 'carom-replay 1\nframes 2\npress %s\nrelease %s\nframes 2\nstate\nquit\n' "$icon" "$icon" |
  "$carom" --headless --replay - "${both[@]}" 2>"$two/second.err") || fail "the second game exited $?"
grep -q '^carom: carom is already running' "$two/second.err" || fail "the second game did not say so: $(cat "$two/second.err")"
grep '^@state ' <<<"$out" | grep -q '"text":"Progress not saved: carom is already running"' || fail "no notice on the second game's screen"
grep '^@state ' <<<"$out" | grep -q '"Sound":"Off"' || fail "the second game's sound button did nothing"
[[ $(cat "$two/prefs.json") == "$before" ]] || fail "the second game wrote the first's preferences"
printf 'quit\n' >&3
exec 3>&-
wait "$first" || fail "the first game exited $?"
# Once the first has ended, the folder is free again.
out=$(printf 'carom-replay 1\nframes 2\nstate\nquit\n' | "$carom" --headless --replay - "${both[@]}" 2>&1)
! grep -q 'already running' <<<"$out" || fail "the folder stayed locked after the first game ended"
echo ok
