#!/usr/bin/env bash
# Installs the Debian packages the browser build needs, when any is missing, and a deb-src entry
# for the suites apt already uses, so the libraries' sources can be fetched.
# As root it runs apt-get; otherwise it prints what to run and exits non-zero.
#
#   scripts/web-setup.sh          what building the site needs
#   scripts/web-setup.sh --test   also what its browser tests need (Chromium, Firefox ESR, WebKitGTK's
#                                 WebDriver with its MiniBrowser, Xvfb for the last two, npm)
set -euo pipefail

packages=(emscripten dpkg-dev cmake ninja-build python3 nlohmann-json3-dev libcli11-dev fonts-dejavu-core python3-fonttools gzip)
[[ ${1:-} == --test ]] && packages+=(chromium firefox-esr webkit2gtk-driver xvfb npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# A Node.js from elsewhere (with npm of its own) may stand in for Debian's npm.
if [[ " ${missing[*]} " == *" npm "* ]] && command -v npm >/dev/null; then
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"

have_sources() { apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; }
need_sources=0
have_sources || need_sources=1
[[ ${#missing[@]} -eq 0 && $need_sources -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  [[ $need_sources -eq 1 ]] && echo "carom: apt has no deb-src entry; add one for your suites (Types: deb-src)" >&2
  [[ ${#missing[@]} -gt 0 ]] && echo "carom: missing packages; run as root: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

if [[ $need_sources -eq 1 ]]; then
  # The same Debian archives and suites as the binary entries, for sources (other archives may
  # hold no sources, and a missing index would fail every apt-get update).
  list=/etc/apt/sources.list.d/carom-deb-src.sources
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f && $f != "$list" ]] || continue
    case $f in
      *.sources) awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /URIs:[^\n]*debian/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" ;;
      *.list) sed -n -E '/debian/ s/^deb (\[[^]]*\] )?/deb-src \1/p' "$f" ;;
    esac
  done | grep -v '^#' >"$list.new"
  mv "$list.new" "$list"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
[[ ${#missing[@]} -gt 0 ]] && apt-get install -y -qq --no-install-recommends "${missing[@]}"
exit 0
