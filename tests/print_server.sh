#!/usr/bin/env bash
# A CUPS server of the test run's own with one print queue that keeps every job, and the tests' ways to change it.
# Usage: print_server.sh start|stop|jobs|refuse|accept|remove-queue|add-queue STATE_DIR
#   jobs: writes the text of each completed job to STATE_DIR/jobs/ID.txt (pages apart by form feeds) and its
#         document name to ID.title.
# Clients reach it with CUPS_SERVER set to the path in STATE_DIR/server; the machine's own CUPS is neither used
# nor needed.
set -euo pipefail
command=$1
state=$2
queue=Wordmere_Test_Printer

server_socket() {
  [ -s "$state/server" ] || { echo "no print server in $state: run the start step first" >&2; exit 1; }
  export CUPS_SERVER
  CUPS_SERVER=$(cat "$state/server")
}

add_queue() {
  # A raw queue: the spool keeps each document exactly as the program's printer driver sent it.
  lpadmin -p "$queue" -D "Wordmere test printer" -v file:/dev/null -E
  lpadmin -d "$queue"
}

stop_server() {
  if [ -f "$state/cupsd.pid" ]; then
    local pid
    pid=$(cat "$state/cupsd.pid")
    # A file left by an earlier run may name a process number that something else has now.
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ]; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$state/cupsd.pid"
  fi
  if [ -s "$state/server" ]; then
    rm -rf "$(dirname "$(cat "$state/server")")"
    rm -f "$state/server"
  fi
}

start_server() {
  stop_server
  rm -rf "$state"
  mkdir -p "$state/conf" "$state/spool/tmp" "$state/cache" "$state/run" "$state/log" "$state/jobs"
  # A socket's path holds little more than 100 bytes, which a deep build folder can exceed.
  local socket_dir
  socket_dir=$(mktemp -d /tmp/wordmere-print.XXXXXX)
  chmod 755 "$socket_dir"
  local user_lines=""
  # Root's server hands jobs to the lp account; anyone else's runs as that user.
  [ "$(id -u)" -eq 0 ] || user_lines="User $(id -un)
Group $(id -gn)
SystemGroup $(id -gn)"
  cat >"$state/conf/cups-files.conf" <<EOF
ServerRoot $state/conf
RequestRoot $state/spool
TempDir $state/spool/tmp
CacheDir $state/cache
StateDir $state/run
AccessLog $state/log/access_log
ErrorLog $state/log/error_log
PageLog $state/log/page_log
Printcap $state/run/printcap
$user_lines
EOF
  cat >"$state/conf/cupsd.conf" <<EOF
LogLevel info
Listen $socket_dir/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
# The documents stay in the spool after printing, where the jobs step reads them.
PreserveJobFiles Yes
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cupsd -f -c "$state/conf/cupsd.conf" -s "$state/conf/cups-files.conf" >"$state/log/stdout" 2>&1 &
  echo $! >"$state/cupsd.pid"
  echo "$socket_dir/cups.sock" >"$state/server"
  server_socket
  for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  lpstat -r >/dev/null 2>&1 || { echo "cupsd did not start" >&2; cat "$state/log/"* >&2; stop_server; exit 1; }
  add_queue
  echo "Print server ready at $CUPS_SERVER with queue $queue"
}

convert_jobs() {
  server_socket
  local id document
  # Only completed jobs: a document still arriving would give part of its text.
  for id in $(lpstat -W completed -o | sed -n "s/^$queue-\([0-9]*\) .*/\1/p"); do
    [ -f "$state/jobs/$id.txt" ] && continue
    document=$(printf '%s/spool/d%05d-001' "$state" "$id")
    [ -f "$document" ] || continue
    sed -n '/^%%Title: /{s///p;q}' "$document" | tr -d '\r' >"$state/jobs/$id.title"
    ps2pdf "$document" "$state/jobs/$id.pdf"
    pdftotext -enc UTF-8 "$state/jobs/$id.pdf" "$state/jobs/$id.part"
    mv "$state/jobs/$id.part" "$state/jobs/$id.txt"
  done
}

case $command in
start) start_server ;;
stop)
  stop_server
  echo "Print server stopped"
  ;;
jobs) convert_jobs ;;
refuse) server_socket && cupsreject "$queue" ;;
accept) server_socket && cupsaccept "$queue" ;;
remove-queue) server_socket && lpadmin -x "$queue" ;;
add-queue) server_socket && add_queue ;;
*)
  echo "usage: $0 start|stop|jobs|refuse|accept|remove-queue|add-queue STATE_DIR" >&2
  exit 2
  ;;
esac
