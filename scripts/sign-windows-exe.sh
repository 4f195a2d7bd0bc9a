#!/usr/bin/env bash
# Signs a Windows program (Authenticode) with osslsigncode, in place.
#
#   scripts/sign-windows-exe.sh [OPTION]... PROGRAM.exe
#
# The certificate, by option or from the environment (an option wins):
#   --sign-pkcs12 FILE          ORX_SIGN_PKCS12          certificate and key in one .pfx/.p12
#   --sign-cert FILE            ORX_SIGN_CERT            certificate chain (PEM or DER) ...
#   --sign-key FILE             ORX_SIGN_KEY             ... and its private key
#   --sign-password-file FILE   ORX_SIGN_PASSWORD_FILE   the key's password, first line
#                               ORX_SIGN_PASSWORD        the password itself
#   --sign-timestamp URL        ORX_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamping server
# The password is never put on a command line (where ps shows it) nor printed:
# osslsigncode reads it from the file (ORX_SIGN_PASSWORD goes through a file of this
# script's own that only its user can read, deleted at the end).
#
# Exit status: 0 signed; 1 signing failed (the program is left as it was); 2 usage.
set -euo pipefail

pkcs12=${ORX_SIGN_PKCS12:-}
cert=${ORX_SIGN_CERT:-}
key=${ORX_SIGN_KEY:-}
password_file=${ORX_SIGN_PASSWORD_FILE:-}
timestamp=${ORX_SIGN_TIMESTAMP_URL:-}
program=""
usage() {
  echo "usage: $0 [--sign-pkcs12 FILE | --sign-cert FILE --sign-key FILE]" \
    "[--sign-password-file FILE] [--sign-timestamp URL] PROGRAM.exe" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case $1 in
    --sign-pkcs12) pkcs12=${2:-} && shift ;;
    --sign-cert) cert=${2:-} && shift ;;
    --sign-key) key=${2:-} && shift ;;
    --sign-password-file) password_file=${2:-} && shift ;;
    --sign-timestamp) timestamp=${2:-} && shift ;;
    -*) usage ;;
    *)
      [ -z "$program" ] || usage
      program=$1
      ;;
  esac
  shift
done
if [ -z "$program" ] || [ ! -f "$program" ]; then
  usage
fi
if [ -n "$pkcs12" ] && [ -z "$cert$key" ]; then
  credentials=(-pkcs12 "$pkcs12")
  files=("$pkcs12")
elif [ -z "$pkcs12" ] && [ -n "$cert" ] && [ -n "$key" ]; then
  credentials=(-certs "$cert" -key "$key")
  files=("$cert" "$key")
else
  echo "$0: give either --sign-pkcs12, or --sign-cert with --sign-key" >&2
  exit 2
fi
for file in "${files[@]}" ${password_file:+"$password_file"}; do
  [ -r "$file" ] || { echo "$0: cannot read $file" >&2 && exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$password_file" ] && [ -n "${ORX_SIGN_PASSWORD+set}" ]; then
  password_file="$work/password"
  # printf is a shell builtin: the password reaches the file without a command line.
  (umask 077 && printf '%s\n' "$ORX_SIGN_PASSWORD" >"$password_file")
fi

options=(sign "${credentials[@]}" -h sha256 -n "ORX Prerequisite Check")
[ -z "$timestamp" ] || options+=(-ts "$timestamp")
[ -z "$password_file" ] || options+=(-readpass "$password_file")
signed="$work/signed.exe"
if ! osslsigncode "${options[@]}" -in "$program" -out "$signed" >"$work/log" 2>&1 </dev/null ||
  [ ! -s "$signed" ]; then
  echo "$0: osslsigncode could not sign $program:" >&2
  cat "$work/log" >&2
  exit 1
fi
# Replaced in one step, so that an interrupted run never leaves half a program.
cp -p "$program" "$program.signed" && cat "$signed" >"$program.signed" &&
  mv -f "$program.signed" "$program"
echo "Signed $program"
