#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds the example
# client against the installed library both ways, with CMake's package and
# with pkg-config, for both builds, and runs each client.
#   run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
libdir=$(find "$prefix" -name 'libwordloom-ja.so' -printf '%h\n' | head -n 1)
example=$source_dir/examples/show_types.c

check_client() {  # client, build, expected first line
    local output
    output=$(LD_LIBRARY_PATH=$libdir "$1" | head -n 1)
    [[ $output == "$3" ]] || { echo "$1 ($2): got '$output', want '$3'" >&2; exit 1; }
}

for doc in share/doc/wordloom/reference.md share/man/man1/wordloom.1; do
    [[ -f $prefix/$doc || ! -d $prefix/bin ]] || { echo "$doc is not installed" >&2; exit 1; }
done

for build in ko ja; do
    case $build in
        ko) identity='wordloom 1.0.0, Korean build: build type 3, version 6, language "Korean"' ;;
        ja) identity='wordloom 1.0.0, Japanese build: build type 0, version 3, language ""' ;;
    esac

    cmake -S "$source_dir/tests/install" -B "$work/cmake-$build" -G Ninja \
        -DCMAKE_PREFIX_PATH="$prefix" -DWORDLOOM_BUILD=$build -DEXAMPLE_SOURCE="$example" >/dev/null
    cmake --build "$work/cmake-$build" >/dev/null
    check_client "$work/cmake-$build/show_types" "$build, CMake package" "$identity"

    flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs "wordloom-$build")
    # shellcheck disable=SC2086
    cc -std=c99 -Wall -Wextra -Werror -o "$work/pc-$build" "$example" $flags
    check_client "$work/pc-$build" "$build, pkg-config" "$identity"
done
echo "installed package works with CMake and pkg-config for both builds"
