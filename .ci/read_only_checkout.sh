#!/usr/bin/env bash
# Runs COMMAND with this checkout read-only but for its build/ folder, then fails if anything
# outside build/ was written all the same. A distribution builds from a source tree it may have
# unpacked read-only, and a configure step that writes beside the sources (a folder named after an
# unevaluated generator expression, say) leaves litter in every checkout.
# The read-only view is a bind mount in a mount namespace of its own (as root, or as a user
# namespace's root where only that is allowed); without either, COMMAND runs on the writable tree
# and the check after it still finds what it wrote.
# Usage: .ci/read_only_checkout.sh COMMAND [ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
mkdir -p build
stamp=build/read-only-checkout.stamp
touch "$stamp"
# On a file system that keeps whole seconds, a write in the stamp's own second would not count
# as newer.
sleep 1

inside='mount --bind "$1" "$1" && mount --bind "$1/build" "$1/build" &&
  mount -o remount,bind,ro "$1" && shift && exec "$@"'
status=0
if unshare --mount --propagation private true 2>/dev/null; then
  echo "read-only checkout: $repo (but build/)"
  unshare --mount --propagation private bash -c "$inside" _ "$repo" "$@" || status=$?
elif unshare --mount --map-root-user --propagation private true 2>/dev/null; then
  echo "read-only checkout: $repo (but build/), in a user namespace"
  unshare --mount --map-root-user --propagation private bash -c "$inside" _ "$repo" "$@" ||
    status=$?
else
  echo "read-only checkout: no mount namespace here; the tree stays writable," \
    "and what is written is found after"
  "$@" || status=$?
fi

# Anything new or changed outside build/ (git keeps its own files in .git, and may refresh its
# index there).
written=$(find . \( -path ./build -o -path ./.git \) -prune -o -newer "$stamp" -print)
if [ -n "$written" ]; then
  echo "written into the source tree:"
  echo "$written" | head -n 40
  exit 1
fi
echo "read-only checkout: nothing written outside build/"
exit "$status"
