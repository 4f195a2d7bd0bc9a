#!/usr/bin/env bash
# Signs a copy of the Windows program with scripts/sign-windows-exe.sh, the release
# script's signing step, using a throwaway code-signing certificate made here (a test
# authority and a certificate it issued), and checks the signature with
# `osslsigncode verify` against that authority. The password must reach osslsigncode
# without appearing on any command line or in the script's output: osslsigncode runs
# through a wrapper that writes down its arguments.
#
# Usage: release-signing.sh PATH/TO/orx-precheck.exe WORK_FOLDER
set -euo pipefail
program=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")
signer="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/sign-windows-exe.sh"
mkdir -p "$work/bin"
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

password="throwaway-$RANDOM-$RANDOM"
printf '%s\n' "$password" >password.txt
# The test authority and the signing certificate it issues.
openssl req -x509 -newkey rsa:2048 -nodes -keyout authority.key -out authority.pem -days 2 \
  -subj "/CN=ORX test signing authority" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:2048 -passout file:password.txt -keyout signer.key -out signer.csr \
  -subj "/CN=Corvane test code signing" 2>/dev/null
printf '%s\n' "extendedKeyUsage=codeSigning" "keyUsage=critical,digitalSignature" >signer.ext
openssl x509 -req -in signer.csr -CA authority.pem -CAkey authority.key -CAcreateserial \
  -days 2 -extfile signer.ext -out signer.pem 2>/dev/null
cp password.txt export-password.txt  # openssl reads a second line when both are one file
openssl pkcs12 -export -inkey signer.key -passin file:password.txt -in signer.pem \
  -certfile authority.pem -passout file:export-password.txt -out signer.p12

# osslsigncode as the signing script finds it on PATH, writing down how it was called.
real=$(command -v osslsigncode)
cat >bin/osslsigncode <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/osslsigncode-calls.txt"
exec "$real" "\$@"
EOF
chmod +x bin/osslsigncode

cp "$program" unsigned.exe
osslsigncode verify -CAfile authority.pem -in unsigned.exe >verify.txt 2>&1 &&
  fail "an unsigned program passed the verification"

# Signs a copy named NAME with the variables before -- and the options after it.
signs() {
  local name=$1 variables=()
  shift
  while [ "$1" != -- ]; do
    variables+=("$1")
    shift
  done
  shift
  cp "$program" "$name.exe"
  # export is a shell builtin: the test puts no password on a command line either.
  # shellcheck disable=SC2030  # the changed PATH is meant for this one run only
  (export PATH="$work/bin:$PATH" ${variables[@]+"${variables[@]}"} &&
    bash "$signer" "$@" "$name.exe") >"$name.out" 2>&1 ||
    fail "$name: signing failed: $(cat "$name.out")"
  osslsigncode verify -CAfile authority.pem -in "$name.exe" >"$name.verify" 2>&1 ||
    fail "$name: the signature does not verify: $(tail -5 "$name.verify")"
  grep -q "Signature verification: ok" "$name.verify" || fail "$name: no verified signature"
  grep -q "Corvane test code signing" "$name.verify" || fail "$name: signed by someone else"
  ! grep -qF -- "$password" "$name.out" || fail "$name: the password was printed"
  echo "Signing ($name): verified against the test authority"
}
# PKCS#12 with the password in the environment, as a build server passes its secrets;
# the PEM certificate with its encrypted key and a password file, as options.
signs pkcs12-environment ORX_SIGN_PKCS12=signer.p12 "ORX_SIGN_PASSWORD=$password" --
signs pem-options -- --sign-cert signer.pem --sign-key signer.key \
  --sign-password-file password.txt
[ -s osslsigncode-calls.txt ] || fail "osslsigncode was never called"
! grep -qF -- "$password" osslsigncode-calls.txt || fail "the password was on a command line"

# A wrong password fails the signing and leaves the program as it was.
cp "$program" wrong.exe
printf 'not-the-password\n' >wrong-password.txt
status=0
# shellcheck disable=SC2031  # the PATH of the run above was its own
PATH="$work/bin:$PATH" bash "$signer" --sign-pkcs12 signer.p12 \
  --sign-password-file wrong-password.txt wrong.exe >wrong.out 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a wrong password gave exit status $status, expected 1"
cmp -s "$program" wrong.exe || fail "a failed signing changed the program"

# The signed program still runs.
version=$(wine ./pkcs12-environment.exe --version </dev/null 2>/dev/null | tr -d '\r')
[ "$version" = "orx-precheck 1.2.2.1" ] || fail "the signed program answered '$version'"
echo "Signing: a wrong password fails and changes nothing; the signed program runs"
