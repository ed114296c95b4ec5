# Shared by script/run and script/test: installs the Debian packages the build needs and
# configures a build directory. Sourced, not run.

DUVIZO_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev libncurses-dev libgtest-dev
    libgmock-dev libbenchmark-dev libsqlite3-dev sqlite3 tmux man-db libicu-dev libtag1-dev
    nlohmann-json3-dev sox flac lame vorbis-tools opus-tools)

duvizo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

install_packages() {
    local missing=()
    local package
    for package in "${DUVIZO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# configure_build DIR [cmake options...]
configure_build() {
    local dir=$1
    shift
    cmake -S "$duvizo_root" -B "$duvizo_root/$dir" -G Ninja "$@" >/dev/null
}
