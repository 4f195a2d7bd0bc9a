#!/usr/bin/env bash
# Throwaway certificates for the https download test, made fresh in FOLDER at every run
# (nothing of it is committed): a test authority (ca.pem, to be trusted in the test's Wine
# prefix), a second authority nobody trusts, and server certificates for 127.0.0.1: a good
# one, and ones that name another host, come from the untrusted authority, or have
# expired. Wine matches the address only against a DNS entry, so 127.0.0.1 is named as
# both a DNS and an IP entry.
set -euo pipefail
d=$1
mkdir -p "$d/db"
quiet() { "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; "$@"; }; }
authority() {
  quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/$1.key" -out "$d/$1.pem" -days 2 \
    -subj "/CN=$2" -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
}
authority ca "ORX download test authority"
authority other-ca "ORX untrusted test authority"
: >"$d/db/index.txt"
echo 1000 >"$d/db/serial"
cat >"$d/ca.cnf" <<CNF
[ca]
default_ca = test
[test]
database = $d/db/index.txt
serial = $d/db/serial
new_certs_dir = $d/db
default_md = sha256
policy = any
unique_subject = no
[any]
commonName = supplied
CNF
# server NAME AUTHORITY HOST START END
server() {
  printf 'subjectAltName=DNS:%s,IP:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' \
    "$3" >"$d/$1.ext"
  [ "$3" = 127.0.0.1 ] || printf 'subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\n' "$3" >"$d/$1.ext"
  quiet openssl req -newkey rsa:2048 -nodes -keyout "$d/$1.key" -out "$d/$1.csr" -subj "/CN=$3"
  quiet openssl ca -batch -config "$d/ca.cnf" -cert "$d/$2.pem" -keyfile "$d/$2.key" \
    -in "$d/$1.csr" -out "$d/$1.pem" -startdate "$4" -enddate "$5" -extfile "$d/$1.ext" -notext
}
now=$(date -u -d '-1 hour' +%Y%m%d%H%M%SZ)
later=$(date -u -d '+2 days' +%Y%m%d%H%M%SZ)
server good ca 127.0.0.1 "$now" "$later"
server wrong-name ca other-host.test "$now" "$later"
server untrusted other-ca 127.0.0.1 "$now" "$later"
server expired ca 127.0.0.1 20200101000000Z 20200201000000Z
