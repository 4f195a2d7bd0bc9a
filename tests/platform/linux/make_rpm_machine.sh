#!/usr/bin/env bash
# Makes the package database of an RPM machine below ROOT: builds three small packages
# with rpmbuild and records them in a fresh database at DBFOLDER (below ROOT) without
# unpacking them. Usage: make_rpm_machine.sh ROOT DBFOLDER
set -euo pipefail
root=$1
database="$root$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name version release vendor packager ("-" leaves the tag out)
packages=(
  "corvane-disk-encryption 3.1 2.fc40 Corvane-Example Build-Host"
  "nano 7.2 6.fc40 - Fedora-Project"
  "bare-tool 1.0 1 - -"
)
for line in "${packages[@]}"; do
  read -r name version release vendor packager <<<"$line"
  {
    echo "Name: $name"
    echo "Version: $version"
    echo "Release: $release"
    echo "Summary: fixture package"
    echo "License: none"
    echo "BuildArch: noarch"
    [[ $vendor != - ]] && echo "Vendor: ${vendor//-/ }"
    [[ $packager != - ]] && echo "Packager: ${packager//-/ }"
    echo "%description"
    echo "A package of the test machine."
    echo "%files"
  } >"$work/$name.spec"
  rpmbuild --quiet -bb --define "_topdir $work/top" --define "_dbpath $work/builddb" \
    "$work/$name.spec"
done

mkdir -p "$database"
rpm --initdb --dbpath "$database"
# Debian's rpm warns that it is not the system's package manager; it is not meant to be.
rpm --install --justdb --nodeps --noscripts --dbpath "$database" \
  "$work"/top/RPMS/noarch/*.rpm 2>/dev/null
