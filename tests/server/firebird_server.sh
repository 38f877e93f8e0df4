#!/usr/bin/env bash
# A private Firebird server for the tests that need one: SuperServer on
# 127.0.0.1 with a port of its own, and its own configuration, lock folder,
# temporary folder and security database (SYSDBA with a known password), all
# in one temporary folder. The machine's own Firebird installation is read,
# never changed, and a system server, if one runs, is not touched.
#
#   firebird_server.sh start   ENVFILE   make the folder, start the server, write ENVFILE
#   firebird_server.sh stop    ENVFILE   stop the server; the folder and its databases stay
#   firebird_server.sh restart ENVFILE   start it again on the same port and folder
#   firebird_server.sh remove  ENVFILE   stop it, delete the folder and ENVFILE
#
# ENVFILE holds KEY=VALUE lines (VXPPP_TEST_SERVER_HOST, _PORT, _USER,
# _PASSWORD, _DATA: a folder the server may create databases in, _DIR, _PID,
# _SCRIPT). A server that cannot be started is an error (exit status 1).
set -euo pipefail

action=${1:-}
envfile=${2:-}
if [ -z "$action" ] || [ -z "$envfile" ]; then
  echo "uso: $0 start|stop|restart|remove ARQUIVO_ENV" >&2
  exit 2
fi

password=${VXPPP_TEST_SERVER_PASSWORD:-vxppp-teste}
host=127.0.0.1
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

value() { sed -n "s/^$1=//p" "$envfile"; }

# Only a Firebird server is ever signalled: a stale id may belong to another
# process by now. A server that has ended but is not yet reaped counts as
# gone.
server_alive() {
  local id name state
  [ -n "${1:-}" ] && read -r id name state _ 2>/dev/null <"/proc/$1/stat" &&
    [ "$name" = "(firebird)" ] && [ "$state" != Z ]
}

# Waits until the server answers a login on its services manager; fails when
# the process ends first (a port taken meanwhile) or after 30 seconds.
wait_ready() {
  local pid=$1 port=$2
  for _ in $(seq 1 150); do
    server_alive "$pid" || return 1
    if fbsvcmgr "$host/$port:service_mgr" user SYSDBA password "$password" info_server_version \
        >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Runs the server in the background with the folder's configuration; its
# output goes to a file, so nothing waits on the caller's output for it.
launch() {
  local dir=$1
  FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" \
    /usr/sbin/firebird </dev/null >>"$dir/server.log" 2>&1 &
  echo $!
}

write_config() {
  local dir=$1 port=$2
  cat >"$dir/root/firebird.conf" <<EOF
ServerMode = Super
RemoteBindAddress = $host
RemoteServicePort = $port
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
TempDirectories = $dir/tmp
EOF
}

# The server ends on SIGTERM when nothing is attached; with attachments it
# cuts them off but may keep running, so it gets SIGKILL after five seconds,
# as the system's own service scripts do after their wait.
stop_pid() {
  local pid=$1
  server_alive "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    server_alive "$pid" || return 0
    sleep 0.1
  done
  kill_pid "$pid"
}

kill_pid() {
  local pid=$1
  server_alive "$pid" || return 0
  kill -KILL "$pid" 2>/dev/null || true
  while server_alive "$pid"; do sleep 0.1; done
}

start() {
  local dir system_root port pid
  dir=$(mktemp -d "${TMPDIR:-/tmp}/vxppp-fbserver.XXXXXX")
  mkdir -p "$dir/root" "$dir/lock" "$dir/tmp" "$dir/data"
  # The server finds its messages, character sets and plugins under its
  # root folder; everything there but the configuration is the system's.
  # The character sets are copied, not linked: the server looks its
  # character-set module up again by the configured path, and a link resolved
  # to another path makes every character set but the built-in ones unknown.
  system_root=$(fb_config --confdir)
  for entry in "$system_root"/*; do
    case "$(basename "$entry")" in
      firebird.conf | databases.conf) ;;
      intl) cp -rL "$entry" "$dir/root/" ;;
      *) ln -s "$entry" "$dir/root/" ;;
    esac
  done
  : >"$dir/root/databases.conf"
  write_config "$dir" 0

  # The security database is made by the embedded engine under the same
  # root, so the SYSDBA it receives is this server's alone.
  FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" isql-fb -q -user SYSDBA >/dev/null <<EOF
create database '$dir/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
commit;
EOF

  for _ in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 20000))
    if (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then continue; fi  # taken
    write_config "$dir" "$port"
    pid=$(launch "$dir")
    if wait_ready "$pid" "$port"; then
      cat >"$envfile" <<EOF
VXPPP_TEST_SERVER_HOST=$host
VXPPP_TEST_SERVER_PORT=$port
VXPPP_TEST_SERVER_USER=SYSDBA
VXPPP_TEST_SERVER_PASSWORD=$password
VXPPP_TEST_SERVER_DATA=$dir/data
VXPPP_TEST_SERVER_DIR=$dir
VXPPP_TEST_SERVER_PID=$pid
VXPPP_TEST_SERVER_SCRIPT=$script
EOF
      echo "Servidor Firebird de teste em $host/$port (pasta $dir)"
      return 0
    fi
    stop_pid "$pid"
  done
  echo "O servidor Firebird de teste não pôde ser iniciado. Registro do servidor:" >&2
  cat "$dir/server.log" >&2 || true
  rm -rf "$dir"
  return 1
}

restart() {
  local dir port pid
  dir=$(value VXPPP_TEST_SERVER_DIR)
  port=$(value VXPPP_TEST_SERVER_PORT)
  stop_pid "$(value VXPPP_TEST_SERVER_PID)"
  for _ in $(seq 1 50); do
    pid=$(launch "$dir")
    if wait_ready "$pid" "$port"; then
      sed -i "s/^VXPPP_TEST_SERVER_PID=.*/VXPPP_TEST_SERVER_PID=$pid/" "$envfile"
      return 0
    fi
    # The port of the stopped server may still be held for a moment.
    stop_pid "$pid"
    sleep 0.2
  done
  echo "O servidor Firebird de teste não pôde ser reiniciado na porta $port." >&2
  return 1
}

# Nothing of the server is kept, so it need not end gracefully.
remove() {
  if [ -f "$envfile" ]; then
    kill_pid "$(value VXPPP_TEST_SERVER_PID)"
    local dir
    dir=$(value VXPPP_TEST_SERVER_DIR)
    case "$dir" in */vxppp-fbserver.*) rm -rf "$dir" ;; esac
    rm -f "$envfile"
  fi
}

case "$action" in
  start)
    remove  # a server an interrupted run left behind
    start
    ;;
  stop) if [ -f "$envfile" ]; then stop_pid "$(value VXPPP_TEST_SERVER_PID)"; fi ;;
  restart) restart ;;
  remove) remove ;;
  *)
    echo "ação desconhecida: $action" >&2
    exit 2
    ;;
esac
