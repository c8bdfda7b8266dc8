# What ./play and ./check share. Both set $root first. Nothing here reads standard input or writes standard output:
# those belong to the game's scripts.

# packages_of GROUP: the names under [GROUP] in packages.txt.
packages_of() {
    awk -v group="[$1]" '/^\[/ { inside = ($1 == group); next } inside && /^[^#[:space:]]/ { print $1 }' \
        "$root/packages.txt"
}

# install_missing GROUP...
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is no Debian system: see to the packages of packages.txt yourself." >&2
        return
    fi

    local group wanted=() missing=() as_root=()
    for group in "$@"; do mapfile -t -O "${#wanted[@]}" wanted < <(packages_of "$group"); done
    mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted[@]}" | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    {
        "${as_root[@]}" apt-get update
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    } </dev/null >&2
}

# build PRESET TARGET [CMAKE_OPTION...]: silent when there is nothing to do.
build() (
    local preset=$1 target=$2
    shift 2
    cd "$root"
    mkdir -p "build/$preset"
    exec </dev/null >&2 9>"build/$preset/.lock"
    if ! flock --nonblock 9; then
        echo "Waiting for the other build of build/$preset (another ./play or ./check in this folder) to finish..."
        flock 9
    fi
    if (($#)) || [[ ! -f build/$preset/build.ninja ]]; then cmake --preset "$preset" --log-level=WARNING "$@"; fi
    cmake --build "build/$preset" --target "$target" |
        sed -u '/Re-checking globbed directories/d; /no work to do/d; /] Generating content$/d'
)
