#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, checks that the manuals
# are installed, then builds and runs the example client against the
# installed library (clients.sh).
#   run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
libdir=$(find "$prefix" -name 'libwordloom-ja.so' -printf '%h\n' | head -n 1)

# The manuals come with the tool, which some builds leave out.
for doc in share/doc/wordloom/reference.md share/man/man1/wordloom.1; do
    [[ -f $prefix/$doc || ! -d $prefix/bin ]] || { echo "$doc is not installed" >&2; exit 1; }
done
bash "$source_dir/tests/install/clients.sh" "$prefix" "$libdir" "$source_dir"
