#!/usr/bin/env bash
# Builds the example client against an installed wordloom both ways, with
# CMake's package and with pkg-config, for both builds, and runs each client.
# CC and CFLAGS choose the compiler and its flags (-m32 for a 32-bit install),
# WORDLOOM_RUN a program that runs the clients (an emulator).
#   clients.sh PREFIX LIBDIR SOURCE_DIR
set -euo pipefail
prefix=$1
libdir=$2
source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
example=$source_dir/examples/show_types.c

check_client() {  # client, build, expected first line
    local output
    output=$(LD_LIBRARY_PATH=$libdir ${WORDLOOM_RUN:-} "$1" | head -n 1)
    [[ $output == "$3" ]] || { echo "$1 ($2): got '$output', want '$3'" >&2; exit 1; }
}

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
    ${CC:-cc} ${CFLAGS:-} -std=c99 -Wall -Wextra -Werror -o "$work/pc-$build" "$example" $flags
    check_client "$work/pc-$build" "$build, pkg-config" "$identity"
done
echo "installed package works with CMake and pkg-config for both builds"
