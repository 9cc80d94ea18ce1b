# Shared by scripts/run, scripts/test and scripts/bench: the Debian packages the
# station needs, installed only when missing, and the CMake configure and build.

VYK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

VYK_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev
    qt6-multimedia-dev libpoppler-qt6-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
    socat libxlsxwriter-dev libarchive-dev libcurl4-openssl-dev libpcsclite-dev
    libmariadb-dev freetds-dev zlib1g-dev unzip python3
    libmodbus-dev libzint-dev libv4l-dev
    # Dictionary imports of Excel 97-2003 workbooks; their tests make such files.
    libfreexl-dev python3-xlwt
    # The waste record card workbook's tests read it back.
    python3-openpyxl
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    fonts-dejavu-core fonts-liberation2
    # The desktop mail program's compose window (xdg-email).
    xdg-utils
    # Real peers the tests start privately: light-state database, smart cards,
    # camera streams, SMTP, PDF and barcode read-back.
    mariadb-server pcscd vsmartcard-vpcd vsmartcard-vpicc python3-virtualsmartcard python3-pycryptodome
    ffmpeg python3-gst-1.0 gir1.2-gst-rtsp-server-1.0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    python3-aiosmtpd openssl curl zbar-tools poppler-utils util-linux
    # The backup tool's archives checked against 7-Zip's own program and bsdtar.
    p7zip-full libarchive-tools
    # The waste summaries' workbooks read back in their tests.
    python3-openpyxl
    # The invoice tax file checked against its structure's schema (xmllint).
    libxml2-utils
    # Qt's own texts (file dialogs, edit menus, message box buttons) in Polish and German.
    qt6-translations-l10n
)

vyk_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

vyk_install_packages() {
    local missing=()
    local p
    for p in "${VYK_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    vyk_sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    vyk_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# vyk_configure <build dir> <cmake args...>
vyk_configure() {
    local dir="$1"; shift
    cmake -S "$VYK_ROOT" -B "$dir" -G Ninja "$@"
}

# vyk_build <build dir> <cmake args...>
vyk_build() {
    vyk_configure "$@"
    cmake --build "$1" -j "$(nproc)"
}

# The embedded Firebird engine keeps its lock files here; a private folder keeps
# runs of different users from tripping over each other's. The files are the
# engine's shared memory, made anew by each process that opens a database first:
# /dev/shm, a memory file system, spares the disk's file system their pages, which
# each attach and detach would otherwise fill and drop again. The folder does not
# depend on the session, so every program of the user meets the same one; a /dev/shm
# with little room (a container's) is passed over for /tmp, where the engine can
# always grow its files.
vyk_firebird_env() {
    if [ -z "${FIREBIRD_LOCK:-}" ]; then
        local base="${TMPDIR:-/tmp}"
        if [ -d /dev/shm ] && [ -w /dev/shm ] &&
            [ "$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')" -ge 262144 ] 2>/dev/null; then
            base=/dev/shm
        fi
        FIREBIRD_LOCK="$base/vyk-firebird-lock-$(id -u)"
    fi
    export FIREBIRD_LOCK
    # The engine's lock and shared-memory files are this user's alone: a folder that
    # another user made first (the name is easy to guess) is refused, not used.
    if [ ! -e "$FIREBIRD_LOCK" ] && [ ! -L "$FIREBIRD_LOCK" ]; then
        mkdir -p "$(dirname "$FIREBIRD_LOCK")"
        mkdir -m 700 "$FIREBIRD_LOCK" 2>/dev/null || [ -d "$FIREBIRD_LOCK" ]
    fi
    if [ -L "$FIREBIRD_LOCK" ] || [ ! -d "$FIREBIRD_LOCK" ] || [ ! -O "$FIREBIRD_LOCK" ]; then
        echo "vyk: $FIREBIRD_LOCK is not a folder of this user's ($(id -un)): refused as the engine's lock folder" >&2
        return 1
    fi
    chmod 700 "$FIREBIRD_LOCK"
}

# vyk_write_starter_config <file> [indicator link]: the settings file of a fresh
# station (scripts/run writes it when there is none), a desk station that weighs at
# once: standard first, second and single weighings, the products table in use, and
# scale 1 on the serial link that scripts/indicator-sim makes by default (protocol
# code 6, settings model 4 "Leon Engin. LD 5218"; another link when given), opened
# at start. The program adds every other key with its default; Tools -> Settings
# changes any of them.
vyk_write_starter_config() {
    local link="${2:-/tmp/vyk-indicator-6}"
    # Readable by the station's account alone, as the station writes it (it comes to
    # hold the database, mail and accounting passwords).
    [ ! -e "$1" ] || chmod 600 "$1"
    (
        umask 077
        {
            printf '\xEF\xBB\xBF'
            printf '%s\r\n' \
                '[Params]' 'lang=Polish' 'NormalWeight=1' 'DoubleWeight=1' 'SingleWeight=1' 'ConnAtStart=1' '' \
                '[Tab1]' 'Active=1' 'Name=TOWAR' '' \
                '[Scale1]' 'Active=1' 'ScaleType=4' "Com=$link" '' \
                '[DataBase]' 'Local=1' ''
        } > "$1"
    )
    chmod 600 "$1"
}

# Makes the station's local database when missing, with the set-up program of the
# build given. A station already running on it is no failure: the station program
# started next brings its window to the front, which is then all that is said (the
# set-up program's own refusal, meant for whoever runs it alone, is left out), in the
# station's language (the settings file given second, [Params] lang: English for
# "english" and when the file names none, else Polish, as the station shows a text
# its language lacks).
# Returns the set-up program's failure otherwise, its messages shown.
vyk_setup_local_station() {
    local setup="$1/bin/VykSetup" config="${2:-}" rc=0 err lang
    [ -x "$setup" ] || return 0
    err=$(mktemp)
    "$setup" --local 2>"$err" || rc=$?
    if [ "$rc" -eq 6 ]; then
        lang=$(grep -i -m1 -E '^[[:space:]]*lang[[:space:]]*=' "$config" 2>/dev/null | cut -d= -f2- |
            tr -d '\r[:space:]' | tr '[:upper:]' '[:lower:]')
        if [ -z "$lang" ] || [ "$lang" = english ]; then
            echo "The station is already running: its window is brought to the front."
        else
            echo "Stacja już działa: jej okno zostaje przeniesione na wierzch."
        fi
        rc=0
    else
        cat "$err" >&2
    fi
    rm -f "$err"
    return "$rc"
}
