#!/usr/bin/env bash
# Writes the seeds of fuzz targets, each into a folder of its own:
#   fuzz/seeds.sh GAME_DAT FOLDER TARGET...
# FOLDER/TARGET gets what the target's "// Seeds:" line names: entries of GAME_DAT (patterns
# over the entry paths), "@archives", small 7z archives packed here with 7zz, and "@fonts", each
# font part's metrics behind its strip's width (two bytes, big-endian), as the font target reads
# them; and the files of fuzz/corpus/TARGET where there is one. The fuzz runs start from these,
# and the tests feed them to each target's entry.
set -euo pipefail

game_dat=$1
out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "$out/seed-sources.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/gamedat" "$work/archives"
7zz x -y -bd -bso0 -bsp0 "-o$work/gamedat" "$game_dat" >/dev/null
pack() {  # pack NAME CODER FILE...: an archive of the files, one folder each
    local name=$1 coder=$2
    shift 2
    (cd "$work/archive-source" && 7zz a -bso0 -bsp0 -t7z "-m0=$coder" -ms=off -mtm=off -mtc=off -mta=off \
        "$work/archives/$name.7z" "$@" >/dev/null)
}
mkdir -p "$work/archive-source/dir"
printf 'key=value\r\nother=1\r\n' >"$work/archive-source/a.txt"
head -c 600 /dev/zero | tr '\0' 'x' >"$work/archive-source/dir/b.bin"
: >"$work/archive-source/empty"
cp "$work/gamedat/keys.txt" "$work/archive-source/keys.txt"
pack lzma LZMA a.txt dir keys.txt
pack copy Copy a.txt dir/b.bin empty
pack one LZMA a.txt

# Each file under the name of its path, with "_" for "/".
flat() { echo "${1#./}" | tr / _; }

for target in "$@"; do
    seeds=$out/$target
    mkdir -p "$seeds"
    read -ra patterns <<<"$(sed -n 's|^// Seeds:||p' "$here/$target.cpp")"
    for pattern in "${patterns[@]}"; do
        case $pattern in
        @archives) cp "$work"/archives/*.7z "$seeds/" ;;
        @fonts)
            (cd "$work/gamedat" && find . -type f -path './fonts/*/font_[0-9]') | while read -r part; do
                # A PNG's width is the big-endian word at byte 16; a strip's fits in its low half.
                { dd if="$work/gamedat/$part.png" bs=1 skip=18 count=2 status=none; cat "$work/gamedat/$part"; } \
                    >"$seeds/$(flat "$part")"
            done
            ;;
        *)
            (cd "$work/gamedat" && find . -type f -path "./$pattern") | while read -r entry; do
                cp "$work/gamedat/$entry" "$seeds/$(flat "$entry")"
            done
            ;;
        esac
    done
    # Inputs of a shape no entry has (a crafted archive, a saved record, a CMYK JPEG) are kept in
    # fuzz/corpus/TARGET.
    if [[ -d $here/corpus/$target ]]; then cp "$here/corpus/$target"/* "$seeds/"; fi
done
