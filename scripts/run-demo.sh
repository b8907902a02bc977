#!/usr/bin/env bash
# Installs what is missing, builds the terminal and the demo host, starts the demo host on
# loopback and runs the terminal against it; the host stops when the terminal closes.
# The terminal runs with a home of its own, build/demo/home, whose Documents/dati.ini names the
# demo host: a user's real settings are never read or touched. The demo warehouse
# (build/demo/demo.sqlite) keeps its moves between runs; delete it to start again from the
# demo data. The host logs one line per request to build/demo/host.log; its address, opened in a
# browser, shows the terminal's requests and the warehouse as they change.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target wmsterm wmsterm-demohost

demo="$PWD/build/demo"
mkdir -p "$demo/home/Documents"

build/bin/wmsterm-demohost --port 0 --db "$demo/demo.sqlite" >"$demo/host.log" 2>"$demo/host.err" &
host_pid=$!
stop_host() {
  kill "$host_pid" 2>/dev/null || true
  wait "$host_pid" 2>/dev/null || true
}
trap stop_host EXIT

# The host's first line is its address.
url=""
for _ in $(seq 100); do
  url=$(head -n 1 "$demo/host.log")
  [[ $url == http://* ]] && break
  if ! kill -0 "$host_pid" 2>/dev/null; then
    cat "$demo/host.err" >&2
    echo "run-demo: the demo host did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ $url != http://* ]]; then
  echo "run-demo: the demo host gave no address within 10 s" >&2
  exit 1
fi

# The address changes at every run; whatever else the terminal saved (the last user name) stays.
ini="$demo/home/Documents/dati.ini"
if [[ -f $ini ]] && grep -q '^\[CONFIG\]' "$ini"; then
  sed -i -e '/^Url=/d' -e "/^\[CONFIG\]/a Url=$url" "$ini"
else
  printf '[CONFIG]\nUrl=%s\nTerminaleNoCR=0\nUtente=mario\n' "$url" >"$ini"
fi

echo "Demo host $url, log build/demo/host.log; demo logins mario/mario (Italian), john/john (English)."
echo "The warehouse and the terminal's requests in a browser: $url/"
# X11 finds its cookie through HOME unless told where it is.
if [[ -z ${XAUTHORITY:-} && -f $HOME/.Xauthority ]]; then
  export XAUTHORITY="$HOME/.Xauthority"
fi
# Without XDG_CONFIG_HOME the documents folder is HOME/Documents, whatever the user's own
# user-dirs.dirs says.
env -u XDG_CONFIG_HOME HOME="$demo/home" build/bin/wmsterm "$@"
