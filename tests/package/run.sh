#!/usr/bin/env bash
# Unpacks the built Debian packages into a scratch root (dpkg -x, as an
# install would lay them out), builds and runs the example client against
# them with pkg-config and with CMake, and runs the tool from there.
#   run.sh PACKAGE_DIR SOURCE_DIR
set -euo pipefail
packages=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$root/usr/lib/$multiarch

for package in libwordloom-ko1 libwordloom-ja1 libwordloom-dev wordloom; do
    debs=("$packages/${package}_"*.deb)
    [[ -e ${debs[0]} ]] || { echo "no $package package in $packages" >&2; exit 1; }
    dpkg -x "${debs[0]}" "$root"
done

# The runtime packages hold the versioned libraries, the development
# package the links a linker looks for.
for build in ko ja; do
    [[ -f $(realpath "$libdir/libwordloom-$build.so.1") ]] || { echo "libwordloom-$build.so.1 missing" >&2; exit 1; }
    [[ -L $libdir/libwordloom-$build.so ]] || { echo "libwordloom-$build.so link missing" >&2; exit 1; }
done

bash "$source_dir/tests/install/clients.sh" "$root/usr" "$libdir" "$source_dir"

# The tool finds the libraries on the library path, with no RUNPATH of its own.
if readelf -d "$root/usr/bin/wordloom" | grep -qE 'RPATH|RUNPATH'; then
    echo "the packaged tool carries a library search path" >&2
    exit 1
fi
output=$(printf 'abc def\n' | LD_LIBRARY_PATH=$libdir "$root/usr/bin/wordloom" words)
[[ $output == *abc*def* ]] || { echo "packaged tool: words gave '$output'" >&2; exit 1; }

if [[ -e $source_dir/docs/wordloom.1 ]]; then
    [[ -e $root/usr/share/man/man1/wordloom.1.gz ]] || { echo "manual page not packaged" >&2; exit 1; }
fi
echo "packages unpack and work with CMake, pkg-config and the tool"
