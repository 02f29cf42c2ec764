#!/bin/sh
# Compares a system's inventories from before a package was installed and after it was purged
# (BEFORE.packages, BEFORE.files, AFTER.packages, AFTER.files; a file line is "PATH<tab>MODE
# OWNER TARGET"). Packages that apt installed for it may stay where another package's dependency
# can take them now (autoremove keeps them): they are named. It fails on a package that went, on
# a file of before that went or changed, and on a new file that no staying new package owns, by
# itself or by the nearest folder above it that is a package's.
#
#   tests/clean/left_after_purge.sh BEFORE AFTER PACKAGE
set -eu
before=$1
after=$2
package=$3
failed=0

if dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qv '^not-installed$'; then
  echo "left-after-purge: $package is still known to dpkg" >&2
  failed=1
fi
went=$(LC_ALL=C comm -23 "$before.packages" "$after.packages")
if [ -n "$went" ]; then
  echo "left-after-purge: packages that were there before went or changed:" >&2
  echo "$went" >&2
  failed=1
fi
stayed=$(LC_ALL=C comm -13 "$before.packages" "$after.packages" | cut -d' ' -f1)
if [ -n "$stayed" ]; then
  echo "left-after-purge: packages apt installed for $package stay, as others can use them now:" \
    "$(echo "$stayed" | tr '\n' ' ')"
fi

changed=$(LC_ALL=C comm -23 "$before.files" "$after.files")
if [ -n "$changed" ]; then
  echo "left-after-purge: files of before that went or changed:" >&2
  echo "$changed" >&2
  failed=1
fi
# The packages that own a path, one a line. dpkg may know a file of a merged /usr under its old
# name (/bin/mount for /usr/bin/mount).
owners_of() {
  for name in "$1" "$(echo "$1" | sed -n 's#^/usr/\(bin\|sbin\|lib\|lib64\)/#/\1/#p')"; do
    [ -n "$name" ] || continue
    dpkg-query -S "$name" 2>/dev/null | grep -v '^diversion by ' | sed 's/: .*//; s/, /\n/g' \
      | sed 's/:[a-z0-9]*$//' || true
  done | sort -u
}

LC_ALL=C comm -13 "$before.files" "$after.files" | cut -f1 | while read -r path; do
  # The file's own owners, or else those of the nearest folder above it that a package owns, short
  # of the top folders that every system has (a staying systemd's /etc/systemd/system takes the
  # links that enable its own units).
  owners=$(owners_of "$path")
  folder=$path
  while [ -z "$owners" ]; do
    folder=${folder%/*}
    case "$folder" in
      "" | /etc | /usr | /var | /usr/share | /usr/lib | /var/lib | /etc/default) break ;;
    esac
    owners=$(owners_of "$folder")
  done
  owned=no
  for owner in $owners; do
    if echo "$stayed" | grep -qx "$owner"; then
      owned=yes
    fi
  done
  if [ "$owned" = no ]; then
    echo "left-after-purge: $path is new and no package that stays owns it${owners:+ (owners: $owners)}" >&2
    echo x
  fi
done | grep -q x && failed=1
exit "$failed"
